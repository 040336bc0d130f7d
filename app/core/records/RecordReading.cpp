/*
 * Turns a JSON list into texts; the result can be shorter than the list: ["a", null, 3] gives two
 * items, since null is dropped.
 */
#include "core/records/RecordReading.h"

QStringList readTextItems(const QJsonValue& value, const QStringList& fallback)
{
    if (!value.isArray())
        return fallback;
    const QJsonArray items = value.toArray();
    QStringList texts;
    texts.reserve(items.size());
    for (const QJsonValue& item : items) {
        if (item.isString())
            texts.append(item.toString());
        else if (!item.isNull() && !item.isUndefined())
            texts.append(jsonText(item));
    }
    return texts;
}
