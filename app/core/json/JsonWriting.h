#pragma once

#include <QJsonValue>
#include <QString>

#include <initializer_list>
#include <utility>

// Compact JSON text for stored forms whose keys keep a fixed order (QJsonObject sorts its keys).

// One JSON value as compact text, as QJsonDocument writes it.
QString jsonValueText(const QJsonValue& value);
// An object with the keys in the given order.
QString orderedJsonObjectText(std::initializer_list<std::pair<QString, QJsonValue>> fields);
