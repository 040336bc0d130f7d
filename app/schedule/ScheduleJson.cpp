#include "schedule/ScheduleJson.h"

#include "core/json/JsonReaders.h"

qint64 scheduleJsonInt(const QJsonValue& value, qint64 defaultValue)
{
    if (value.isDouble())
        return jsonIntegerPart(value).value_or(defaultValue);
    // Other scalars' text forms (none, true, false) are never integer literals.
    if (value.isString())
        return parseIntegerLiteral(value.toString().trimmed()).value_or(defaultValue);
    return defaultValue;
}

QList<QJsonObject> scheduleJsonMapList(const QJsonValue& value)
{
    return jsonMapList(value);
}
