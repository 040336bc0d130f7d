#pragma once

#include "schedule/BookingRecords.h"
#include "schedule/ScheduleRecords.h"
#include "schedule/ScheduleTime.h"

#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <variant>

// A new booking proposed by a tap or a selection in the day or week grid.
struct NewBookingRequest {
    QString day;
    QStringList laneIds;
    int startMinute = 0;
    int endMinute = 0;

    friend bool operator==(const NewBookingRequest&, const NewBookingRequest&) = default;
};

// The values a new booking starts from when the quick booking hands over to the full form.
struct BookingFormPrefill {
    QDate day;
    QString starts; // "HH:MM"
    QString ends;
    QStringList laneIds;
    QString kindId;
    QString guestName;
    qint64 persons = 1;

    friend bool operator==(const BookingFormPrefill&, const BookingFormPrefill&) = default;
};

// What the quick booking ends with: nothing (cancelled), a saved booking, or the full form to go on in.
using QuickBookingResult = std::variant<std::monostate, BookingSaveResult, BookingFormPrefill>;

enum class ScheduleSidePanel { none, detail, form, problems };

struct ScheduleNote {
    QString text;
    bool error = false;

    friend bool operator==(const ScheduleNote&, const ScheduleNote&) = default;
};

// The tab's transient message; its undo restores what the action did.
struct ScheduleToast {
    QString message;
    bool error = false;
    std::function<QCoro::Task<void>()> undo;
};

struct ScheduleTabState {
    QDate selectedDay;
    std::optional<QDate> serverToday; // the day the server last called today
    bool dayChosenByUser = false; // stops the move to the server's today
    bool firstDayAnswerSeen = false;
    QList<ScheduleBookingKind> lastKinds; // of the last day answer, for the toolbar while a day loads
    QSet<QString> hiddenKinds;
    std::optional<QString> highlightedPerson;
    ScheduleSidePanel sidePanel = ScheduleSidePanel::none;
    std::optional<QString> detailBooking;
    std::optional<BookingDetail> formBooking; // none: the form enters a new booking
    std::optional<BookingFormPrefill> formPrefill;
    std::optional<ScheduleNote> note;
    bool weekMode = false;
    std::optional<ScheduleToast> toast;
};

// What the shift dialog is opened with.
struct ShiftDialogRequest {
    QDate day;
    QDate firstDay; // the first day that may be picked
    int rank = 0;
    qint64 slotMin = 30;
    std::optional<QString> opens;
    std::optional<QString> closes;
    MinuteRange visible;
    std::optional<ScheduleStaffRow> row;
    std::optional<ScheduleShift> shift;
};

// The dialogs the tab opens; the view supplies them. A dialog that changed something answers the
// text to show.
struct ScheduleTabDialogs {
    std::function<QCoro::Task<bool>()> confirmCopyWeek;
    std::function<QCoro::Task<QuickBookingResult>(ScheduleDay day, NewBookingRequest request, int latestEnd)>
        quickBooking;
    std::function<QCoro::Task<std::optional<QString>>(ShiftDialogRequest request)> shift;
    std::function<QCoro::Task<std::optional<QString>>(ScheduleDay day, MinuteRange visible)> block;
    std::function<QCoro::Task<std::optional<QString>>(ScheduleBlock block)> blockRemoval;
    // "one", "following", or none when dismissed.
    std::function<QCoro::Task<std::optional<QString>>(QString title)> seriesScope;
};
