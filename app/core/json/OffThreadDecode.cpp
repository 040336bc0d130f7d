/*
 * Counts a reply's records without decoding them. For a map, the sizes of its direct lists are
 * added up; lists nested deeper don't count.
 */
#include "core/json/OffThreadDecode.h"

#include <QJsonArray>
#include <QJsonObject>

qsizetype jsonRecordCount(const QJsonValue& reply)
{
    if (reply.isArray())
        return reply.toArray().size();
    qsizetype count = 0;
    if (reply.isObject()) {
        const QJsonObject map = reply.toObject();
        for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
            if (it.value().isArray())
                count += it.value().toArray().size();
        }
    }
    return count;
}
