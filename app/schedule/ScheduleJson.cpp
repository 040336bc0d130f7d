/*
 * Reads loosely typed JSON values into integers, texts and maps, giving a default or an empty
 * result when the type does not fit.
 */
#include "schedule/ScheduleJson.h"

#include "core/json/JsonReaders.h"

#include <QJsonArray>

qint64 scheduleJsonInt(const QJsonValue& value, qint64 defaultValue)
{
    if (value.isDouble())
        return jsonIntegerPart(value).value_or(defaultValue);
    // Other scalars' text forms (none, true, false) are never integer literals.
    if (value.isString())
        return parseIntegerLiteral(value.toString().trimmed()).value_or(defaultValue);
    // Booleans, null, lists and maps end here, so true gives the default, not 1.
    return defaultValue;
}

QStringList scheduleJsonTextList(const QJsonValue& value)
{
    QStringList texts;
    if (!value.isArray())
        return texts;
    for (const QJsonValue& item : value.toArray()) {
        // Dropped items leave no gap: [null, "a"] gives one text, at index 0.
        if (item.isNull() || item.isUndefined())
            continue;
        texts.append(item.isString() ? item.toString() : jsonText(item));
    }
    return texts;
}

QList<QJsonObject> scheduleJsonMapList(const QJsonValue& value)
{
    return jsonMapList(value);
}

QJsonObject scheduleJsonMapOrEmpty(const QJsonValue& value)
{
    return jsonMapOrEmpty(value);
}
