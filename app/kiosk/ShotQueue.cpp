/*
 * Converts the queue between entries and stored text, and chooses whether the journal file or the
 * preferences supply the device's data. Reading is lenient: what can be read is kept, and the
 * whole flag tells the caller that something was lost. Loading the queue goes through the full
 * stored reading, which parses the preferences' text only while there is no file.
 */
#include "kiosk/ShotQueue.h"

#include "core/store/AppendJournal.h"
#include "core/store/Preferences.h"
#include "core/store/ShotQueueStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The complete objects at the top level of a JSON list whose text may end anywhere.
QList<QJsonValue> completeItemsOfCutList(const QString& text)
{
    // Scans by character because a cut text fails as a whole in the JSON parser; each closed
    // top-level object is then parsed alone. From [{"a":1},{"b": the first object is returned, and
    // the second never gets back to depth 0.
    QList<QJsonValue> items;
    const qsizetype start = text.indexOf(u'[');
    if (start < 0 || !text.left(start).trimmed().isEmpty())
        return items;
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    qsizetype itemStart = -1;
    for (qsizetype i = start + 1; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == u'\\')
                escaped = true;
            else if (c == u'"')
                inString = false;
            continue;
        }
        if (c == u'"') {
            inString = true;
        } else if (c == u'{' || c == u'[') {
            if (depth == 0)
                itemStart = i;
            ++depth;
        } else if (c == u'}' || c == u']') {
            if (depth == 0)
                break; // the end of the list itself
            // A nested list also returns to depth 0, but it closes with a square bracket and so is
            // not taken as an item.
            if (--depth == 0 && c == u'}' && itemStart >= 0) {
                const QJsonDocument item
                    = QJsonDocument::fromJson(text.mid(itemStart, i - itemStart + 1).toUtf8());
                if (item.isObject())
                    items.append(item.object());
                itemStart = -1;
            }
        }
    }
    return items;
}

} // namespace

ShotQueueReading readShotQueueText(const QString& text)
{
    ShotQueueReading reading;
    // Blank text counts as an empty queue read whole, not as damage.
    if (text.trimmed().isEmpty())
        return reading;
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    QList<QJsonValue> items;
    if (error.error == QJsonParseError::NoError && document.isArray()) {
        const QJsonArray array = document.array();
        items = QList<QJsonValue>(array.begin(), array.end());
    } else {
        // Valid JSON that is not a list gives no entries. The scan for complete items runs just
        // for text that failed to parse, and even if it recovers items the reading stays marked as
        // not whole.
        reading.whole = false;
        if (error.error != QJsonParseError::NoError)
            items = completeItemsOfCutList(text);
    }
    for (const QJsonValue& item : items) {
        if (std::optional<QuarnShotEntry> entry = shotEntryFromJson(item))
            reading.entries.append(*std::move(entry));
        else
            reading.whole = false;
    }
    return reading;
}

QString shotQueueText(const QList<QuarnShotEntry>& entries)
{
    QString text;
    // 300 characters an entry is a size estimate that saves reallocations, not a limit; the 2
    // covers the brackets.
    text.reserve(entries.size() * 300 + 2);
    text += u'[';
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (i > 0)
            text += u',';
        text += shotEntryToJson(entries[i]);
    }
    text += u']';
    return text;
}

AxisStoredReading readAxisStoredData(const ShotQueueStore& store)
{
    AxisStoredReading reading;
    const Preferences& preferences = *store.preferences();
    const QVariant queue = preferences.value(QString::fromLatin1(kShotQueueKey));
    const QVariant recent = preferences.value(QString::fromLatin1(kRecentAmmoKey));
    const QVariant lane = preferences.value(QString::fromLatin1(kMyLaneKey));
    // Worked out before the file is looked at, so the caller learns of data left in the
    // preferences even when the file supplies the reading.
    reading.preferencesHoldData = queue.isValid() || recent.isValid() || lane.isValid();
    if (queue.isValid())
        reading.preferencesQueueText = queue.toString();

    // Existence alone decides the source: a file that exists but cannot be read still wins over
    // the preferences, and is reported through whole.
    const JournalText file = AppendJournal::read(store.outboxFile());
    if (file.exists) {
        const AxisJournalReading journal = readAxisJournal(file.records);
        reading.data = journal.data;
        reading.whole = journal.whole && file.readable;
        reading.cutShort = file.cutShort;
        return reading;
    }

    reading.fromPreferences = true;
    if (queue.isValid()) {
        ShotQueueReading queueReading = readShotQueueText(queue.toString());
        reading.data.queue = std::move(queueReading.entries);
        reading.whole = queueReading.whole;
    }
    // A missing or malformed recent list yields an empty array and leaves whole untouched; that
    // flag speaks for the queue text alone here.
    for (const QJsonValue& item : QJsonDocument::fromJson(recent.toString().toUtf8()).array()) {
        if (item.isString())
            reading.data.recentAmmo.append(item.toString());
    }
    if (lane.isValid())
        reading.data.myLane = lane.toString();
    return reading;
}

QList<QuarnShotEntry> loadShotQueue(const ShotQueueStore& store)
{
    return readAxisStoredData(store).data.queue;
}
