// The records of the venue's screens as the backend sends them: administration (passes, helpers,
// stations and their logs, staff, tags), the visit book with its reports, the cash desk's pool
// and pending shots, and the schedule.

#include "FuzzSupport.h"
#include "admin/PassRecords.h"
#include "admin/StaffRecords.h"
#include "admin/StationLogRecords.h"
#include "admin/VenueStationRecords.h"
#include "book/BookRecords.h"
#include "book/LabelLog.h"
#include "book/ReportRecords.h"
#include "cashier/PendingShots.h"
#include "cashier/PoolRecords.h"
#include "schedule/BookingRecords.h"
#include "schedule/ScheduleBookingKind.h"
#include "schedule/ScheduleDates.h"
#include "schedule/ScheduleRecords.h"
#include "schedule/ScheduleSettings.h"
#include "schedule/ScheduleTime.h"

// libFuzzer calls this once per input. The bytes are tried first as plain text and then as one
// JSON value, which goes whole to one group of readers and object by object to a second group. The
// results are discarded, so a fault shows only as a crash, a hang, a sanitizer report or an error
// that gets past expectOwnErrorsOnly.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = bytesOf(data, size);
    // fromUtf8 puts U+FFFD in place of invalid sequences, so the two parsers below get a valid
    // QString whatever the bytes are. They are called without the wrapper: an exception from
    // either would leave this function and end the run, so bad text has to be answered through the
    // return value.
    const QString text = QString::fromUtf8(bytes);
    (void)parseDayText(text);
    (void)parseTimeMinutes(text);
    // Parsed from the raw bytes and not from the decoded text, so invalid UTF-8 reaches the JSON
    // side unrepaired.
    const QJsonValue value = jsonOf(bytes);
    // This check stands after the text parsers so that input which is not JSON, such as 12:30,
    // still reaches them. A JSON null is not undefined and goes on to the readers.
    if (value.isUndefined())
        return 0;
    // Each reader has a lambda of its own. If two shared one, an exception from the first would
    // skip the second for that input. These readers take the value as it is, so they also meet
    // arrays, numbers, strings and null where they may expect an object.
    expectOwnErrorsOnly([&] { (void)readBookPage(value); });
    expectOwnErrorsOnly([&] { (void)readBookRow(value); });
    expectOwnErrorsOnly([&] { (void)readBookSums(value); });
    expectOwnErrorsOnly([&] { (void)readBookPayment(value); });
    expectOwnErrorsOnly([&] { (void)readBookLine(value); });
    expectOwnErrorsOnly([&] { (void)readBookInstructor(value); });
    expectOwnErrorsOnly([&] { (void)readChainStatus(value); });
    expectOwnErrorsOnly([&] { (void)readChainVerifyResult(value); });
    expectOwnErrorsOnly([&] { (void)readLabelLogEntry(value); });
    expectOwnErrorsOnly([&] { (void)readLabelLogEntries(value); });
    expectOwnErrorsOnly([&] { (void)readReportZorar(value); });
    expectOwnErrorsOnly([&] { (void)readReportAmmo(value); });
    expectOwnErrorsOnly([&] { (void)readReportAmmoPerson(value); });
    expectOwnErrorsOnly([&] { (void)readLabelsReport(value); });
    expectOwnErrorsOnly([&] { (void)readVenueInvoice(value); });
    expectOwnErrorsOnly([&] { (void)readVenueInvoices(value); });
    expectOwnErrorsOnly([&] { (void)readDayLabels(value); });
    expectOwnErrorsOnly([&] { (void)readPendingBillState(value); });
    expectOwnErrorsOnly([&] { (void)readPendingList(value); });
    // These readers are given one object at a time, each object going to every reader in the loop
    // whatever record it resembles. Three objects mean three passes through the whole list, so a
    // reader added here costs time per object, while one added above costs it once per input.
    for (const QJsonObject& map : objectsIn(value)) {
        expectOwnErrorsOnly([&] { (void)readVenueStationShift(map); });
        expectOwnErrorsOnly([&] { (void)readVenueStationRow(map); });
        expectOwnErrorsOnly([&] { (void)readStationList(map); });
        expectOwnErrorsOnly([&] { (void)readVenuePass(map); });
        expectOwnErrorsOnly([&] { (void)readVenueHelper(map); });
        expectOwnErrorsOnly([&] { (void)readHelperPinState(map); });
        expectOwnErrorsOnly([&] { (void)readHelperPinList(map); });
        expectOwnErrorsOnly([&] { (void)readVenuePassCode(map); });
        expectOwnErrorsOnly([&] { (void)readVenuePassLogEntry(map); });
        expectOwnErrorsOnly([&] { (void)readHelperPinCodeGrant(map); });
        expectOwnErrorsOnly([&] { (void)readTagsList(map); });
        expectOwnErrorsOnly([&] { (void)readStationEvent(map); });
        expectOwnErrorsOnly([&] { (void)readStationEvents(map); });
        expectOwnErrorsOnly([&] { (void)readPoolVisit(map); });
        expectOwnErrorsOnly([&] { (void)readBillSummary(map); });
        expectOwnErrorsOnly([&] { (void)readDayLabelsVisit(map); });
        expectOwnErrorsOnly([&] { (void)readTagName(map); });
        expectOwnErrorsOnly([&] { (void)readPendingShot(map); });
        expectOwnErrorsOnly([&] { (void)readScheduleSettings(map); });
        expectOwnErrorsOnly([&] { (void)readScheduleBookingKind(map); });
        expectOwnErrorsOnly([&] { (void)readBookingSaveResult(map); });
        expectOwnErrorsOnly([&] { (void)readBookingDetail(map); });
        expectOwnErrorsOnly([&] { (void)readBookingEvent(map); });
        expectOwnErrorsOnly([&] { (void)readBookingSuggestion(map); });
        expectOwnErrorsOnly([&] { (void)readScheduleWeek(map); });
        expectOwnErrorsOnly([&] { (void)readScheduleWeekDay(map); });
        expectOwnErrorsOnly([&] { (void)readScheduleWeekShift(map); });
        expectOwnErrorsOnly([&] { (void)readScheduleWeekBooking(map); });
        expectOwnErrorsOnly([&] { (void)readScheduleDay(map); });
        expectOwnErrorsOnly([&] { (void)readScheduleLane(map); });
        expectOwnErrorsOnly([&] { (void)readScheduleStaffRow(map); });
        expectOwnErrorsOnly([&] { (void)readScheduleShift(map); });
        expectOwnErrorsOnly([&] { (void)readScheduleBooking(map); });
        expectOwnErrorsOnly([&] { (void)readScheduleBlock(map); });
        expectOwnErrorsOnly([&] { (void)readScheduleProblem(map); });
        expectOwnErrorsOnly([&] { (void)readScheduleProblemFix(map); });
        expectOwnErrorsOnly([&] { (void)readScheduleFreeNow(map); });
        expectOwnErrorsOnly([&] { (void)readSchedulePerson(map); });
        expectOwnErrorsOnly([&] { (void)readSchedulePeople(map); });
    }
    return 0;
}
