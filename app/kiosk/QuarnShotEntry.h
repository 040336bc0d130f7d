#pragma once

#include <QDateTime>
#include <QJsonValue>
#include <QString>

#include <optional>

// One queued count change of the firing line, kept on the device until the server has it.
struct QuarnShotEntry {
    QString entryId;
    QString visitId;
    QString ammoTypeId;
    qint64 delta = 0;
    std::optional<QString> laneId;
    QString ownerKey;
    QString ownerName;
    std::optional<QDateTime> createdAt;
    // Failed deliveries; held in memory only.
    int attempts = 0;

    bool operator==(const QuarnShotEntry&) const = default;
};

// An entry read back from its stored object; none (the item is skipped) unless it has text ids and a
// whole, non-zero delta.
std::optional<QuarnShotEntry> shotEntryFromJson(const QJsonValue& value);

// The stored object of an entry as compact JSON text, keys in their fixed order; the creation time
// as UTC with milliseconds and "Z". Attempts are not stored.
QString shotEntryToJson(const QuarnShotEntry& entry);
