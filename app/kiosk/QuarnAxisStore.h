#pragma once

#include "core/store/StoredKeys.h"
#include "kiosk/QuarnShotEntry.h"
#include "kiosk/SerialChain.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <optional>

class ShotQueueStore;

// One preference to write; none removes the key.
struct PreferenceWrite {
    QString key;
    std::optional<QString> text;
};

// The firing line's data on this device: the outbox queue, the recent ammunition and the lane the
// device stands at. There is one per application: every controller changes the queue through it, one
// change at a time, and each change is written whole in the order it was made, so no writer puts an
// old view of the queue over entries another one added or delivered.
//
// Writes run on a thread of their own, so a slow disk never stalls the screen; each one is flushed to
// disk and checked before the change it carries is reported done.
class QuarnAxisStore : public QObject {
    Q_OBJECT
public:
    // Writes the preferences durably; throws when they are not on disk. Runs on the writer thread.
    using Writer = std::function<void(const QList<PreferenceWrite>&)>;

    explicit QuarnAxisStore(std::shared_ptr<ShotQueueStore> store, Writer writer = {});
    ~QuarnAxisStore() override;

    // The queue in its stored order, read from the preferences on first use. A stored text that does
    // not read whole is reported and kept aside (with the next write) before anything replaces it;
    // the entries that can be read from it stay in the queue.
    const QList<QuarnShotEntry>& queue();

    // Adds the entry at the end, and stores the recent list in the same write when one is given.
    // Done only once the queue with it is on disk; a failed write throws and leaves the queue as it
    // was.
    QCoro::Task<void> appendShot(QuarnShotEntry entry, std::optional<QStringList> recentAmmo = std::nullopt);
    // Quiet changes: the queue changes at once; a failed write is reported, and the stored queue
    // stays as it was until the next write that succeeds.
    QCoro::Task<void> removeShots(QSet<QString> entryIds);
    QCoro::Task<void> replaceShot(QuarnShotEntry entry);
    QCoro::Task<void> removeShotsOf(QString ownerKey);

    QStringList loadRecentAmmo() const;
    // A failure is thrown to the caller.
    QCoro::Task<void> storeRecentAmmo(QStringList ammoTypeIds);
    std::optional<QString> loadMyLane() const;
    QCoro::Task<void> saveMyLane(std::optional<QString> laneId);

    // The writer that keeps the preferences in their settings file.
    static Writer settingsFileWriter(const QString& fileName);

Q_SIGNALS:
    // The queue changed; every controller on this device follows it.
    void queueChanged();

private:
    QCoro::Task<void> write(QList<PreferenceWrite> writes);
    QCoro::Task<void> changeQuietly(std::function<bool(QList<QuarnShotEntry>&)> change);
    QString queueText(const QList<QuarnShotEntry>& entries) const;
    void load();

    std::shared_ptr<ShotQueueStore> m_store;
    Writer m_writer;
    QThreadPool m_writerThread;
    SerialChain m_chain;
    QList<QuarnShotEntry> m_queue;
    bool m_loaded = false;
    // The unreadable text found at load, until a write has kept it aside.
    std::optional<PreferenceWrite> m_unreadable;
};
