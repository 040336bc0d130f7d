#pragma once

#include "schedule/BookingDrag.h"
#include "schedule/ScheduleCalls.h"
#include "schedule/ScheduleProviders.h"
#include "schedule/ScheduleTabState.h"

#include <QMetaObject>
#include <QObject>
#include <QTimer>

#include <exception>
#include <functional>
#include <memory>

// The brain of the schedule tab: the selected day and mode, the side panel, the note, the toast,
// the periodic refresh and the keyboard shortcuts. Its state is replaced whole and announced by
// changed. The catalogue texts it shows come from the localisation scope above it. UI thread only;
// every step that awaits checks afterwards that the tab is still shown.
class ScheduleTabController : public QObject {
    Q_OBJECT
public:
    struct Dependencies {
        QString org;
        QString venue;
        int rank = 0;
        std::shared_ptr<ScheduleDayLoads> days;
        std::shared_ptr<ScheduleWeekLoads> weeks;
        std::function<ScheduleRpc()> rpc;
        ScheduleTabDialogs dialogs;
        std::function<QDate()> localToday; // todayDate when empty
    };

    static constexpr int kRefreshPeriodMs = 20'000;
    static constexpr int kToastMs = 10'000;
    static constexpr int kErrorToastMs = 8'000;

    ScheduleTabController(Dependencies dependencies, QObject* parent = nullptr);
    ~ScheduleTabController() override;

    // Starts the refresh timer and the first load of the selected day.
    void start();
    // From now on nothing changes: the tab is no longer shown.
    void dispose();
    bool isShown() const { return !m_disposed; }

    const ScheduleTabState& state() const { return m_state; }
    const QString& org() const { return m_deps.org; }
    const QString& venue() const { return m_deps.venue; }
    int rank() const { return m_deps.rank; }

    // The server's today when known, else the local one.
    QDate today() const;
    bool isPastDay(QDate day) const { return day < today(); }
    ScheduleDayKey dayKey() const;
    ScheduleDayKey weekKey() const;
    // The loads of the selected day and, in week mode, its week.
    KeyedLoadState<ScheduleDay> dayLoad() const;
    KeyedLoadState<ScheduleWeek> weekLoad() const;

    void selectScheduleDay(QDate day, bool chosenByUser = true);
    void setScheduleWeekMode(bool on);
    void openBookingDetail(const QString& bookingId);
    void openBookingForm(std::optional<BookingDetail> booking = std::nullopt);
    void openProblemsPanel();
    void closeSidePanel();
    // The form's close: back to the detail of the booking it edited, else no panel.
    void closeBookingForm();
    void setScheduleNote(const QString& text, bool error = false);
    void selectDayFromWeek(const QString& dayText, std::optional<QString> bookingId = std::nullopt);
    void toggleHighlightedPerson(const ScheduleStaffRow& row);
    void setKindHidden(const QString& kindId, bool hidden);

    void showScheduleToast(
        const QString& message, std::function<QCoro::Task<void>()> undo = {}, bool error = false);
    void hideScheduleToast();
    // The toast's undo button: hides the toast, then undoes and says how that went.
    QCoro::Task<void> runToastUndo();
    // Reloads the selected day and, in week mode, its week.
    void refreshSchedule();
    // The refresh timer's step: a refresh unless the shown data is loading.
    void refreshTick();

    // A handled key is consumed; others are left to other handlers.
    bool handleScheduleKey(int key, Qt::KeyboardModifiers modifiers, bool textInputHasFocus);

    QCoro::Task<void> openQuickBooking(NewBookingRequest request);
    QCoro::Task<void> openQuickBookingFromWeek(NewBookingRequest request);
    QCoro::Task<void> openShiftDialog(std::optional<ScheduleStaffRow> row = std::nullopt,
        std::optional<ScheduleShift> shift = std::nullopt);
    QCoro::Task<void> openBlockDialog();
    QCoro::Task<void> openBlockRemoval(ScheduleBlock block);
    QCoro::Task<void> copyPreviousWeekShifts();
    // The tab's answer to a saved quick booking: reload, its detail when the server warned, and a
    // toast whose undo cancels it.
    void showQuickBookingSaved(const BookingSaveResult& result);

    // The booking form's answers: saved (with the day it saved), refused because the booking changed
    // meanwhile.
    void onBookingFormSaved(const BookingSaveResult& result, QDate formDay);
    void onBookingFormChanged(const QString& text);

    // The detail panel's answers: a change with a text to show (the panel closes) or without one
    // (it stays); a copy saved on another day.
    void onDetailChanged(const std::optional<QString>& text);
    void showCopiedBooking(QDate day, const BookingSaveResult& result);

    // A finished drag: a copy saved as a new booking, or a move or resize of the booking (with the
    // series scope asked for a series booking); the outcome in the toast, with its undo.
    QCoro::Task<void> applyBookingChange(BookingChange change);

Q_SIGNALS:
    void changed();

private:
    void update(ScheduleTabState next);
    void bindLoads();
    void onDayChanged();
    void onWeekChanged();
    void keepKindsOf(const ScheduleWeek& week);
    void onScheduleDayLoaded(const ScheduleDay& day);
    QCoro::Task<void> alignToServerToday(QDate date);
    QCoro::Task<void> afterDialogText(QCoro::Task<std::optional<QString>> dialog);
    void handleQuickBookingResult(const QuickBookingResult& result, bool fromWeek, const QString& requestDay);
    MinuteRange visibleRange(const ScheduleDay& day) const;
    std::optional<ScheduleDay> loadedDay() const;

    Dependencies m_deps;
    ScheduleTabState m_state;
    bool m_disposed = false;
    QTimer m_refreshTimer;
    QTimer m_toastTimer;
    std::shared_ptr<ScheduleDayLoads::Entry> m_day;
    std::shared_ptr<ScheduleWeekLoads::Entry> m_week;
    QMetaObject::Connection m_dayConnection;
    QMetaObject::Connection m_weekConnection;
};
