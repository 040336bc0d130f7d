/*
 * Gives GoogleTest PrintTo overloads, found through the argument's type, so a failed comparison
 * shows Qt strings in quotes and JSON as compact text.
 */
#pragma once

// Readable GoogleTest output for Qt values.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// QJsonDocument holds only an array or object, so the value is wrapped: 5 prints as [5].
inline void PrintTo(const QJsonValue& value, std::ostream* out)
{
    *out << QJsonDocument(QJsonArray { value }).toJson(QJsonDocument::Compact).toStdString();
}

inline void PrintTo(const QJsonObject& value, std::ostream* out)
{
    *out << QJsonDocument(value).toJson(QJsonDocument::Compact).toStdString();
}
