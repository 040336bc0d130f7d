#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <gtest/gtest.h>

// Replies in tests are written as JSON text, so numbers arrive exactly as the parser delivers them.
inline QJsonValue jsonValue(const char* json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray("[") + json + "]", &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << json << ": " << error.errorString().toStdString();
    return document.array().at(0);
}

inline QJsonObject jsonObject(const char* json)
{
    const QJsonValue value = jsonValue(json);
    EXPECT_TRUE(value.isObject()) << json;
    return value.toObject();
}
