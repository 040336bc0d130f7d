#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QStringList>

#include <type_traits>

// The schedule's own integer reader: stricter than readJsonInt for texts, which must hold an integer
// literal ("4.7" gives the default, not 4).
// A number truncated toward zero; a text trimmed and parsed as an integer; anything else, a non-finite number
// or a value outside 64 bits gives the default.
qint64 scheduleJsonInt(const QJsonValue& value, qint64 defaultValue = 0);

// The items of a list as texts, in order: none skipped, a text unchanged (not trimmed), any other item
// as its text form (5 gives "5"). Not a list gives an empty list.
QStringList scheduleJsonTextList(const QJsonValue& value);

// The maps of a list in order, other items skipped; not a list gives an empty list.
QList<QJsonObject> scheduleJsonMapList(const QJsonValue& value);

// The value when it is a map, else an empty map.
QJsonObject scheduleJsonMapOrEmpty(const QJsonValue& value);

// The maps of a list, each read as one record, in the server's order.
template<typename Reader> auto readScheduleRecords(const QJsonValue& value, Reader read)
{
    QList<std::decay_t<std::invoke_result_t<Reader, const QJsonObject&>>> records;
    const QList<QJsonObject> maps = scheduleJsonMapList(value);
    records.reserve(maps.size());
    for (const QJsonObject& map : maps)
        records.append(read(map));
    return records;
}
