#pragma once

#include <QDateTime>
#include <QJsonValue>
#include <QString>

#include <initializer_list>
#include <utility>

// Compact JSON text for stored forms whose keys keep a fixed order (QJsonObject sorts its keys).

// One JSON value as compact text, as QJsonDocument writes it.
QString jsonValueText(const QJsonValue& value);
// An object with the keys in the given order.
QString orderedJsonObjectText(std::initializer_list<std::pair<QString, QJsonValue>> fields);

// A time as stored and sent: ISO 8601 in UTC with milliseconds and "Z". A year past 9999 or below 1,
// for which Qt writes nothing, is written with all its digits (and a sign below 1);
// jsonDateTimeOrNull reads either back. Empty for an invalid time.
QString jsonDateTimeText(const QDateTime& time);
