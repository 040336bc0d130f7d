/*
 * Reads the visit book's JSON replies into plain records and holds the small rules the rest of the
 * book relies on. readBookPage hands each row to readBookRow, which in turn uses the payment, line
 * and instructor readers; a reader given something other than a map works on an empty one, or
 * returns an empty name. Pages read this way are joined one after another by mergeBookPages. The
 * functions share no state, so they can be called in any order.
 */
#include "book/BookRecords.h"

#include "core/json/JsonReaders.h"
#include "core/records/RecordReading.h"

#include <QSet>

namespace {

// Keeps "not sent" apart from a number: a missing key or a JSON null gives no value, while
// anything else goes through readJsonInt with 0 as its fallback and so always yields a number.
std::optional<qint64> optionalNumber(const QJsonObject& map, QStringView key)
{
    const QJsonValue value = map.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    return readJsonInt(value, 0);
}

} // namespace

// The named initialisers have to follow the order of the struct's fields, or the code does not
// compile.
VenueBookSums readBookSums(const QJsonValue& value)
{
    const QJsonObject map = jsonMapOrEmpty(value);
    const auto cents = [&](QStringView key) { return readJsonInt(map.value(key), 0); };
    return VenueBookSums { .bills = cents(u"bills"),
        .totalCents = cents(u"total_cents"),
        .paidCents = cents(u"paid_cents"),
        .dueCents = cents(u"due_cents"),
        .cashCents = cents(u"cash_cents"),
        .cardCents = cents(u"card_cents") };
}

VenueBookPayment readBookPayment(const QJsonValue& value)
{
    const QJsonObject map = jsonMapOrEmpty(value);
    return VenueBookPayment { .receiptNo = jsonText(map.value(u"receipt_no")),
        .amountCents = readJsonInt(map.value(u"amount_cents"), 0) };
}

VenueBookLine readBookLine(const QJsonValue& value)
{
    const QJsonObject map = jsonMapOrEmpty(value);
    return VenueBookLine { .description = jsonText(map.value(u"description")),
        .qty = readJsonInt(map.value(u"qty"), 0),
        .amountCents = readJsonInt(map.value(u"amount_cents"), 0) };
}

// The empty braces leave the first part of the person reference blank, as just the two names are
// wanted here.
QString readBookInstructor(const QJsonValue& value)
{
    const std::optional<QJsonObject> map = asJsonMap(value);
    if (!map)
        return {};
    return personFullName(
        VenuePersonRef { {}, jsonText(map->value(u"first_name")), jsonText(map->value(u"last_name")) });
}

VenueBookRow readBookRow(const QJsonValue& value)
{
    const QJsonObject map = jsonMapOrEmpty(value);
    const auto text = [&](QStringView key) { return jsonText(map.value(key)); };
    const auto cents = [&](QStringView key) { return readJsonInt(map.value(key), 0); };
    // Starts from the struct's defaults and fills the fields in the order they are declared, which
    // makes a forgotten one easier to spot.
    VenueBookRow row;
    row.visitId = text(u"visit_id");
    row.visitDate = text(u"visit_date");
    row.createdAt = jsonDateTimeOrNull(map.value(u"created_at"));
    // An exit_at that is there but empty means no exit, whatever left_at says.
    row.exitAt = jsonDateTimeOrNull(map.contains(u"exit_at") ? map.value(u"exit_at") : map.value(u"left_at"));
    row.state = text(u"state");
    row.source = text(u"source");
    row.firstName = text(u"first_name");
    row.lastName = text(u"last_name");
    row.address = text(u"address");
    row.permitNumber = text(u"permit_number");
    row.permitIssuer = text(u"permit_issuer");
    row.phone = text(u"phone");
    row.birthDate = text(u"birth_date");
    row.basis = text(u"basis");
    row.regulationsVersion = text(u"regulations_version");
    row.signature = readSignature(map.value(u"signature"));
    row.redacted = jsonIsTrue(map.value(u"redacted"));
    row.laneName = text(u"lane_name");
    row.laneShort = text(u"lane_short");
    // Stays without a value when no section was sent, because the cell painter and the PDF cells
    // decide by its presence whether to show a section at all.
    row.sectionName = jsonTextOrNull(map.value(u"section_name"));
    row.sectionVerified = jsonIsTrue(map.value(u"section_verified"));
    row.instructorName = readBookInstructor(map.value(u"instructor"));
    row.tags = readRecordList(map.value(u"tags"), readVenueTag);
    row.billState = text(u"bill_state");
    row.totalCents = cents(u"total_cents");
    row.dueCents = cents(u"due_cents");
    row.cashCents = cents(u"cash_cents");
    row.cardCents = cents(u"card_cents");
    row.method = text(u"method");
    row.payments = readRecordList(map.value(u"payments"), readBookPayment);
    row.lines = readRecordList(map.value(u"lines"), readBookLine);
    return row;
}

VenueBookPage readBookPage(const QJsonValue& reply)
{
    const QJsonObject map = jsonMapOrEmpty(reply);
    VenueBookPage page;
    page.total = readJsonInt(map.value(u"total"), 0);
    page.rows = readRecordList(map.value(u"rows"), readBookRow);
    // Sums are set only from a JSON object. Reading anything else would produce a record of zeros,
    // which moneyPdfRequest would print and mergeBookPages would keep as if it had been sent.
    if (const QJsonValue sums = map.value(u"sums"); sums.isObject())
        page.sums = readBookSums(sums);
    return page;
}

VenueChainStatus readChainStatus(const QJsonValue& reply)
{
    const QJsonObject map = jsonMapOrEmpty(reply);
    return VenueChainStatus { .checkedAt = jsonDateTimeOrNull(map.value(u"checked_at")),
        .ok = jsonBool(map.value(u"ok")) != std::optional<bool>(false),
        .firstBadChainNo = optionalNumber(map, u"first_bad_chain_no") };
}

VenueChainVerifyResult readChainVerifyResult(const QJsonValue& reply)
{
    const QJsonObject map = jsonMapOrEmpty(reply);
    return VenueChainVerifyResult { .ok = jsonIsTrue(map.value(u"ok")),
        .checked = readJsonInt(map.value(u"checked"), 0),
        .firstBadChainNo = optionalNumber(map, u"first_bad_chain_no") };
}

// The comparison is exact, lower case included. The bill cell uses this both to draw and to
// measure, so the two agree on when a dash stands in.
bool rowHasBill(const VenueBookRow& row)
{
    return !row.billState.isEmpty() && row.billState != u"void";
}

// Loaded rows A, B and a next page B, C, C give A, B, C. Order is kept, and neither argument is
// changed.
VenueBookPage mergeBookPages(const VenueBookPage& loaded, const VenueBookPage& next)
{
    VenueBookPage merged;
    merged.total = next.total;
    // Sums already held win even if the next page brings newer ones, while the total is taken from
    // the next page.
    merged.sums = loaded.sums ? loaded.sums : next.sums;
    merged.rows = loaded.rows;
    QSet<QString> seen;
    seen.reserve(loaded.rows.size() + next.rows.size());
    // The loaded ids go in first, so for a repeated visit the copy already loaded stays and the
    // later one is dropped.
    for (const VenueBookRow& row : loaded.rows)
        seen.insert(row.visitId);
    for (const VenueBookRow& row : next.rows) {
        if (!seen.contains(row.visitId)) {
            seen.insert(row.visitId);
            merged.rows << row;
        }
    }
    return merged;
}

// Counts calendar days, not hours: 23:50 to 00:10 the next day is one day, and two times on the
// same day are zero. A difference of 400 passes and 401 does not.
bool isBookZorarValid(const QDateTime& from, const QDateTime& to)
{
    if (to < from)
        return false;
    return from.toLocalTime().date().daysTo(to.toLocalTime().date()) <= kBookZorarMaxDays;
}
