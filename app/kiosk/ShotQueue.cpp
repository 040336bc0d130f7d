#include "kiosk/ShotQueue.h"

#include "core/store/Preferences.h"
#include "core/store/ShotQueueStore.h"

#include <QJsonArray>
#include <QJsonDocument>

QList<QuarnShotEntry> loadShotQueue(const ShotQueueStore& store)
{
    QList<QuarnShotEntry> entries;
    const QVariant stored = store.preferences()->value(QString::fromLatin1(kShotQueueKey));
    if (!stored.isValid())
        return entries;
    const QJsonDocument document = QJsonDocument::fromJson(stored.toString().toUtf8());
    if (!document.isArray())
        return entries;
    for (const QJsonValue& item : document.array()) {
        if (std::optional<QuarnShotEntry> entry = shotEntryFromJson(item))
            entries.append(*std::move(entry));
    }
    return entries;
}
