#pragma once

#include "core/json/JsonReaders.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QStringList>

#include <type_traits>

// Shared steps of the record readers: lists of records and lists of texts.

// Every map of a JSON list read by `read`, in order; other items skipped, a non-list gives an empty list.
template<typename Reader>
auto readRecordList(const QJsonValue& value, Reader read)
    -> QList<std::decay_t<std::invoke_result_t<Reader, const QJsonObject&>>>
{
    QList<std::decay_t<std::invoke_result_t<Reader, const QJsonObject&>>> records;
    if (!value.isArray())
        return records;
    const QJsonArray items = value.toArray();
    records.reserve(items.size());
    for (const QJsonValue& item : items) {
        if (item.isObject())
            records.append(read(item.toObject()));
    }
    return records;
}

// A list's items as texts: a text unchanged, any other value by its text form; none items are skipped.
// A value that is not a list gives `fallback`.
QStringList readTextItems(const QJsonValue& value, const QStringList& fallback = {});
