/*
 * Turns the codes and records of the schedule into display texts. Most functions compare a code
 * with the known ones and take the matching text from the catalogue passed in; problem, field and
 * event codes they don't know come back raw, so a new one still shows something. The text of a
 * change event is put together from the field labels. The staff helpers work on a row's names and
 * shifts alone. Nothing here keeps state.
 */
#include "schedule/ScheduleLabels.h"

#include "core/json/JsonReaders.h"
#include "l10n/AppLocalizations.h"
#include "l10n/VenueLocalizations.h"
#include "schedule/ScheduleCalls.h"
#include "schedule/ScheduleJson.h"

// A null kind is allowed and gives an empty text, so callers can pass the result of a failed
// lookup.
QString bookingKindLabel(const VenueLocalizations& texts, const ScheduleBookingKind* kind)
{
    if (!kind)
        return {};
    // Trimming only decides whether the name is blank; the name itself is returned with its
    // spaces. A name of two spaces falls through to the built-in key.
    if (kind->name && !kind->name->trimmed().isEmpty())
        return *kind->name;
    const QString key = kind->builtinKey.value_or(QString());
    if (key == u"own_gun")
        return texts.ownGun();
    if (key == u"instructor")
        return texts.withInstructor();
    if (key == u"training")
        return texts.training();
    if (key == u"section")
        return texts.section();
    return {};
}

QString problemLabel(const VenueLocalizations& texts, const QString& code)
{
    if (code == u"lane_inactive")
        return texts.laneDisabledMoveTheBooking();
    if (code == u"lane_blocked")
        return texts.laneBlockedMoveTheBooking();
    if (code == u"no_instructor")
        return texts.needsAnInstructor();
    if (code == u"instructor_over")
        return texts.instructorHasTooManyBookingsAt();
    if (code == u"instructor_invalid")
        return texts.instructorNoLongerHasInstructorPermission();
    if (code == u"instructor_off_shift")
        return texts.instructorIsNotOnShiftThen();
    if (code == u"instructor_blocked")
        return texts.instructorUnavailable();
    if (code == u"outside_hours")
        return texts.outsideOpeningHours();
    return code;
}

// Coarser than problemLabel: codes that ask for the same reaction share one text, so
// "lane_inactive" and "lane_blocked" both give the move text. A new code needs a branch in both
// functions, or it shows raw in one of them.
QString problemShortLabel(const VenueLocalizations& texts, const QString& code)
{
    if (code == u"lane_inactive" || code == u"lane_blocked")
        return texts.move();
    if (code == u"no_instructor")
        return texts.noInstructor();
    if (code == u"instructor_over")
        return texts.tooMany();
    if (code == u"instructor_invalid" || code == u"instructor_off_shift")
        return texts.offShift();
    if (code == u"instructor_blocked")
        return texts.unavailable();
    if (code == u"outside_hours")
        return texts.outsideHours();
    return code;
}

// The codes are the field names of a booking's JSON, as readScheduleBooking reads them, apart from
// those without a label here.
QString bookingFieldLabel(const VenueLocalizations& texts, const QString& field)
{
    if (field == u"day")
        return texts.day();
    if (field == u"starts")
        return texts.from2();
    if (field == u"ends")
        return texts.to2();
    if (field == u"kind_id")
        return texts.kind();
    if (field == u"lane_ids")
        return texts.lanes();
    if (field == u"persons")
        return texts.people();
    if (field == u"instructor_id")
        return texts.instructor();
    if (field == u"price_item_id")
        return texts.priceList();
    return field;
}

QString bookingEventText(const VenueLocalizations& texts, const BookingEvent& event)
{
    const QString& kind = event.kind;
    if (kind == u"created")
        return texts.created();
    if (kind == u"changed") {
        // The listed fields keep their payload order; guest and note are mere flags and come last.
        // Fields "day" and "starts" with note true give the labels for day, start and note, joined
        // by commas.
        QStringList parts;
        for (const QString& field : scheduleJsonTextList(event.payload.value(u"fields")))
            parts.append(bookingFieldLabel(texts, field));
        if (jsonIsTrue(event.payload.value(u"guest")))
            parts.append(texts.customerOrGroup());
        if (jsonIsTrue(event.payload.value(u"note")))
            parts.append(texts.note());
        return texts.changed(parts.join(QStringLiteral(", ")));
    }
    if (kind == u"cancelled") {
        // The "replaced" flag separates a booking that went because its series was changed from
        // one cancelled by itself.
        return jsonIsTrue(event.payload.value(u"replaced")) ? texts.cancelledWhenTheSeriesWasChanged()
                                                            : texts.cancelled();
    }
    if (kind == u"capacity_ok") {
        const QJsonValue load = event.payload.value(u"load");
        // A load that is not a JSON number, or has no usable integer part, counts as 0, so the
        // sentence can still be built.
        return texts.capacityApprovedBookingsAtOnce(load.isDouble() ? jsonIntegerPart(load).value_or(0) : 0);
    }
    if (kind == u"redacted")
        return texts.customerDataRemovedAfterTheRetention();
    return kind;
}

QString timeZorarText(const VenueLocalizations&, const QString& starts, const QString& ends)
{
    // The texts are joined as they are, without parsing, so "9:00" does not become "09:00".
    return starts + QStringLiteral("–") + ends;
}

QString personsLabel(const VenueLocalizations& texts, qint64 persons)
{
    return texts.ppl(persons);
}

QString staffFullName(const ScheduleStaffRow& row)
{
    // Trimming removes the joining space when either name is empty.
    return (row.firstName + u' ' + row.lastName).trimmed();
}

QString staffShortName(const ScheduleStaffRow& row)
{
    if (row.lastName.isEmpty())
        return row.firstName;
    // "Anna" and "Berg" give "Anna B.".
    return row.firstName + u' ' + row.lastName.left(1) + u'.';
}

QString shiftRoleLabel(const VenueLocalizations& texts, const QString& role)
{
    if (role == u"lead")
        return texts.shiftManager();
    if (role == u"instructor")
        return texts.instructor();
    // Any role other than the two above gets the app's name, an unknown one included.
    return texts.lodanAppNameText();
}

QStringList staffRowRoles(const ScheduleStaffRow& row)
{
    // Collects the roles of all shifts, duplicates included. Walking kShiftRoles afterwards sets
    // the order, drops the repeats and leaves out roles that list doesn't hold: shifts with
    // "instructor", "lead" and again "instructor" give "lead", "instructor".
    QStringList held;
    for (const ScheduleShift& shift : row.shifts)
        held.append(shift.roles);
    QStringList roles;
    for (const QString& role : kShiftRoles) {
        if (held.contains(role))
            roles.append(role);
    }
    return roles;
}

QString waitingForServerText(const AppLocalizations& app)
{
    return app.sending() + u'…';
}
