// Decoding cost of the largest replies the screens read: a long bill and a long list of visit labels.
// "Decode" runs the record readers over an already parsed reply; "ParseAndDecode" includes the JSON
// parser. Beside each, in the same run, the bare baseline: the same records filled straight from
// QJsonObject's own accessors, without the readers' checks.
#include "SideBySide.h"
#include "core/json/JsonReaders.h"
#include "core/records/RecordReading.h"
#include "core/records/VenueBill.h"
#include "core/records/VenueVisitLabels.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

#include <benchmark/benchmark.h>

namespace {

QByteArray billReplyText(int lineCount)
{
    QJsonArray lines;
    QJsonArray receiptLines;
    for (int i = 0; i < lineCount; ++i) {
        const QString description = QStringLiteral("Item %1").arg(i % 40);
        lines.append(QJsonObject {
            { "id", QStringLiteral("line-%1").arg(i) },
            { "ammo_type_id", i % 3 == 0 ? QJsonValue(QStringLiteral("ammo-%1").arg(i % 7)) : QJsonValue() },
            { "source", "cashier" },
            { "kind", i % 5 == 0 ? "ammo" : "item" },
            { "description", description },
            { "qty", i % 9 + 1 },
            { "unit_price_cents", 150 + i },
            { "vat_rate", "23" },
            { "amount_cents", (i % 9 + 1) * (150 + i) },
            { "components",
                QJsonArray {
                    QJsonObject { { "component_kind", "ammo" }, { "ammo_type_id", "ammo-1" }, { "qty", 10 } },
                    QJsonObject { { "component_kind", "time" }, { "minutes", 60 } } } },
            { "storno_of", QJsonValue() },
            { "storno_done", false },
            { "load_ammo", i % 2 == 0 },
            { "reason", "" },
            { "lane_name", "Lane 4" },
            { "author", "Anna Nowak" },
            { "author_kind", "staff" },
            { "created_at", "2024-05-06T10:15:30.123456+00:00" },
        });
        // The receipt's qty is sent as text, unlike the numeric qty of the bill line above, so a
        // reader has to convert it; bareBill does so with toLongLong.
        receiptLines.append(QJsonObject {
            { "description", description },
            { "vat_rate", "23" },
            { "qty", QString::number(i % 9 + 1) },
            { "unit_price_cents", 150 + i },
            { "amount_cents", (i % 9 + 1) * (150 + i) },
        });
    }
    // The totals are fixed numbers, not sums of the generated lines, so changing lineCount leaves
    // them as they are.
    const QJsonObject reply {
        { "version", 12 },
        { "bill_id", "bill-1" },
        { "state", "open" },
        { "total_cents", 1234500 },
        { "paid_cents", 0 },
        { "due_cents", 1234500 },
        { "visit",
            QJsonObject { { "visit_id", "visit-1" }, { "first_name", "Jan" }, { "last_name", "Kowalski" },
                { "state", "present" }, { "lane_id", "lane-4" }, { "lane_name", "Lane 4" } } },
        { "lines", lines },
        { "receipt_lines", receiptLines },
        { "payments", QJsonArray {} },
        { "shots",
            QJsonArray {
                QJsonObject { { "ammo_type_id", "ammo-1" }, { "name", "9 mm" }, { "total", 500 } } } },
        { "viewers", QJsonArray { QJsonObject { { "name", "Till 1" }, { "is_me", true } } } },
    };
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

// Mixes empty and filled colours, null and set groups, and both values of each flag, so both
// branches of the optional fields get exercised. Tag 0 has an empty colour, group "tier", is
// inactive and selected; tag 21 is teal, in "tier", active and selected, with uses sent as the
// text "63".
QByteArray tagListText(int count)
{
    QJsonArray tags;
    for (int i = 0; i < count; ++i) {
        tags.append(QJsonObject {
            { "id", QStringLiteral("tag-%1").arg(i) },
            { "name", QStringLiteral("Label %1").arg(i) },
            { "color", i % 4 == 0 ? "" : "teal" },
            { "group_key", i % 3 == 0 ? QJsonValue("tier") : QJsonValue() },
            { "active", i % 10 != 0 },
            { "selected", i % 7 == 0 },
            { "sort", i },
            { "uses", QString::number(i * 3) },
        });
    }
    return QJsonDocument(QJsonObject { { "tags", tags } }).toJson(QJsonDocument::Compact);
}

// Keeps "no text" apart from "empty text": a null, a missing key (read as undefined) or a value of
// another type gives nullopt, while "" gives an engaged, empty string.
std::optional<QString> bareOptionalString(const QJsonValue& value)
{
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

// Copies fields with Qt's own defaults: a missing key or a wrong type silently becomes 0, false or
// an empty string, and nothing is reported. The payments array, empty in the generated reply, is
// not read here. A field added to billReplyText has to be added here too if the baseline is to
// cover it.
VenueBill bareBill(const QJsonObject& reply)
{
    VenueBill bill;
    bill.version = reply.value(u"version").toInteger();
    bill.billId = bareOptionalString(reply.value(u"bill_id"));
    bill.state = reply.value(u"state").toString();
    bill.totalCents = reply.value(u"total_cents").toInteger();
    bill.paidCents = reply.value(u"paid_cents").toInteger();
    bill.dueCents = reply.value(u"due_cents").toInteger();
    // The nested visit object is flattened into the bill. If it were absent, toObject would return
    // an empty object and the fields below would fall back to empty values.
    const QJsonObject visit = reply.value(u"visit").toObject();
    bill.visitId = visit.value(u"visit_id").toString();
    bill.firstName = visit.value(u"first_name").toString();
    bill.lastName = visit.value(u"last_name").toString();
    bill.visitState = visit.value(u"state").toString();
    bill.laneId = bareOptionalString(visit.value(u"lane_id"));
    bill.laneName = visit.value(u"lane_name").toString();
    for (const QJsonValue& item : reply.value(u"lines").toArray()) {
        const QJsonObject map = item.toObject();
        VenueBillLine line;
        line.id = map.value(u"id").toString();
        line.ammoTypeId = bareOptionalString(map.value(u"ammo_type_id"));
        line.source = map.value(u"source").toString();
        line.kind = map.value(u"kind").toString();
        line.description = map.value(u"description").toString();
        line.qty = map.value(u"qty").toInteger();
        line.unitPriceCents = map.value(u"unit_price_cents").toInteger();
        line.vatRate = map.value(u"vat_rate").toString();
        line.amountCents = map.value(u"amount_cents").toInteger();
        for (const QJsonValue& c : map.value(u"components").toArray()) {
            const QJsonObject part = c.toObject();
            // Filled by position, so the order must follow the component's member order. The two
            // generated parts become {"ammo", "ammo-1", 10, 0, ""} and {"time", nullopt, 0, 60,
            // ""}; the reply holds no label, hence the empty last value.
            line.components.append({ part.value(u"component_kind").toString(),
                bareOptionalString(part.value(u"ammo_type_id")), part.value(u"qty").toInteger(),
                part.value(u"minutes").toInteger(), part.value(u"label").toString() });
        }
        line.stornoOf = bareOptionalString(map.value(u"storno_of"));
        line.stornoDone = map.value(u"storno_done").toBool();
        line.loadAmmo = map.value(u"load_ammo").toBool();
        line.reason = map.value(u"reason").toString();
        line.laneName = map.value(u"lane_name").toString();
        line.author = map.value(u"author").toString();
        line.authorKind = map.value(u"author_kind").toString();
        // The text has six fractional digits, but QDateTime keeps milliseconds, so
        // 10:15:30.123456+00:00 is stored as 10:15:30.123. Text that does not parse would give an
        // invalid QDateTime, not an error.
        line.createdAt = QDateTime::fromString(map.value(u"created_at").toString(), Qt::ISODateWithMs);
        // Moving hands over the line's strings and component list instead of copying them; line is
        // not used again in this pass.
        bill.lines.append(std::move(line));
    }
    for (const QJsonValue& item : reply.value(u"receipt_lines").toArray()) {
        const QJsonObject map = item.toObject();
        // Also positional: the empty QString fills a member for which the reply has no key. The
        // text qty is converted here, "3" to 3, and text that is not a number would give 0.
        bill.receiptLines.append({ map.value(u"description").toString(), QString(),
            map.value(u"vat_rate").toString(), map.value(u"qty").toString().toLongLong(),
            map.value(u"unit_price_cents").toInteger(), map.value(u"amount_cents").toInteger() });
    }
    for (const QJsonValue& item : reply.value(u"shots").toArray()) {
        const QJsonObject map = item.toObject();
        bill.shots.append({ map.value(u"ammo_type_id").toString(), map.value(u"name").toString(), QString(),
            map.value(u"total").toInteger() });
    }
    for (const QJsonValue& item : reply.value(u"viewers").toArray()) {
        const QJsonObject map = item.toObject();
        bill.viewers.append({ map.value(u"name").toString(), map.value(u"is_me").toBool() });
    }
    return bill;
}

// Takes the bare array value rather than the whole reply, as readRecordList does in the benchmarks
// below. A value that is not an array yields an empty list.
QList<VenueTag> bareTags(const QJsonValue& tags)
{
    QList<VenueTag> records;
    const QJsonArray array = tags.toArray();
    // The size is known up front, so the list is allocated once instead of growing during the
    // appends.
    records.reserve(array.size());
    for (const QJsonValue& item : array) {
        const QJsonObject map = item.toObject();
        // The values follow VenueTag's member order. Only group_key stays optional; an empty
        // colour remains an empty string, and uses is turned from text into a number.
        records.append({ map.value(u"id").toString(), map.value(u"name").toString(),
            map.value(u"color").toString(), bareOptionalString(map.value(u"group_key")),
            map.value(u"active").toBool(), map.value(u"selected").toBool(), map.value(u"sort").toInteger(),
            map.value(u"uses").toString().toLongLong() });
    }
    return records;
}

void BM_DecodeBill500Lines(benchmark::State& state)
{
    // Parsing happens once, before anything is timed, and both sides then read the same object, so
    // the JSON parser has no part in the result.
    const QJsonObject reply = QJsonDocument::fromJson(billReplyText(500)).object();
    // DoNotOptimize makes the compiler treat each decoded bill as used; otherwise it could drop
    // work whose result is thrown away.
    runSideBySide(
        state, [&] { benchmark::DoNotOptimize(readVenueBill(reply)); },
        [&] { benchmark::DoNotOptimize(bareBill(reply)); });
}
// With manual time the library reports the durations given to SetIterationTime instead of its own
// clock around the loop, which lets two sides run in one loop without their times being added
// together.
BENCHMARK(BM_DecodeBill500Lines)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200);

void BM_ParseAndDecodeBill500Lines(benchmark::State& state)
{
    // Only the text is prepared ahead. Each lambda parses it anew, so both sides carry the same
    // parser cost and differ only in how the records are filled.
    const QByteArray text = billReplyText(500);
    runSideBySide(
        state, [&] { benchmark::DoNotOptimize(readVenueBill(QJsonDocument::fromJson(text).object())); },
        [&] { benchmark::DoNotOptimize(bareBill(QJsonDocument::fromJson(text).object())); });
    // Counts the text once per iteration, although both sides parse it.
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_ParseAndDecodeBill500Lines)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200);

void BM_DecodeVisitLabels10000(benchmark::State& state)
{
    // The value shares ownership of the parsed data, so it stays valid after the temporary
    // document and object are gone.
    const QJsonValue tags = QJsonDocument::fromJson(tagListText(10'000)).object().value(u"tags");
    runSideBySide(
        state, [&] { benchmark::DoNotOptimize(readRecordList(tags, readVenueTag)); },
        [&] { benchmark::DoNotOptimize(bareTags(tags)); });
    // Must match the count given to tagListText, or the reported items per second would be wrong.
    state.SetItemsProcessed(state.iterations() * 10'000);
}
BENCHMARK(BM_DecodeVisitLabels10000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(100);

void BM_ParseAndDecodeVisitLabels10000(benchmark::State& state)
{
    const QByteArray text = tagListText(10'000);
    runSideBySide(
        state,
        [&] {
            // The lookup of "tags" is inside the timed call on both sides, along with the parse;
            // readVenueTag is passed as the reader for a single record.
            benchmark::DoNotOptimize(
                readRecordList(QJsonDocument::fromJson(text).object().value(u"tags"), readVenueTag));
        },
        [&] { benchmark::DoNotOptimize(bareTags(QJsonDocument::fromJson(text).object().value(u"tags"))); });
    state.SetItemsProcessed(state.iterations() * 10'000);
}
BENCHMARK(BM_ParseAndDecodeVisitLabels10000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(100);

} // namespace

// The library's stock main is enough here, since JSON values, strings and dates need no Qt
// application object.
BENCHMARK_MAIN();
