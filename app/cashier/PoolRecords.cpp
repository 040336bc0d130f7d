/*
 * Reads the server's pool answers into records and sorts visits into active, arrears and done. A
 * full pool's visits go through readPoolVisit(); a labels-only day goes through readDayLabels()
 * and then poolVisitFromLabels(), which yields the same visit type, so groupPool() serves both
 * modes. The functions share no state, which lets PoolController run readPoolVisit() on another
 * thread.
 */
#include "cashier/PoolRecords.h"

#include "core/json/JsonReaders.h"
#include "core/records/RecordReading.h"

#include <algorithm>

VenueBillSummary readBillSummary(const QJsonObject& map)
{
    return VenueBillSummary {
        .state = jsonText(map.value(u"state")),
        .totalCents = readJsonInt(map.value(u"total_cents")),
        .paidCents = readJsonInt(map.value(u"paid_cents")),
        .dueCents = readJsonInt(map.value(u"due_cents")),
    };
}

VenuePoolVisit readPoolVisit(const QJsonObject& map)
{
    // Only a JSON object counts as a bill. Without one the visit has no summary, and the grouping
    // below takes its due amount as zero.
    const QJsonValue bill = map.value(u"bill");
    return VenuePoolVisit {
        .visitId = jsonText(map.value(u"visit_id")),
        .firstName = jsonText(map.value(u"first_name")),
        .lastName = jsonText(map.value(u"last_name")),
        .state = jsonText(map.value(u"state")),
        .laneId = jsonTextOrNull(map.value(u"lane_id")),
        .laneName = jsonText(map.value(u"lane_name")),
        .customerKindId = jsonTextOrNull(map.value(u"customer_kind_id")),
        .visitDate = jsonText(map.value(u"visit_date")),
        .overdue = jsonIsTrue(map.value(u"overdue")),
        .createdAt = jsonDateTimeOrNull(map.value(u"created_at")),
        .leftAt = jsonDateTimeOrNull(map.value(u"left_at")),
        .shots = readRecordList(map.value(u"shots"), readBillAmmoTotal),
        .bill = bill.isObject() ? std::optional(readBillSummary(bill.toObject())) : std::nullopt,
        .sectionName = jsonTextOrNull(map.value(u"section_name")),
        .sectionVerified = jsonIsTrue(map.value(u"section_verified")),
    };
}

VenueTagName readTagName(const QJsonObject& map)
{
    return VenueTagName { .name = jsonText(map.value(u"name")) };
}

VenueDayLabelsVisit readDayLabelsVisit(const QJsonObject& map)
{
    std::optional<QDateTime> createdAt = jsonDateTimeOrNull(map.value(u"created_at"));
    // Converted here already, while readPoolVisit() keeps its times as they were read.
    if (createdAt)
        createdAt = createdAt->toLocalTime();
    const QJsonValue instructor = map.value(u"instructor");
    return VenueDayLabelsVisit {
        .visitId = jsonText(map.value(u"visit_id")),
        .firstName = jsonText(map.value(u"first_name")),
        .lastName = jsonText(map.value(u"last_name")),
        .state = jsonText(map.value(u"state")),
        .laneName = jsonText(map.value(u"lane_name")),
        .createdAt = createdAt,
        .instructor
        = instructor.isObject() ? std::optional(readPersonRef(instructor.toObject())) : std::nullopt,
        .tags = readRecordList(map.value(u"tags"), readTagName),
    };
}

VenueDayLabels readDayLabels(const QJsonValue& value)
{
    const QJsonObject map = jsonMapOrEmpty(value);
    return VenueDayLabels {
        .day = jsonText(map.value(u"day")),
        .visits = readRecordList(map.value(u"visits"), readDayLabelsVisit),
    };
}

// Fields the labels answer does not carry get neutral values. With no bill and overdue false, such
// a visit never lands in arrears: "present" makes it active, any other state done. With no
// departure time, done visits are ordered by arrival.
LabelsOnlyPool poolVisitFromLabels(const VenueDayLabels& day)
{
    LabelsOnlyPool pool;
    pool.visits.reserve(day.visits.size());
    for (const VenueDayLabelsVisit& labels : day.visits) {
        pool.visits.append(VenuePoolVisit {
            .visitId = labels.visitId,
            .firstName = labels.firstName,
            .lastName = labels.lastName,
            .state = labels.state,
            .laneId = std::nullopt,
            .laneName = labels.laneName,
            .customerKindId = std::nullopt,
            .visitDate = day.day,
            .overdue = false,
            .createdAt = labels.createdAt,
            .leftAt = std::nullopt,
            .shots = {},
            .bill = std::nullopt,
            .sectionName = std::nullopt,
            .sectionVerified = false,
        });
        // If an id came twice, the list would keep both visits but the hash only the later labels.
        pool.labelsByVisit.insert(labels.visitId, labels);
    }
    return pool;
}

bool visitHasLeft(const VenuePoolVisit& visit)
{
    // Either sign is enough: the state may say so without a departure time, or the time may be set
    // under another state.
    return visit.state == u"left" || visit.leftAt.has_value();
}

// The order of the tests decides. Overdue wins over everything, even for a visitor still present
// or without a bill. A visitor who left owing 500 cents is in arrears; one still present owing 500
// is active; one who left owing 0 is done. States other than "present" also end in done.
PoolSection poolGroupOf(const VenuePoolVisit& visit)
{
    if (visit.overdue)
        return PoolSection::arrears;
    const qint64 due = visit.bill ? visit.bill->dueCents : 0;
    if (visitHasLeft(visit) && due > 0)
        return PoolSection::arrears;
    if (visit.state == u"present")
        return PoolSection::active;
    return PoolSection::done;
}

// Each visit goes into exactly one section; active and arrears keep the order of the input. The
// count of today's visits ignores the section. Comparing days as text works because YYYY-MM-DD has
// fixed width with the year first.
VenuePool groupPool(const QList<VenuePoolVisit>& visits, const QString& today)
{
    VenuePool pool;
    for (const VenuePoolVisit& visit : visits) {
        switch (poolGroupOf(visit)) {
        case PoolSection::active:
            pool.active.append(visit);
            break;
        case PoolSection::arrears:
            pool.arrears.append(visit);
            break;
        case PoolSection::done:
            pool.done.append(visit);
            break;
        }
        // Day keys compare as texts; an undated visit counts as today's.
        if (visit.visitDate.isEmpty() || QStringView(visit.visitDate).compare(today) >= 0)
            ++pool.todayCount;
    }
    // Latest departure (or arrival) first; visits without either at the end.
    const auto key
        = [](const VenuePoolVisit& visit) { return visit.leftAt ? visit.leftAt : visit.createdAt; };
    std::stable_sort(
        pool.done.begin(), pool.done.end(), [&](const VenuePoolVisit& a, const VenuePoolVisit& b) {
            const std::optional<QDateTime> ka = key(a);
            const std::optional<QDateTime> kb = key(b);
            // A visit with a time goes before one without; two without count as equal, which the
            // sort needs for a consistent order. Example: left at 18:00, arrived at 17:00 with no
            // departure, and no times at all stay in that order. Equal visits keep their input
            // order.
            if (!ka || !kb)
                return ka.has_value() && !kb.has_value();
            return *ka > *kb;
        });
    return pool;
}

// Counts the arrears section only, so what a present visitor owes is left out unless the visit is
// overdue. Dues of 1500 and 250 and one visit without a bill give 1750.
qint64 arrearsDueCents(const VenuePool& pool)
{
    qint64 sum = 0;
    for (const VenuePoolVisit& visit : pool.arrears)
        sum += visit.bill ? visit.bill->dueCents : 0;
    return sum;
}
