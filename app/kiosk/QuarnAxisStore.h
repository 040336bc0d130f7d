#pragma once

#include "core/store/FileSystemCalls.h"
#include "kiosk/AxisJournal.h"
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

class AppendJournal;
class ShotQueueStore;

// The firing line's data on this device: the outbox queue, the recent ammunition and the lane the
// device stands at. There is one per application: every controller changes the data through it, one
// change at a time, and each change is written in the order it was made, so no writer puts an old
// view of the queue over entries another one added or delivered.
//
// The data has a file of its own (a journal: one record per change, rewritten whole now and then),
// and this store is its one writer. Writes run on a thread of their own, so a slow disk never stalls
// the screen; each one is synced to disk, with its folder when a name was made or replaced, before
// the change it carries is reported done. What an earlier version kept in the preferences is read
// once, written into the file whole, and only then removed from the preferences.
class QuarnAxisStore : public QObject {
    Q_OBJECT
public:
    explicit QuarnAxisStore(
        std::shared_ptr<ShotQueueStore> store, std::shared_ptr<FileSystemCalls> calls = systemFileCalls());
    ~QuarnAxisStore() override;

    // The queue in its stored order, read on first use. Stored data that does not read whole is
    // reported and kept aside (with the next write) before anything replaces it; the entries that
    // can be read from it stay in the queue.
    const QList<QuarnShotEntry>& queue();

    // Adds the entry at the end, and stores the recent list in the same write when one is given.
    // Done only once the change is on disk; a failed write throws and leaves the queue as it was.
    QCoro::Task<void> appendShot(QuarnShotEntry entry, std::optional<QStringList> recentAmmo = std::nullopt);
    // Quiet changes: the queue changes at once; a failed write is reported, and the next write that
    // succeeds carries the whole queue.
    QCoro::Task<void> removeShots(QSet<QString> entryIds);
    QCoro::Task<void> replaceShot(QuarnShotEntry entry);

    QStringList loadRecentAmmo();
    // A failure is thrown to the caller.
    QCoro::Task<void> storeRecentAmmo(QStringList ammoTypeIds);
    std::optional<QString> loadMyLane();
    QCoro::Task<void> saveMyLane(std::optional<QString> laneId);

Q_SIGNALS:
    // The queue changed; every controller on this device follows it.
    void queueChanged();

private:
    QCoro::Task<void> write(AxisChange change, AxisLocalData target);
    QCoro::Task<void> changeQuietly(std::function<AxisChange(const QList<QuarnShotEntry>&)> change);
    void load();
    void clearPreferences();

    std::shared_ptr<ShotQueueStore> m_store;
    // Used on the writer thread only.
    std::shared_ptr<AppendJournal> m_journal;
    QThreadPool m_writerThread;
    SerialChain m_chain;
    AxisLocalData m_data;
    bool m_loaded = false;
    // The file is written whole next: it is new, its end was cut, a write failed, or it has grown.
    bool m_rewriteDue = true;
    int m_recordsSinceRewrite = 0;
    // The unreadable file goes to this name with the next write.
    std::optional<QString> m_asideFile;
    // The preferences still hold data an earlier version kept there, removed once the file has it;
    // a queue text there that did not read whole is kept aside under a key of its own first.
    bool m_preferencesToClear = false;
    std::optional<QString> m_unreadablePreferenceText;
};
