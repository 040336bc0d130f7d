/*
 * Keeps the outbox queue, the recent ammo list and the lane in memory and mirrors them into one
 * journal file. The data is read at first use and served from m_data afterwards. A change waits
 * for its turn on m_chain, then goes through write(), which appends a record or rewrites the file
 * as a snapshot on a single writer thread. New entries, the recent list and the lane reach m_data
 * only after the disk write, and a failure is thrown; removals and replacements apply to m_data
 * first, and a failure is only reported.
 */
#include "kiosk/QuarnAxisStore.h"

#include "core/errors/AppError.h"
#include "core/errors/ErrorReporter.h"
#include "core/store/AppendJournal.h"
#include "core/store/Preferences.h"
#include "core/store/ShotQueueStore.h"
#include "core/store/StoredKeys.h"
#include "kiosk/ShotQueue.h"

#include <QDateTime>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

using namespace Qt::StringLiterals;

namespace {

// Made for the report in load(), which goes on with the data the reading gave.
class UnreadableShotQueueError : public AppError {
public:
    QString typeName() const override { return u"UnreadableShotQueueError"_s; }
    QString text() const override { return u"UnreadableShotQueueError(kept aside)"_s; }
};

QString foundAt()
{
    // UTC down to the millisecond and without colons, so it can be part of a file name.
    return QDateTime::currentDateTimeUtc().toString(u"yyyyMMdd'T'HHmmsszzz'Z'"_s);
}

// A name that nothing holds yet: the first, or the first with "~2", "~3" … after it.
QString freeName(const QString& first, const std::function<bool(const QString&)>& taken)
{
    QString name = first;
    for (int n = 2; taken(name); ++n)
        name = first + u'~' + QString::number(n);
    return name;
}

// A change changes nothing when it holds nothing.
bool isEmpty(const AxisChange& change)
{
    // Lets changeQuietly skip the write and the signal.
    return change.removed.isEmpty() && change.replaced.isEmpty() && change.added.isEmpty()
        && !change.recentAmmo && !change.myLane;
}

struct WriteOutcome {
    bool done = false;
    bool rewritten = false;
    bool movedAside = false;
    QString failure;
};

} // namespace

QuarnAxisStore::QuarnAxisStore(std::shared_ptr<ShotQueueStore> store, std::shared_ptr<FileSystemCalls> calls)
    : m_store(std::move(store))
{
    // Uses m_store, because the store parameter has already been moved from.
    m_journal = std::make_shared<AppendJournal>(m_store->outboxFile(), std::move(calls));
    // One writer thread: the writes reach the disk in the order the changes were made.
    m_writerThread.setMaxThreadCount(1);
}

QuarnAxisStore::~QuarnAxisStore()
{
    // Blocks until the writes already handed to the thread have run, so they are not lost with the
    // store.
    m_writerThread.waitForDone();
}

void QuarnAxisStore::load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    AxisStoredReading reading = readAxisStoredData(*m_store);
    m_data = std::move(reading.data);
    m_preferencesToClear = reading.preferencesHoldData;
    // A file that ends inside a record is rewritten, not appended to; a new one is made whole.
    m_rewriteDue = reading.fromPreferences || reading.cutShort || !reading.whole;
    if (reading.whole)
        return;
    if (reading.fromPreferences) {
        // The unreadable text is only remembered here; clearPreferences() stores it under a key of
        // its own before the old keys are removed.
        m_unreadablePreferenceText = reading.preferencesQueueText;
    } else {
        // Only the name is chosen here; the file is moved by the first write, before anything new
        // takes its place.
        const QString file = m_store->outboxFile();
        m_asideFile = freeName(file + u".unreadable-"_s + foundAt(),
            [](const QString& name) { return QFileInfo::exists(name); });
    }
    reportError(u"quarn_axis_queue.read"_s, UnreadableShotQueueError());
}

void QuarnAxisStore::clearPreferences()
{
    const std::shared_ptr<Preferences>& preferences = m_store->preferences();
    if (m_unreadablePreferenceText) {
        const QString key = freeName(QString::fromLatin1(kUnreadableQueuePrefix) + foundAt(),
            [&](const QString& name) { return preferences->value(name).isValid(); });
        preferences->setText(key, *m_unreadablePreferenceText);
    }
    for (const char* key : { kShotQueueKey, kRecentAmmoKey, kMyLaneKey })
        preferences->remove(QString::fromLatin1(key));
    try {
        preferences->sync();
        m_preferencesToClear = false;
        m_unreadablePreferenceText.reset();
    } catch (const PreferencesError& error) {
        // The file holds the data; the preferences' copy goes with a later write.
        reportError(u"quarn_axis_queue.carry_over"_s, error);
    }
}

const QList<QuarnShotEntry>& QuarnAxisStore::queue()
{
    load();
    // The reference shows later changes too, so copy what must stay the same across a co_await.
    return m_data.queue;
}

// Callers must hold the turn on m_chain, as members read before the co_await are updated after it.
// The rewrite limit grows with the queue: with 10 entries it is 2 * 10 + 64 = 84, so after 84
// appended records the next write makes a snapshot.
QCoro::Task<void> QuarnAxisStore::write(AxisChange change, AxisLocalData target)
{
    // The file stays within a few times the size of its data.
    const bool rewrite = m_rewriteDue || m_recordsSinceRewrite >= 2 * int(target.queue.size()) + 64;
    // Filled by the worker and read only once the future has finished, so it needs no lock. The
    // worker never touches the store's own members.
    auto outcome = std::make_shared<WriteOutcome>();
    QFuture<void> future = QtConcurrent::run(&m_writerThread,
        [journal = m_journal, change = std::move(change), target = std::move(target), rewrite,
            aside = m_asideFile, outcome] {
            try {
                if (aside) {
                    // If this throws, the rewrite is skipped and the name is kept for the next
                    // write.
                    journal->moveAside(*aside);
                    outcome->movedAside = true;
                }
                // A file that went away meanwhile is made again whole.
                if (rewrite || journal->needsRewrite() || !journal->append(axisChangeRecord(change))) {
                    // The snapshot is the data after the change, so the change needs no record of
                    // its own.
                    journal->rewrite({ axisSnapshotRecord(target) });
                    outcome->rewritten = true;
                }
                outcome->done = true;
            } catch (const std::exception& e) {
                outcome->failure = errorText(e);
            } catch (...) {
                outcome->failure = u"unknown failure"_s;
            }
        });
    co_await future;
    // Checked apart from done: the move may succeed and the rewrite fail, and the file must not be
    // moved a second time.
    if (outcome->movedAside)
        m_asideFile.reset();
    if (!outcome->done) {
        // The file may now lack this change or hold part of it, so the next write replaces it
        // whole.
        m_rewriteDue = true;
        throw FileWriteError(outcome->failure);
    }
    if (outcome->rewritten) {
        m_rewriteDue = false;
        m_recordsSinceRewrite = 0;
    } else {
        ++m_recordsSinceRewrite;
    }
    // Comes after the file is written, so a stop between the two steps still leaves the data on
    // disk.
    if (m_preferencesToClear)
        clearPreferences();
}

QCoro::Task<void> QuarnAxisStore::appendShot(QuarnShotEntry entry, std::optional<QStringList> recentAmmo)
{
    load();
    co_await m_chain.turn();
    SerialChain::Hold hold(m_chain);
    AxisChange change;
    change.added.append(std::move(entry));
    change.recentAmmo = std::move(recentAmmo);
    // Works on a copy: if the write throws, m_data lacks the entry, no signal goes out and a later
    // snapshot does not bring it back.
    AxisLocalData next = m_data;
    applyAxisChange(next, change);
    co_await write(std::move(change), next);
    m_data = std::move(next);
    Q_EMIT queueChanged();
}

QCoro::Task<void> QuarnAxisStore::changeQuietly(
    std::function<AxisChange(const QList<QuarnShotEntry>&)> change)
{
    load();
    co_await m_chain.turn();
    SerialChain::Hold hold(m_chain);
    // Called once the turn has come, so it sees the queue as earlier changes left it.
    AxisChange made = change(m_data.queue);
    if (isEmpty(made))
        co_return;
    // Memory changes first, so a removed entry is gone from queue() even if the disk fails. The
    // next successful write is then a snapshot that includes the change.
    applyAxisChange(m_data, made);
    Q_EMIT queueChanged();
    try {
        co_await write(std::move(made), m_data);
    } catch (const std::exception& e) {
        reportError(u"quarn_axis_queue.save"_s, e);
    }
}

QCoro::Task<void> QuarnAxisStore::removeShots(QSet<QString> entryIds)
{
    std::function<AxisChange(const QList<QuarnShotEntry>&)> change
        = [entryIds](const QList<QuarnShotEntry>& entries) {
              AxisChange made;
              // Ids no longer queued are ignored: with a and b stored, removing b and c removes b.
              for (const QuarnShotEntry& entry : entries) {
                  if (entryIds.contains(entry.entryId))
                      made.removed.append(entry.entryId);
              }
              return made;
          };
    co_await changeQuietly(std::move(change));
}

QCoro::Task<void> QuarnAxisStore::replaceShot(QuarnShotEntry entry)
{
    std::function<AxisChange(const QList<QuarnShotEntry>&)> change
        = [entry](const QList<QuarnShotEntry>& entries) {
              AxisChange made;
              for (const QuarnShotEntry& stored : entries) {
                  // An entry removed in the meantime is not brought back: without a match the
                  // change stays empty and nothing is written.
                  if (stored.entryId == entry.entryId) {
                      made.replaced.append(entry);
                      break;
                  }
              }
              return made;
          };
    co_await changeQuietly(std::move(change));
}

QStringList QuarnAxisStore::loadRecentAmmo()
{
    load();
    return m_data.recentAmmo;
}

QCoro::Task<void> QuarnAxisStore::storeRecentAmmo(QStringList ammoTypeIds)
{
    load();
    co_await m_chain.turn();
    SerialChain::Hold hold(m_chain);
    AxisChange change;
    change.recentAmmo = ammoTypeIds;
    // The same copy, write, then keep order as appendShot, but without queueChanged, since the
    // queue stays as it was.
    AxisLocalData next = m_data;
    applyAxisChange(next, change);
    co_await write(std::move(change), next);
    m_data = std::move(next);
}

std::optional<QString> QuarnAxisStore::loadMyLane()
{
    load();
    return m_data.myLane;
}

QCoro::Task<void> QuarnAxisStore::saveMyLane(std::optional<QString> laneId)
{
    load();
    co_await m_chain.turn();
    SerialChain::Hold hold(m_chain);
    AxisChange change;
    change.myLane = laneId;
    AxisLocalData next = m_data;
    applyAxisChange(next, change);
    // When this throws, loadMyLane() goes on giving the old lane.
    co_await write(std::move(change), next);
    m_data = std::move(next);
}
