/*
 * Writes the device's queue, recent ammunition and lane as JSON records and rebuilds them by
 * replaying those records in order. A snapshot record replaces what was read so far, while a
 * change record goes through applyAxisChange, the same function that changes the data in memory.
 * The readers share one whole flag that is only ever lowered, so a single unreadable part marks
 * the reading while everything readable is kept.
 */
#include "kiosk/AxisJournal.h"

#include "core/json/JsonWriting.h"
#include "kiosk/ShotQueue.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {

QString textsText(const QStringList& texts)
{
    return jsonValueText(QJsonArray::fromStringList(texts));
}

QString laneText(const std::optional<QString>& lane)
{
    // No lane is written as null rather than left out, because in a change record a missing key
    // means that the lane stays as it is.
    return lane ? jsonValueText(*lane) : u"null"_s;
}

QList<QuarnShotEntry> readEntries(const QJsonValue& value, bool& whole)
{
    QList<QuarnShotEntry> entries;
    // A key missing from a snapshot arrives here as an undefined value, which is no array, so it
    // lowers whole and yields an empty list.
    if (!value.isArray()) {
        whole = false;
        return entries;
    }
    for (const QJsonValue& item : value.toArray()) {
        if (std::optional<QuarnShotEntry> entry = shotEntryFromJson(item))
            entries.append(*std::move(entry));
        else
            whole = false;
    }
    return entries;
}

QStringList readTexts(const QJsonValue& value, bool& whole)
{
    QStringList texts;
    if (!value.isArray()) {
        whole = false;
        return texts;
    }
    for (const QJsonValue& item : value.toArray()) {
        if (item.isString())
            texts.append(item.toString());
        else
            whole = false;
    }
    return texts;
}

std::optional<QString> readLane(const QJsonValue& value, bool& whole)
{
    if (value.isString())
        return value.toString();
    // Null is the valid form of no lane. Anything else that is not a string, a missing key
    // included, also reads as no lane but lowers whole.
    if (!value.isNull())
        whole = false;
    return std::nullopt;
}

AxisChange readChange(const QJsonObject& object, bool& whole)
{
    AxisChange change;
    // Each key is tested first, since a change holds only what it alters; reading an absent key
    // would wrongly lower whole.
    if (object.contains("remove"_L1))
        change.removed = readTexts(object.value("remove"_L1), whole);
    if (object.contains("replace"_L1))
        change.replaced = readEntries(object.value("replace"_L1), whole);
    if (object.contains("add"_L1))
        change.added = readEntries(object.value("add"_L1), whole);
    if (object.contains("recent_ammo"_L1))
        change.recentAmmo = readTexts(object.value("recent_ammo"_L1), whole);
    if (object.contains("my_lane"_L1))
        change.myLane = readLane(object.value("my_lane"_L1), whole);
    return change;
}

} // namespace

// For a queue of e1, e2 a change that removes e1, replaces e2 and adds e3 leaves the new e2, then
// e3. A replacement whose id is not in the queue, or was just removed, has no effect, and
// additions are not checked for duplicate ids.
void applyAxisChange(AxisLocalData& data, const AxisChange& change)
{
    if (!change.removed.isEmpty()) {
        const QSet<QString> removed(change.removed.begin(), change.removed.end());
        data.queue.removeIf([&](const QuarnShotEntry& entry) { return removed.contains(entry.entryId); });
    }
    for (const QuarnShotEntry& replacement : change.replaced) {
        for (QuarnShotEntry& stored : data.queue) {
            if (stored.entryId == replacement.entryId)
                stored = replacement;
        }
    }
    data.queue.append(change.added);
    if (change.recentAmmo)
        data.recentAmmo = *change.recentAmmo;
    // The test looks at the outer optional only: when it is set, an inner none is copied too and
    // clears the lane.
    if (change.myLane)
        data.myLane = *change.myLane;
}

QByteArray axisSnapshotRecord(const AxisLocalData& data)
{
    // All three keys are written even when empty, because readAxisJournal expects each of them in
    // a snapshot and knows a snapshot by its "queue" key.
    const QString text = u"{\"queue\":"_s + shotQueueText(data.queue) + u",\"recent_ammo\":"_s
        + textsText(data.recentAmmo) + u",\"my_lane\":"_s + laneText(data.myLane) + u'}';
    return text.toUtf8();
}

QByteArray axisChangeRecord(const AxisChange& change)
{
    // Removing e1 and clearing the lane gives {"remove":["e1"],"my_lane":null}. A change with
    // nothing set would become {}, which readAxisJournal counts as not whole.
    QStringList parts;
    if (!change.removed.isEmpty())
        parts << u"\"remove\":"_s + textsText(change.removed);
    if (!change.replaced.isEmpty())
        parts << u"\"replace\":"_s + shotQueueText(change.replaced);
    if (!change.added.isEmpty())
        parts << u"\"add\":"_s + shotQueueText(change.added);
    if (change.recentAmmo)
        parts << u"\"recent_ammo\":"_s + textsText(*change.recentAmmo);
    if (change.myLane)
        parts << u"\"my_lane\":"_s + laneText(*change.myLane);
    return (u'{' + parts.join(u',') + u'}').toUtf8();
}

AxisJournalReading readAxisJournal(const QList<QByteArray>& records)
{
    AxisJournalReading reading;
    for (const QByteArray& record : records) {
        QJsonParseError error {};
        const QJsonDocument document = QJsonDocument::fromJson(record, &error);
        if (error.error != QJsonParseError::NoError || !document.isObject()) {
            // A broken record is skipped and not fatal: later records still apply to the data
            // gathered before it.
            reading.whole = false;
            continue;
        }
        const QJsonObject object = document.object();
        if (object.contains("queue"_L1)) {
            // Built from empty data, so nothing from earlier records survives a snapshot, not even
            // where one of its own values fails to read.
            AxisLocalData data;
            data.queue = readEntries(object.value("queue"_L1), reading.whole);
            data.recentAmmo = readTexts(object.value("recent_ammo"_L1), reading.whole);
            data.myLane = readLane(object.value("my_lane"_L1), reading.whole);
            reading.data = std::move(data);
            continue;
        }
        if (object.isEmpty())
            reading.whole = false;
        applyAxisChange(reading.data, readChange(object, reading.whole));
    }
    return reading;
}
