// Decoding cost of the largest replies the screens read: a long bill and a long list of visit labels.
// "Decode" runs the record readers over an already parsed reply; "ParseAndDecode" includes the JSON parser.
#include "core/json/JsonReaders.h"
#include "core/records/RecordReading.h"
#include "core/records/VenueBill.h"
#include "core/records/VenueVisitLabels.h"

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
        receiptLines.append(QJsonObject {
            { "description", description },
            { "vat_rate", "23" },
            { "qty", QString::number(i % 9 + 1) },
            { "unit_price_cents", 150 + i },
            { "amount_cents", (i % 9 + 1) * (150 + i) },
        });
    }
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

void BM_DecodeBill500Lines(benchmark::State& state)
{
    const QJsonObject reply = QJsonDocument::fromJson(billReplyText(500)).object();
    for (auto _ : state) {
        VenueBill bill = readVenueBill(reply);
        benchmark::DoNotOptimize(bill);
    }
}
BENCHMARK(BM_DecodeBill500Lines)->Unit(benchmark::kMillisecond);

void BM_ParseAndDecodeBill500Lines(benchmark::State& state)
{
    const QByteArray text = billReplyText(500);
    for (auto _ : state) {
        VenueBill bill = readVenueBill(QJsonDocument::fromJson(text).object());
        benchmark::DoNotOptimize(bill);
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_ParseAndDecodeBill500Lines)->Unit(benchmark::kMillisecond);

void BM_DecodeVisitLabels10000(benchmark::State& state)
{
    const QJsonValue tags = QJsonDocument::fromJson(tagListText(10'000)).object().value(u"tags");
    for (auto _ : state) {
        QList<VenueTag> records = readRecordList(tags, readVenueTag);
        benchmark::DoNotOptimize(records);
    }
    state.SetItemsProcessed(state.iterations() * 10'000);
}
BENCHMARK(BM_DecodeVisitLabels10000)->Unit(benchmark::kMillisecond);

void BM_ParseAndDecodeVisitLabels10000(benchmark::State& state)
{
    const QByteArray text = tagListText(10'000);
    for (auto _ : state) {
        QList<VenueTag> records
            = readRecordList(QJsonDocument::fromJson(text).object().value(u"tags"), readVenueTag);
        benchmark::DoNotOptimize(records);
    }
    state.SetItemsProcessed(state.iterations() * 10'000);
}
BENCHMARK(BM_ParseAndDecodeVisitLabels10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
