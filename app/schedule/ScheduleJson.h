#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>

// The schedule's own integer reader: stricter than readJsonInt for texts, which must hold an integer
// literal ("4.7" gives the default, not 4).
// A number truncated toward zero; a text trimmed and parsed as an integer; anything else, a non-finite number
// or a value outside 64 bits gives the default.
qint64 scheduleJsonInt(const QJsonValue& value, qint64 defaultValue = 0);

// The maps of a list in order, other items skipped; not a list gives an empty list.
QList<QJsonObject> scheduleJsonMapList(const QJsonValue& value);
