/*
 * Reads the replies of the report calls and of the invoice list into plain records, and turns the
 * labels report into rows that the page and the printed document share. A fetch builds the
 * period's parameters, awaits the call, insists that the reply is a map and hands it to a reader.
 * The row builders work on the finished records alone; they add up the group totals themselves and
 * give each row a key that the page uses as its object name.
 */
#include "book/ReportRecords.h"

#include "core/json/FieldDecodeError.h"
#include "core/json/JsonReaders.h"
#include "core/records/RecordReading.h"
#include "core/rpc/RpcClient.h"
#include "kit/format/DateTimeFormat.h"
#include "kit/format/MoneyFormat.h"
#include "l10n/VenueLocalizations.h"

using namespace Qt::StringLiterals;

namespace {

qint64 numberOf(const QJsonObject& map, QStringView key)
{
    return readJsonInt(map.value(key), 0);
}

// Takes either a nested map that holds just the sum, as for the totals, or a whole list entry
// whose count and cents stand beside its other fields.
VenueLabelsReportCount readCount(const QJsonValue& value)
{
    const QJsonObject map = jsonMapOrEmpty(value);
    return VenueLabelsReportCount { numberOf(map, u"count"), numberOf(map, u"total_cents") };
}

// Shared by both fetches, so the two reports are asked for the same days in the same form. The
// days travel as text keys.
QJsonObject periodParameters(const QString& venueId, QDate from, QDate to)
{
    return QJsonObject { { u"p_venue"_s, venueId }, { u"p_from"_s, formatDayKey(from) },
        { u"p_to"_s, formatDayKey(to) } };
}

} // namespace

VenueReportAmmoPerson readReportAmmoPerson(const QJsonValue& value)
{
    const QJsonObject map = jsonMapOrEmpty(value);
    return VenueReportAmmoPerson { jsonText(map.value(u"first_name")), jsonText(map.value(u"last_name")),
        numberOf(map, u"total") };
}

VenueReportAmmo readReportAmmo(const QJsonValue& value)
{
    const QJsonObject map = jsonMapOrEmpty(value);
    return VenueReportAmmo { jsonText(map.value(u"ammo_type_id")), jsonText(map.value(u"name")),
        jsonText(map.value(u"caliber")), numberOf(map, u"total"),
        readRecordList(map.value(u"persons"), readReportAmmoPerson) };
}

VenueReportZorar readReportZorar(const QJsonValue& reply)
{
    const QJsonObject map = jsonMapOrEmpty(reply);
    // Without a payments map this is an empty one, and the four fields read from it fall back to 0
    // instead of failing the report.
    const QJsonObject payments = jsonMapOrEmpty(map.value(u"payments"));
    VenueReportZorar report;
    report.visits = numberOf(map, u"visits");
    report.ammo = readRecordList(map.value(u"ammo"), readReportAmmo);
    report.paymentCount = numberOf(payments, u"count");
    report.totalCents = numberOf(payments, u"total_cents");
    report.cashCents = numberOf(payments, u"cash_cents");
    report.cardCents = numberOf(payments, u"card_cents");
    report.invoicesPending = numberOf(map, u"invoices_pending");
    // Left unset when the reply has no such map, which keeps "not reported" apart from a count of
    // 0: the page shows a tile for the second but none for the first.
    if (const auto unpaid = asJsonMap(map.value(u"unpaid_at_close")))
        report.unpaidAtClose
            = VenueUnpaidAtClose { numberOf(*unpaid, u"count"), numberOf(*unpaid, u"total_cents") };
    if (const auto sections = asJsonMap(map.value(u"section_visits"))) {
        // The total is the reply's own number, not a sum of the entries. An entry whose count
        // cannot be read is kept with 0 and does not change the total.
        VenueSectionVisits visits { numberOf(*sections, u"count"), {} };
        for (const QJsonObject& entry : jsonMapList(sections->value(u"by_section")))
            visits.bySection << VenueSectionVisitCount { jsonText(entry.value(u"name")),
                tryReadJsonInt(entry.value(u"count")).value_or(0) };
        report.sectionVisits = visits;
    }
    return report;
}

VenueLabelsReport readLabelsReport(const QJsonValue& reply)
{
    const QJsonObject map = jsonMapOrEmpty(reply);
    VenueLabelsReport report;
    report.totals = readCount(map.value(u"totals"));
    for (const QJsonObject& tag : jsonMapList(map.value(u"by_tag"))) {
        // An empty colour becomes "gray", the same default as the record's, so a tag row has a
        // colour name to draw its dot with.
        const QString color = jsonText(tag.value(u"color"));
        report.byTag << VenueLabelsReportTag { jsonText(tag.value(u"tag_id")), jsonText(tag.value(u"name")),
            color.isEmpty() ? u"gray"_s : color, jsonTextOrNull(tag.value(u"group_key")), readCount(tag) };
    }
    // The key is plain text here but optional for a tag, so an untagged entry without a key gets
    // "" and not the unset key of tags without a group.
    for (const QJsonObject& entry : jsonMapList(map.value(u"untagged")))
        report.untagged << VenueLabelsReportUntagged { jsonText(entry.value(u"group_key")),
            readCount(entry) };
    for (const QJsonObject& entry : jsonMapList(map.value(u"by_instructor")))
        report.byInstructor << VenueLabelsReportInstructor { readPersonRef(entry), readCount(entry) };
    report.noInstructor = readCount(map.value(u"no_instructor"));
    return report;
}

VenueInvoice readVenueInvoice(const QJsonValue& value)
{
    const QJsonObject map = jsonMapOrEmpty(value);
    VenueInvoice invoice;
    invoice.paymentId = jsonText(map.value(u"payment_id"));
    invoice.paidAt = jsonDateTimeOrNull(map.value(u"paid_at"));
    invoice.amountCents = numberOf(map, u"amount_cents");
    invoice.receiptNo = jsonText(map.value(u"receipt_no"));
    // The buyer comes either as a map of details or as a bare value. In the second case it is read
    // as the name, and tax number, address and e-mail stay empty.
    const QJsonValue buyer = map.value(u"buyer");
    if (const auto details = asJsonMap(buyer)) {
        invoice.buyerName = jsonText(details->value(u"name"));
        invoice.taxId = jsonText(details->value(u"tax_id"));
        invoice.address = jsonText(details->value(u"address"));
        invoice.email = jsonText(details->value(u"email"));
    } else {
        invoice.buyerName = jsonText(buyer);
    }
    return invoice;
}

QList<VenueInvoice> readVenueInvoices(const QJsonValue& reply)
{
    const QJsonValue invoices = jsonMapOrEmpty(reply).value(u"invoices");
    // Tested before the list check below, which would otherwise throw for a reply that simply has
    // no invoices.
    if (invoices.isUndefined() || invoices.isNull())
        return {};
    if (!invoices.isArray())
        throw FieldDecodeError(u"invoices"_s);
    return readRecordList(invoices, readVenueInvoice);
}

QCoro::Task<VenueReportZorar> fetchReportZorar(
    AppScope& scope, QString orgId, QString venueId, QDate from, QDate to)
{
    const QJsonObject parameters = periodParameters(venueId, from, to);
    const QJsonValue reply = co_await callOrgRpc(scope, orgId, u"lodan_venue_report_zorar"_s, parameters);
    // The map check comes before the reader, because the reader takes anything that is not a map
    // as an empty one and would give a report of zeros instead of an error.
    const VenueReportZorar report = readReportZorar(requireReplyMap(reply, u"lodan_venue_report_zorar"_s));
    co_return report;
}

QCoro::Task<VenueLabelsReport> fetchLabelsReport(
    AppScope& scope, QString orgId, QString venueId, QDate from, QDate to)
{
    const QJsonObject parameters = periodParameters(venueId, from, to);
    const QJsonValue reply = co_await callOrgRpc(scope, orgId, u"lodan_venue_report_labels"_s, parameters);
    // Checked first for the same reason as the money report: a reply of the wrong kind would
    // otherwise read as a period without tagged bills.
    const VenueLabelsReport report = readLabelsReport(requireReplyMap(reply, u"lodan_venue_report_labels"_s));
    co_return report;
}

// The one place where a sum becomes text, so tag, untagged, instructor and total rows show count
// and money alike.
QString labelsCountText(const VenueLocalizations& texts, const VenueLabelsReportCount& sum)
{
    return texts.billCountWithTotal(sum.count, formatCents(sum.totalCents));
}

// `groups` and `sums` are parallel lists: index i means the same group in both. Tag A of group G
// with 2 bills and 1000 cents, tag B without a group, then an untagged entry of G with 3 bills and
// 1500 cents give two groups: G with two rows and a total of 5 bills and 2500 cents, and the
// keyless one with B alone.
QList<VenueLabelsReportGroup> labelsReportTagGroups(
    const VenueLocalizations& texts, const VenueLabelsReport& report)
{
    QList<VenueLabelsReportGroup> groups;
    QList<VenueLabelsReportCount> sums;
    // Finds a group or appends it, which is what keeps first-seen order. Two unset keys compare
    // equal, so all tags without a group meet in one; an unset key and "" do not.
    const auto groupOf = [&](const std::optional<QString>& key) -> qsizetype {
        for (qsizetype i = 0; i < groups.size(); ++i) {
            if (groups[i].groupKey == key)
                return i;
        }
        groups << VenueLabelsReportGroup { key, {}, std::nullopt };
        sums << VenueLabelsReportCount {};
        return groups.size() - 1;
    };
    const auto add = [&](const std::optional<QString>& key, VenueLabelsReportRow row,
                         const VenueLabelsReportCount& sum) {
        // An index is kept, not a reference, since the lists may have grown in this call. The sum
        // is passed beside the row because the row holds only formatted text, which cannot be
        // added up.
        const qsizetype group = groupOf(key);
        groups[group].rows << std::move(row);
        sums[group].count += sum.count;
        sums[group].totalCents += sum.totalCents;
    };
    for (const VenueLabelsReportTag& tag : report.byTag)
        add(tag.groupKey,
            { u"venue-report-tag-"_s + tag.tagId, tag.name, labelsCountText(texts, tag.sum), tag.color },
            tag.sum);
    // Runs after the tags so that these rows end up last in their group. A group that has only an
    // untagged entry is created here.
    for (const VenueLabelsReportUntagged& entry : report.untagged)
        add(entry.groupKey,
            { u"venue-report-untagged-"_s + entry.groupKey, texts.noTagFromGroup(entry.groupKey),
                labelsCountText(texts, entry.sum), std::nullopt },
            entry.sum);
    // Done once both loops are over, as only then are the sums complete.
    for (qsizetype i = 0; i < groups.size(); ++i) {
        if (const auto& key = groups[i].groupKey)
            groups[i].total = VenueLabelsReportRow { u"venue-report-group-total-"_s + *key,
                texts.totalForGroup(*key), labelsCountText(texts, sums[i]), std::nullopt };
    }
    return groups;
}

// Keeps the order of the reply. A person without a name is shown as "?", so the row still has a
// label beside its sum.
QList<VenueLabelsReportRow> labelsReportInstructorRows(
    const VenueLocalizations& texts, const VenueLabelsReport& report)
{
    QList<VenueLabelsReportRow> rows;
    for (const VenueLabelsReportInstructor& entry : report.byInstructor) {
        const QString name = personFullName(entry.person);
        rows << VenueLabelsReportRow { u"venue-report-instructor-"_s + entry.person.personId,
            name.isEmpty() ? u"?"_s : name, labelsCountText(texts, entry.sum), std::nullopt };
    }
    // Comes last and only with at least one bill, so a period where every bill has an instructor
    // gets no empty row.
    if (report.noInstructor.count > 0)
        rows << VenueLabelsReportRow { u"venue-report-no-instructor"_s, texts.noInstructor2(),
            labelsCountText(texts, report.noInstructor), std::nullopt };
    return rows;
}
