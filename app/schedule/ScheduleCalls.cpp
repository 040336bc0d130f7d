/*
 * Wraps the schedule's server functions in coroutines, one for each call. Each builds its
 * parameters with venueParameters, awaits the call for the organisation and, where the answer
 * matters, has a reader turn the reply map into a record. Calls that return nothing drop the
 * reply. No state is kept between calls, and input is hardly checked here: the helpers only bring
 * values into the form that is sent, with null for what is absent and fixed word lists in a fixed
 * order.
 */
#include "schedule/ScheduleCalls.h"

#include "core/json/JsonReaders.h"
#include "core/rpc/RpcClient.h"
#include "schedule/ScheduleJson.h"

#include <QJsonArray>

#include <algorithm>

namespace {

// An absent value is sent as an explicit null, so its parameter is still present in the map.
QJsonValue orNone(const std::optional<QString>& value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

QJsonValue orNone(const std::optional<qint64>& value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

// A trimmed text, none when that is empty.
QJsonValue trimmedOrNone(const QString& text)
{
    // Text of spaces only counts as empty: "  " becomes null, " Open day " becomes "Open day".
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(trimmed);
}

// p_venue and the call's own parameters; the organisation is added by callOrgRpc.
QJsonObject venueParameters(const QString& venue, const QJsonObject& more = {})
{
    // The venue is inserted last, so it would replace a p_venue that the call's own parameters
    // already held.
    QJsonObject parameters = more;
    parameters.insert(QStringLiteral("p_venue"), venue);
    return parameters;
}

// A call whose reply is read: anything but a map is a failure.
QCoro::Task<QJsonObject> readCall(ScheduleRpc rpc, QString org, QString function, QJsonObject parameters)
{
    // Used by the calls that change something and need the answer; those that need none await
    // callOrgRpc directly.
    const QJsonValue reply
        = co_await callOrgRpc(std::move(rpc), org, std::move(function), std::move(parameters));
    co_return requireJsonMap(reply);
}

// The chosen words of a fixed vocabulary, in the vocabulary's order.
QJsonArray inVocabularyOrder(const QStringList& chosen, const QStringList& vocabulary)
{
    // Walking the vocabulary rather than the choice fixes the order, sends a word chosen twice
    // only once and drops a word it does not know. With the vocabulary a, b, c, the choice c, a,
    // c, x gives a, c.
    QJsonArray ordered;
    for (const QString& word : vocabulary) {
        if (chosen.contains(word))
            ordered.append(word);
    }
    return ordered;
}

} // namespace

// The parameters are taken by value, here and in the other calls, because a coroutine must own
// what it still uses after a wait; a reference could outlive the caller's object.
QCoro::Task<ScheduleWeek> loadScheduleWeek(ScheduleRpc rpc, QString org, QString venue, QString monday)
{
    const QJsonObject parameters = venueParameters(venue, { { QStringLiteral("p_monday"), monday } });
    const QJsonObject reply = co_await callOrgRpcMap(
        std::move(rpc), org, QStringLiteral("lodan_venue_schedule_week"), parameters);
    co_return readScheduleWeek(reply);
}

QCoro::Task<ScheduleDay> loadScheduleDay(ScheduleRpc rpc, QString org, QString venue, QString day)
{
    const QJsonObject parameters = venueParameters(venue, { { QStringLiteral("p_day"), day } });
    const QJsonObject reply
        = co_await callOrgRpcMap(std::move(rpc), org, QStringLiteral("lodan_venue_schedule_day"), parameters);
    co_return readScheduleDay(reply);
}

QCoro::Task<SchedulePeople> fetchScheduleStaff(ScheduleRpc rpc, QString org, QString venue)
{
    const QJsonObject parameters = venueParameters(venue);
    const QJsonObject reply = co_await callOrgRpcMap(
        std::move(rpc), org, QStringLiteral("lodan_venue_schedule_staff"), parameters);
    co_return readSchedulePeople(reply);
}

QCoro::Task<QList<VenuePriceItem>> fetchBookablePriceItems(ScheduleRpc rpc, QString org, QString venue)
{
    const QJsonObject parameters = venueParameters(venue);
    const QJsonObject reply
        = co_await callOrgRpcMap(std::move(rpc), org, QStringLiteral("lodan_venue_catalog"), parameters);
    // The reply is the venue's whole catalogue, so the choice is made here: an item stays when it
    // is active and of kind package, lane or instructor. An inactive package goes, as does an
    // active item of another kind.
    QList<VenuePriceItem> items = readVenueCatalog(reply).priceItems;
    items.removeIf([](const VenuePriceItem& item) {
        return !item.active
            || !(item.kind == u"package" || item.kind == u"lane" || item.kind == u"instructor");
    });
    co_return items;
}

// Sends a booking map as the caller built it, for instance with quickBookingPayload. An id or
// version missing from the options goes out as null.
QCoro::Task<BookingSaveResult> saveBooking(
    ScheduleRpc rpc, QString org, QString venue, QJsonObject booking, SaveBookingOptions options)
{
    const QJsonObject parameters = venueParameters(venue,
        {
            { QStringLiteral("p_id"), orNone(options.id) },
            { QStringLiteral("p_version"), orNone(options.version) },
            { QStringLiteral("p_booking"), booking },
            { QStringLiteral("p_scope"), options.scope },
            { QStringLiteral("p_accept_capacity"), options.acceptCapacity },
        });
    const QJsonObject reply
        = co_await readCall(std::move(rpc), org, QStringLiteral("lodan_venue_booking_save"), parameters);
    co_return readBookingSaveResult(reply);
}

QCoro::Task<BookingDetail> fetchBookingDetail(ScheduleRpc rpc, QString org, QString venue, QString id)
{
    const QJsonObject parameters = venueParameters(venue, { { QStringLiteral("p_id"), id } });
    const QJsonObject reply
        = co_await callOrgRpcMap(std::move(rpc), org, QStringLiteral("lodan_venue_booking_get"), parameters);
    co_return readBookingDetail(reply);
}

// The reply is not looked at, so a failure can reach the caller only out of callOrgRpc. The same
// holds for the other calls that return nothing.
QCoro::Task<void> cancelBooking(
    ScheduleRpc rpc, QString org, QString venue, QString id, qint64 version, QString scope)
{
    const QJsonObject parameters = venueParameters(venue,
        {
            { QStringLiteral("p_id"), id },
            { QStringLiteral("p_version"), version },
            { QStringLiteral("p_scope"), scope },
        });
    co_await callOrgRpc(rpc, org, QStringLiteral("lodan_venue_booking_cancel"), parameters);
}

QCoro::Task<QStringList> addScheduleBlock(
    ScheduleRpc rpc, QString org, QString venue, ScheduleBlockDraft block)
{
    // Null and an empty list of lanes are kept apart: null means the draft has no lane target, as
    // when scheduleBlockDraft chose a person. That lanes and a person are not both set is up to
    // the draft and not checked here.
    const QJsonObject parameters = venueParameters(venue,
        {
            { QStringLiteral("p_day"), block.day },
            { QStringLiteral("p_starts"), block.starts },
            { QStringLiteral("p_ends"), block.ends },
            { QStringLiteral("p_lane_ids"),
                block.laneIds ? QJsonValue(QJsonArray::fromStringList(*block.laneIds))
                              : QJsonValue(QJsonValue::Null) },
            { QStringLiteral("p_person"), orNone(block.personId) },
            { QStringLiteral("p_helper"), orNone(block.helperId) },
            { QStringLiteral("p_reason"), block.reason.trimmed() },
            { QStringLiteral("p_sudden"), block.sudden },
        });
    const QJsonObject reply
        = co_await readCall(std::move(rpc), org, QStringLiteral("lodan_venue_block_add"), parameters);
    // The ids of the bookings the new block affects; the block dialog shows how many there are.
    co_return scheduleJsonTextList(reply.value(u"affected_booking_ids"));
}

QCoro::Task<void> removeScheduleBlock(ScheduleRpc rpc, QString org, QString venue, QString id)
{
    const QJsonObject parameters = venueParameters(venue, { { QStringLiteral("p_id"), id } });
    co_await callOrgRpc(rpc, org, QStringLiteral("lodan_venue_block_remove"), parameters);
}

// The booking to leave out is optional and goes out as null when none is given.
QCoro::Task<BookingSuggestion> suggestBookingResources(ScheduleRpc rpc, QString org, QString venue,
    QString day, QString starts, QString ends, QString kind, std::optional<QString> exceptBookingId)
{
    const QJsonObject parameters = venueParameters(venue,
        {
            { QStringLiteral("p_day"), day },
            { QStringLiteral("p_starts"), starts },
            { QStringLiteral("p_ends"), ends },
            { QStringLiteral("p_kind"), kind },
            { QStringLiteral("p_except"), orNone(exceptBookingId) },
        });
    const QJsonObject reply = co_await callOrgRpcMap(
        std::move(rpc), org, QStringLiteral("lodan_venue_schedule_suggest"), parameters);
    co_return readBookingSuggestion(reply);
}

QCoro::Task<ScheduleSettings> fetchScheduleSettings(ScheduleRpc rpc, QString org, QString venue)
{
    const QJsonObject parameters = venueParameters(venue);
    const QJsonObject reply = co_await callOrgRpcMap(
        std::move(rpc), org, QStringLiteral("lodan_venue_schedule_settings_get"), parameters);
    co_return readScheduleSettings(reply);
}

QCoro::Task<ScheduleSettings> saveScheduleSettings(ScheduleRpc rpc, QString org, QString venue,
    qint64 slotMin, qint64 instructorCapacity, qint64 guestKeepDays, QList<ScheduleOpeningHours> hours)
{
    // The list is this coroutine's own copy, so the caller's order stays untouched. The sort is
    // stable, so several openings on one weekday keep their given order: weekdays 3, 1 (morning),
    // 1 (evening) become 1 (morning), 1 (evening), 3.
    std::stable_sort(hours.begin(), hours.end(),
        [](const ScheduleOpeningHours& a, const ScheduleOpeningHours& b) { return a.weekday < b.weekday; });
    QJsonArray hoursList;
    for (const ScheduleOpeningHours& h : hours) {
        hoursList.append(QJsonObject {
            { QStringLiteral("weekday"), h.weekday },
            { QStringLiteral("opens"), h.opens },
            { QStringLiteral("closes"), h.closes },
        });
    }
    const QJsonObject parameters = venueParameters(venue,
        {
            { QStringLiteral("p_slot_min"), slotMin },
            { QStringLiteral("p_instructor_capacity"), instructorCapacity },
            { QStringLiteral("p_guest_keep_days"), guestKeepDays },
            { QStringLiteral("p_hours"), hoursList },
        });
    const QJsonObject reply = co_await readCall(
        std::move(rpc), org, QStringLiteral("lodan_venue_schedule_settings_save"), parameters);
    // The answer is read like that of fetchScheduleSettings, so the caller goes on with the
    // settings the server returned and not with those it sent.
    co_return readScheduleSettings(reply);
}

// The reason is passed on untrimmed, and only an absent one becomes null; an empty text is sent as
// an empty text.
QCoro::Task<void> setClosedDay(
    ScheduleRpc rpc, QString org, QString venue, QString day, bool on, std::optional<QString> reason)
{
    const QJsonObject parameters = venueParameters(venue,
        {
            { QStringLiteral("p_day"), day },
            { QStringLiteral("p_on"), on },
            { QStringLiteral("p_reason"), orNone(reason) },
        });
    co_await callOrgRpc(rpc, org, QStringLiteral("lodan_venue_closed_day_set"), parameters);
}

// A blank name goes out as null, which matches ScheduleBookingKind, where the name may be none.
// With no lane kinds chosen an empty list is sent, not null; in the record that stands for any
// lane.
QCoro::Task<void> saveBookingKind(ScheduleRpc rpc, QString org, QString venue, BookingKindDraft kind)
{
    const QJsonObject parameters = venueParameters(venue,
        {
            { QStringLiteral("p_id"), orNone(kind.id) },
            { QStringLiteral("p_name"), trimmedOrNone(kind.name) },
            { QStringLiteral("p_color"), kind.color },
            { QStringLiteral("p_needs_instructor"), kind.needsInstructor },
            { QStringLiteral("p_external_allowed"), kind.externalAllowed },
            { QStringLiteral("p_active"), kind.active },
            { QStringLiteral("p_lane_kinds"), inVocabularyOrder(kind.laneKinds, kBookingLaneKinds) },
            { QStringLiteral("p_price_item"), orNone(kind.priceItemId) },
            { QStringLiteral("p_sort"), kind.sort },
        });
    co_await callOrgRpc(rpc, org, QStringLiteral("lodan_venue_booking_kind_save"), parameters);
}

// A capacity of none is sent as null, which is different from a capacity of 0.
QCoro::Task<void> setStaffCapacity(
    ScheduleRpc rpc, QString org, QString venue, QString personId, std::optional<qint64> capacity)
{
    const QJsonObject parameters = venueParameters(venue,
        {
            { QStringLiteral("p_person"), personId },
            { QStringLiteral("p_capacity"), orNone(capacity) },
        });
    co_await callOrgRpc(rpc, org, QStringLiteral("lodan_venue_staff_capacity_set"), parameters);
}

// Roles are put in the order of kShiftRoles and a blank note becomes null. Person and helper may
// each be none, and the call does not check that one of them is set.
QCoro::Task<void> saveShift(ScheduleRpc rpc, QString org, QString venue, ShiftDraft shift)
{
    const QJsonObject parameters = venueParameters(venue,
        {
            { QStringLiteral("p_id"), orNone(shift.id) },
            { QStringLiteral("p_day"), shift.day },
            { QStringLiteral("p_person"), orNone(shift.personId) },
            { QStringLiteral("p_helper"), orNone(shift.helperId) },
            { QStringLiteral("p_starts"), shift.starts },
            { QStringLiteral("p_ends"), shift.ends },
            { QStringLiteral("p_roles"), inVocabularyOrder(shift.roles, kShiftRoles) },
            { QStringLiteral("p_note"), trimmedOrNone(shift.note) },
        });
    co_await callOrgRpc(rpc, org, QStringLiteral("lodan_venue_shift_save"), parameters);
}

QCoro::Task<void> deleteShift(ScheduleRpc rpc, QString org, QString venue, QString id)
{
    const QJsonObject parameters = venueParameters(venue, { { QStringLiteral("p_id"), id } });
    co_await callOrgRpc(rpc, org, QStringLiteral("lodan_venue_shift_delete"), parameters);
}

QCoro::Task<ShiftWeekCopy> copyShiftWeek(
    ScheduleRpc rpc, QString org, QString venue, QString fromMonday, QString toMonday)
{
    const QJsonObject parameters = venueParameters(venue,
        {
            { QStringLiteral("p_from_monday"), fromMonday },
            { QStringLiteral("p_to_monday"), toMonday },
        });
    const QJsonObject reply
        = co_await readCall(std::move(rpc), org, QStringLiteral("lodan_venue_shift_copy_week"), parameters);
    // The record is filled by position, copied before skipped. Both values come from the same
    // reader, so a mix-up of the two would not show as a type error.
    co_return ShiftWeekCopy { readJsonInt(reply.value(u"copied")), readJsonInt(reply.value(u"skipped")) };
}
