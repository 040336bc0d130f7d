#include "kiosk/QuarnAxisStore.h"

#include "core/errors/AppError.h"
#include "core/errors/ErrorReporter.h"
#include "core/store/Preferences.h"
#include "core/store/ShotQueueStore.h"
#include "kiosk/ShotQueue.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

using namespace Qt::StringLiterals;

namespace {

class UnreadableShotQueueError : public AppError {
public:
    QString typeName() const override { return u"UnreadableShotQueueError"_s; }
    QString text() const override { return u"UnreadableShotQueueError(kept aside)"_s; }
};

QString queueKey()
{
    return QString::fromLatin1(kShotQueueKey);
}

PreferenceWrite recentAmmoWrite(const QStringList& ids)
{
    return PreferenceWrite { QString::fromLatin1(kRecentAmmoKey),
        QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(ids)).toJson(QJsonDocument::Compact)) };
}

} // namespace

QuarnAxisStore::QuarnAxisStore(std::shared_ptr<ShotQueueStore> store, Writer writer)
    : m_store(std::move(store))
    , m_writer(std::move(writer))
{
    if (!m_writer)
        m_writer = settingsFileWriter(m_store->preferences()->fileName());
    // One writer thread: the writes reach the disk in the order the changes were made.
    m_writerThread.setMaxThreadCount(1);
}

QuarnAxisStore::~QuarnAxisStore()
{
    m_writerThread.waitForDone();
}

QuarnAxisStore::Writer QuarnAxisStore::settingsFileWriter(const QString& fileName)
{
    return [fileName](const QList<PreferenceWrite>& writes) {
        // Settings objects on one file share its contents across threads; this one lives for one
        // write on the writer thread.
        const std::shared_ptr<Preferences> preferences = Preferences::openFile(fileName);
        for (const PreferenceWrite& write : writes) {
            if (write.text)
                preferences->setText(write.key, *write.text);
            else
                preferences->remove(write.key);
        }
        preferences->sync();
    };
}

void QuarnAxisStore::load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    const QVariant stored = m_store->preferences()->value(queueKey());
    if (!stored.isValid())
        return;
    const QString text = stored.toString();
    ShotQueueReading reading = readShotQueueText(text);
    m_queue = std::move(reading.entries);
    if (reading.whole)
        return;
    QString asideKey = QString::fromLatin1(kUnreadableQueuePrefix)
        + QDateTime::currentDateTimeUtc().toString(u"yyyyMMdd'T'HHmmsszzz'Z'"_s);
    for (int n = 2; m_store->preferences()->value(asideKey).isValid(); ++n)
        asideKey = asideKey.section(u'~', 0, 0) + u'~' + QString::number(n);
    m_unreadable = PreferenceWrite { asideKey, text };
    reportError(u"quarn_axis_queue.read"_s, UnreadableShotQueueError());
}

const QList<QuarnShotEntry>& QuarnAxisStore::queue()
{
    load();
    return m_queue;
}

QString QuarnAxisStore::queueText(const QList<QuarnShotEntry>& entries) const
{
    return shotQueueText(entries);
}

QCoro::Task<void> QuarnAxisStore::write(QList<PreferenceWrite> writes)
{
    // The unreadable text goes aside in the same write that first replaces it.
    const bool keepsAside = m_unreadable.has_value();
    if (keepsAside)
        writes.prepend(*m_unreadable);
    auto failure = std::make_shared<QString>();
    auto done = std::make_shared<bool>(false);
    QFuture<void> future = QtConcurrent::run(&m_writerThread, [writer = m_writer, writes, failure, done] {
        try {
            writer(writes);
            *done = true;
        } catch (const std::exception& e) {
            *failure = errorText(e);
        } catch (...) {
            *failure = u"unknown failure"_s;
        }
    });
    co_await future;
    if (!*done)
        throw PreferencesError(*failure);
    if (keepsAside)
        m_unreadable.reset();
}

QCoro::Task<void> QuarnAxisStore::appendShot(QuarnShotEntry entry, std::optional<QStringList> recentAmmo)
{
    load();
    co_await m_chain.turn();
    SerialChain::Hold hold(m_chain);
    QList<QuarnShotEntry> next = m_queue;
    next.append(std::move(entry));
    QList<PreferenceWrite> writes { PreferenceWrite { queueKey(), queueText(next) } };
    if (recentAmmo)
        writes.append(recentAmmoWrite(*recentAmmo));
    co_await write(std::move(writes));
    m_queue = std::move(next);
    Q_EMIT queueChanged();
}

QCoro::Task<void> QuarnAxisStore::changeQuietly(std::function<bool(QList<QuarnShotEntry>&)> change)
{
    load();
    co_await m_chain.turn();
    SerialChain::Hold hold(m_chain);
    QList<QuarnShotEntry> next = m_queue;
    if (!change(next))
        co_return;
    m_queue = next;
    Q_EMIT queueChanged();
    try {
        QList<PreferenceWrite> writes { PreferenceWrite { queueKey(), queueText(next) } };
        co_await write(std::move(writes));
    } catch (const std::exception& e) {
        reportError(u"quarn_axis_queue.save"_s, e);
    }
}

QCoro::Task<void> QuarnAxisStore::removeShots(QSet<QString> entryIds)
{
    std::function<bool(QList<QuarnShotEntry>&)> change = [entryIds](QList<QuarnShotEntry>& entries) {
        return entries.removeIf([&](const QuarnShotEntry& e) { return entryIds.contains(e.entryId); }) > 0;
    };
    co_await changeQuietly(std::move(change));
}

QCoro::Task<void> QuarnAxisStore::replaceShot(QuarnShotEntry entry)
{
    std::function<bool(QList<QuarnShotEntry>&)> change = [entry](QList<QuarnShotEntry>& entries) {
        for (QuarnShotEntry& stored : entries) {
            if (stored.entryId == entry.entryId) {
                stored = entry;
                return true;
            }
        }
        return false;
    };
    co_await changeQuietly(std::move(change));
}

QCoro::Task<void> QuarnAxisStore::removeShotsOf(QString ownerKey)
{
    std::function<bool(QList<QuarnShotEntry>&)> change = [ownerKey](QList<QuarnShotEntry>& entries) {
        return entries.removeIf([&](const QuarnShotEntry& e) { return e.ownerKey == ownerKey; }) > 0;
    };
    co_await changeQuietly(std::move(change));
}

QStringList QuarnAxisStore::loadRecentAmmo() const
{
    const QVariant stored = m_store->preferences()->value(QString::fromLatin1(kRecentAmmoKey));
    QStringList ids;
    for (const QJsonValue& item : QJsonDocument::fromJson(stored.toString().toUtf8()).array()) {
        if (item.isString())
            ids.append(item.toString());
    }
    return ids;
}

QCoro::Task<void> QuarnAxisStore::storeRecentAmmo(QStringList ammoTypeIds)
{
    co_await m_chain.turn();
    SerialChain::Hold hold(m_chain);
    QList<PreferenceWrite> writes { recentAmmoWrite(ammoTypeIds) };
    co_await write(std::move(writes));
}

std::optional<QString> QuarnAxisStore::loadMyLane() const
{
    const QVariant stored = m_store->preferences()->value(QString::fromLatin1(kMyLaneKey));
    if (!stored.isValid())
        return std::nullopt;
    return stored.toString();
}

QCoro::Task<void> QuarnAxisStore::saveMyLane(std::optional<QString> laneId)
{
    co_await m_chain.turn();
    SerialChain::Hold hold(m_chain);
    QList<PreferenceWrite> writes { PreferenceWrite { QString::fromLatin1(kMyLaneKey), laneId } };
    co_await write(std::move(writes));
}
