/*
 * Keeps the state of a schedule page (selected day, day or week mode, side panel, note, toast) and
 * turns keys, dialog answers and load results into changes of it. A change is made on a copy of
 * the state and goes through update, which binds the loads again when the day or the mode differs
 * and then signals the page to rebuild. Answers of the watched day and week loads come back
 * through the same path. The coroutines wait for dialogs or server calls, check that the
 * controller still lives, and then reload and show a note or a toast. Undo actions hold copies of
 * what they need, so they don't depend on the controller's life.
 */
#include "schedule/ScheduleTabController.h"

#include "core/errors/ServerErrorCode.h"
#include "l10n/LocalizationScope.h"
#include "l10n/VenueErrorText.h"
#include "schedule/ScheduleDates.h"
#include "schedule/WeekGridGeometry.h"

#include <QPointer>

namespace {

// Minutes of the day: 480 is 08:00 and 1200 is 20:00. They stand in when a day or a week gives no
// range of its own.
constexpr MinuteRange kDefaultVisible { 480, 1200 };

// Moves a moved booking back. A plain function of copies: the toast that offers the undo may go
// while the save runs.
QCoro::Task<void> undoBookingMove(std::function<ScheduleRpc()> rpc, QString org, QString venue,
    BookingChange change, BookingSaveResult saved)
{
    // The id and version come from the answer to the move. The change still carries the version
    // the booking had before it.
    SaveBookingOptions back;
    back.id = saved.id;
    back.version = saved.version;
    QCoro::Task<BookingSaveResult> saving
        = saveBooking(rpc(), std::move(org), std::move(venue), undoMovePatch(change), back);
    // An exception from the save is not caught here: it travels to runToastUndo, which shows it as
    // an error toast.
    const BookingSaveResult restored = co_await std::move(saving);
    Q_UNUSED(restored);
}

} // namespace

ScheduleTabController::ScheduleTabController(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_deps(std::move(dependencies))
    , m_refreshTimer(this)
    , m_toastTimer(this)
{
    // Must come before the selected day is set, because that calls localToday, and calling an
    // empty std::function throws.
    if (!m_deps.localToday)
        m_deps.localToday = todayDate;
    m_state.selectedDay = m_deps.localToday();
    m_refreshTimer.setInterval(kRefreshPeriodMs);
    m_refreshTimer.setObjectName(QStringLiteral("schedule-refresh-timer"));
    connect(&m_refreshTimer, &QTimer::timeout, this, &ScheduleTabController::refreshTick);
    m_toastTimer.setSingleShot(true);
    m_toastTimer.setObjectName(QStringLiteral("schedule-toast-timer"));
    // The toast may already be gone when the timer fires, so an empty one ends here without
    // another rebuild.
    connect(&m_toastTimer, &QTimer::timeout, this, [this] {
        if (m_disposed || !m_state.toast)
            return;
        ScheduleTabState next = m_state;
        next.toast.reset();
        update(std::move(next));
    });
}

ScheduleTabController::~ScheduleTabController()
{
    dispose();
}

void ScheduleTabController::start()
{
    // The constructor neither loads nor ticks; both begin here.
    m_refreshTimer.start();
    bindLoads();
}

void ScheduleTabController::dispose()
{
    // From here on update and the load handlers return at once, and waiting coroutines stop at
    // their next check. Calling this twice does no harm, which matters because the destructor
    // calls it again.
    m_disposed = true;
    m_refreshTimer.stop();
    m_toastTimer.stop();
    disconnect(m_dayConnection);
    disconnect(m_weekConnection);
}

QDate ScheduleTabController::today() const
{
    // The server's day wins once an answer has told it. Until then the local clock decides, and
    // the two can differ around midnight or between time zones.
    return m_state.serverToday.value_or(m_deps.localToday());
}

ScheduleDayKey ScheduleTabController::dayKey() const
{
    return { scheduleDayText(m_state.selectedDay), m_deps.org, m_deps.venue };
}

ScheduleDayKey ScheduleTabController::weekKey() const
{
    // Days of one week share a key: a Wednesday and the Sunday after it both give that week's
    // Monday, so stepping between them keeps the same week load.
    return { scheduleDayText(mondayOf(m_state.selectedDay)), m_deps.org, m_deps.venue };
}

KeyedLoadState<ScheduleDay> ScheduleTabController::dayLoad() const
{
    // Before the first binding there is no entry, and the page is told "loading" rather than
    // "empty".
    return m_day ? m_day->state() : KeyedLoadState<ScheduleDay> { .value = {}, .error = {}, .loading = true };
}

KeyedLoadState<ScheduleWeek> ScheduleTabController::weekLoad() const
{
    // There is no week entry in day mode either, so this also reports loading there.
    return m_week ? m_week->state()
                  : KeyedLoadState<ScheduleWeek> { .value = {}, .error = {}, .loading = true };
}

std::optional<ScheduleDay> ScheduleTabController::loadedDay() const
{
    // The value is handed out without a look at loading or error, so during a refresh this can be
    // the earlier answer.
    return m_day ? m_day->state().value : std::nullopt;
}

MinuteRange ScheduleTabController::visibleRange(const ScheduleDay& day) const
{
    return scheduleDayZorar(day).value_or(kDefaultVisible);
}

void ScheduleTabController::update(ScheduleTabState next)
{
    if (m_disposed)
        return;
    // Compared before the state is replaced, since afterwards the old day and mode are lost. Only
    // these two fields decide which loads are watched.
    const bool keysChanged = next.selectedDay != m_state.selectedDay || next.weekMode != m_state.weekMode;
    // The whole state is replaced, so a caller must copy m_state just before it edits. A copy held
    // across a co_await or another update would write old fields back.
    m_state = std::move(next);
    // Runs after the state is stored, because the load keys are read from it. A load that already
    // has its answer calls update again from inside, so changed can be emitted more than once for
    // one change.
    if (keysChanged)
        bindLoads();
    Q_EMIT changed();
}

// Watches the loads of what the tab shows; an answer for a key it no longer shows changes nothing.
void ScheduleTabController::bindLoads()
{
    if (m_disposed)
        return;
    const ScheduleDayKey day = dayKey();
    // The old connection goes first. Otherwise a late answer for the day just left would still
    // call the handler, and binding the same entry again would call it twice.
    disconnect(m_dayConnection);
    // The day is watched in week mode too: its answer tells the server's today and feeds the
    // dialogs that read loadedDay.
    m_day = m_deps.days->watch(day);
    m_dayConnection
        = connect(m_day.get(), &KeyedLoadEntryBase::changed, this, &ScheduleTabController::onDayChanged);

    disconnect(m_weekConnection);
    // Day mode lets go of the week, so weekLoad and the week's quick booking find no entry there.
    m_week.reset();
    if (m_state.weekMode) {
        m_week = m_deps.weeks->watch(weekKey());
        m_weekConnection = connect(
            m_week.get(), &KeyedLoadEntryBase::changed, this, &ScheduleTabController::onWeekChanged);
        if (const std::optional<ScheduleWeek>& week = m_week->state().value)
            keepKindsOf(*week);
    }
    // A day that another screen loaded already counts as an answer.
    const KeyedLoadState<ScheduleDay>& loaded = m_day->state();
    // An entry that is already filled may send no signal, so its value is handled here by the same
    // test as in onDayChanged.
    if (!loaded.loading && !loaded.error && loaded.value)
        onScheduleDayLoaded(*loaded.value);
}

void ScheduleTabController::onDayChanged()
{
    if (m_disposed)
        return;
    const KeyedLoadState<ScheduleDay>& loaded = m_day->state();
    // A finished answer reaches the page through update. Loading and error states change nothing
    // in m_state, so they need the plain signal.
    if (!loaded.loading && !loaded.error && loaded.value)
        onScheduleDayLoaded(*loaded.value);
    else
        Q_EMIT changed();
}

void ScheduleTabController::onWeekChanged()
{
    if (m_disposed)
        return;
    // The kinds are taken only when the load has settled. If they differ, keepKindsOf signals
    // through update and the line below signals once more.
    if (const std::optional<ScheduleWeek>& week = m_week->state().value; week && !m_week->state().loading)
        keepKindsOf(*week);
    Q_EMIT changed();
}

// A week's kinds stay for the toolbar while the next week or day loads.
void ScheduleTabController::keepKindsOf(const ScheduleWeek& week)
{
    // Without this test each refresh of the week would cause an extra update with the same kinds.
    if (week.kinds == m_state.lastKinds)
        return;
    ScheduleTabState next = m_state;
    next.lastKinds = week.kinds;
    update(std::move(next));
}

void ScheduleTabController::onScheduleDayLoaded(const ScheduleDay& day)
{
    ScheduleTabState next = m_state;
    next.lastKinds = day.kinds;
    const std::optional<QDate> date = parseDayText(day.day);
    bool align = false;
    // An answer marked as today fixes the server's date. Otherwise the first answer may start a
    // search, unless the user has already picked a day. Example: the local clock says Monday, the
    // server is at Tuesday, Monday comes back unmarked, and Tuesday is asked next.
    if (day.today && date)
        next.serverToday = *date;
    else if (!m_state.firstDayAnswerSeen && date && !m_state.dayChosenByUser)
        align = true;
    // Set on the first answer whatever it says, so the search starts at most once.
    next.firstDayAnswerSeen = true;
    // Stored before the search starts, because the search copies m_state and may select a day,
    // which leads back into this method.
    update(std::move(next));
    if (align)
        alignToServerToday(*date);
}

// The server's today may differ from the local one by a day: the day after, then the day before,
// is asked whether it is today.
QCoro::Task<void> ScheduleTabController::alignToServerToday(QDate date)
{
    // The guard lives in the coroutine's frame, so it can still be asked after the controller is
    // destroyed.
    QPointer<ScheduleTabController> self(this);
    for (const int offset : { 1, -1 }) {
        const QDate probe = date.addDays(offset);
        const ScheduleDayKey key { scheduleDayText(probe), m_deps.org, m_deps.venue };
        std::optional<ScheduleDay> answer;
        // A failed request counts as no answer, and the loop goes on to the other day. If neither
        // day is marked, serverToday stays unset and the local date remains in use.
        try {
            answer = co_await m_deps.days->fetch(key);
        } catch (...) {
        }
        // The pointer is tested first: m_disposed is a member and must not be read once the object
        // is gone. The other coroutines here use the same order after their waits.
        if (!self || m_disposed)
            co_return;
        if (!answer || !answer->today)
            continue;
        ScheduleTabState next = m_state;
        next.serverToday = probe;
        update(std::move(next));
        // The user may have picked a day during the wait. The server's date is still kept then,
        // but the selection stays. Passing false leaves the search from counting as the user's
        // choice.
        if (!m_state.dayChosenByUser)
            selectScheduleDay(probe, false);
        co_return;
    }
}

void ScheduleTabController::refreshTick()
{
    if (m_disposed)
        return;
    // A tick is skipped while the shown load is still running; the next one tries again.
    const bool loading
        = m_state.weekMode ? m_deps.weeks->isLoading(weekKey()) : m_deps.days->isLoading(dayKey());
    if (!loading)
        refreshSchedule();
}

void ScheduleTabController::refreshSchedule()
{
    if (m_disposed)
        return;
    m_deps.days->invalidate(dayKey());
    // Both keys are invalidated in week mode because the day stays bound behind the week.
    if (m_state.weekMode)
        m_deps.weeks->invalidate(weekKey());
}

void ScheduleTabController::selectScheduleDay(QDate day, bool chosenByUser)
{
    ScheduleTabState next = m_state;
    if (chosenByUser)
        next.dayChosenByUser = true;
    next.selectedDay = day;
    // The open panel, the form's contents and the note belong to the day being left. This happens
    // even if the same day is selected again, although nothing is bound anew then.
    next.sidePanel = ScheduleSidePanel::none;
    next.detailBooking.reset();
    next.formBooking.reset();
    next.formPrefill.reset();
    next.note.reset();
    update(std::move(next));
}

void ScheduleTabController::setScheduleWeekMode(bool on)
{
    // Asking for the current mode does nothing, so pressing D in the day view leaves an open panel
    // alone.
    if (m_state.weekMode == on)
        return;
    ScheduleTabState next = m_state;
    next.weekMode = on;
    next.sidePanel = ScheduleSidePanel::none;
    next.detailBooking.reset();
    next.formBooking.reset();
    next.formPrefill.reset();
    update(std::move(next));
}

void ScheduleTabController::openBookingDetail(const QString& bookingId)
{
    ScheduleTabState next = m_state;
    next.sidePanel = ScheduleSidePanel::detail;
    next.detailBooking = bookingId;
    next.formBooking.reset();
    next.note.reset();
    update(std::move(next));
}

void ScheduleTabController::openBookingForm(std::optional<BookingDetail> booking)
{
    ScheduleTabState next = m_state;
    next.sidePanel = ScheduleSidePanel::form;
    next.formPrefill.reset();
    // Read before booking is moved from below. The id is kept beside the form so that
    // onBookingFormChanged can go back to the detail; a new booking has none.
    next.detailBooking = booking ? std::optional(booking->booking.id) : std::nullopt;
    next.formBooking = std::move(booking);
    next.note.reset();
    update(std::move(next));
}

void ScheduleTabController::openProblemsPanel()
{
    ScheduleTabState next = m_state;
    next.sidePanel = ScheduleSidePanel::problems;
    next.detailBooking.reset();
    next.note.reset();
    update(std::move(next));
}

void ScheduleTabController::closeSidePanel()
{
    ScheduleTabState next = m_state;
    next.sidePanel = ScheduleSidePanel::none;
    next.detailBooking.reset();
    next.formBooking.reset();
    next.formPrefill.reset();
    update(std::move(next));
}

void ScheduleTabController::closeBookingForm()
{
    // Leaving the form of an existing booking returns to its detail, while a form for a new
    // booking simply closes.
    if (m_state.sidePanel == ScheduleSidePanel::form && m_state.formBooking) {
        const QString id = m_state.formBooking->booking.id;
        ScheduleTabState next = m_state;
        next.sidePanel = ScheduleSidePanel::detail;
        next.detailBooking = id;
        next.formBooking.reset();
        next.formPrefill.reset();
        update(std::move(next));
        return;
    }
    closeSidePanel();
}

void ScheduleTabController::setScheduleNote(const QString& text, bool error)
{
    ScheduleTabState next = m_state;
    next.note = ScheduleNote { text, error };
    update(std::move(next));
}

void ScheduleTabController::selectDayFromWeek(const QString& dayText, std::optional<QString> bookingId)
{
    // A text that is no date is ignored, and the week stays as it was.
    const std::optional<QDate> date = parseDayText(dayText);
    if (!date)
        return;
    ScheduleTabState next = m_state;
    // Mode and day change in one update, so the loads are bound once and the page never shows the
    // old day in between.
    next.weekMode = false;
    next.selectedDay = *date;
    next.formBooking.reset();
    next.formPrefill.reset();
    next.note.reset();
    // Must be decided before bookingId is moved from on the next line.
    next.sidePanel = bookingId ? ScheduleSidePanel::detail : ScheduleSidePanel::none;
    next.detailBooking = std::move(bookingId);
    update(std::move(next));
}

void ScheduleTabController::toggleHighlightedPerson(const ScheduleStaffRow& row)
{
    const QString key = schedulePersonKey(row);
    ScheduleTabState next = m_state;
    // A second call for the same person clears the highlight; another person replaces it, so at
    // most one is highlighted.
    if (next.highlightedPerson == key)
        next.highlightedPerson.reset();
    else
        next.highlightedPerson = key;
    update(std::move(next));
}

void ScheduleTabController::setKindHidden(const QString& kindId, bool hidden)
{
    ScheduleTabState next = m_state;
    if (hidden)
        next.hiddenKinds.insert(kindId);
    else
        next.hiddenKinds.remove(kindId);
    update(std::move(next));
}

void ScheduleTabController::showScheduleToast(
    const QString& message, std::function<QCoro::Task<void>()> undo, bool error)
{
    if (m_disposed)
        return;
    // The earlier toast's timer must not clear the new one, which gets its full time from the
    // start call below. The earlier toast's undo is lost with it.
    m_toastTimer.stop();
    ScheduleTabState next = m_state;
    next.toast = ScheduleToast { message, error, std::move(undo) };
    update(std::move(next));
    m_toastTimer.start(error ? kErrorToastMs : kToastMs);
}

void ScheduleTabController::hideScheduleToast()
{
    m_toastTimer.stop();
    if (!m_state.toast)
        return;
    ScheduleTabState next = m_state;
    next.toast.reset();
    update(std::move(next));
}

QCoro::Task<void> ScheduleTabController::runToastUndo()
{
    if (m_disposed || !m_state.toast || !m_state.toast->undo)
        co_return;
    // Copied out of the state because hiding the toast destroys the stored function, which must
    // outlive the wait.
    const std::function<QCoro::Task<void>()> undo = m_state.toast->undo;
    // Hidden before the undo runs, so a second press finds no toast and can't run it twice.
    hideScheduleToast();
    QPointer<ScheduleTabController> self(this);
    std::exception_ptr failure;
    try {
        co_await undo();
    } catch (...) {
        // Kept for later, so that the check below comes before the controller is used to build the
        // message.
        failure = std::current_exception();
    }
    if (!self || m_disposed)
        co_return;
    if (!failure) {
        refreshSchedule();
        showScheduleToast(venueLocalizationsOf(this).undone());
        co_return;
    }
    showScheduleToast(readVenueErrorText(this, failure), {}, true);
    // The booking differs from what the page shows, so a reload brings in its present state.
    if (hasServerErrorCode(failure, u"booking_changed"))
        refreshSchedule();
}

bool ScheduleTabController::handleScheduleKey(
    int key, Qt::KeyboardModifiers modifiers, bool textInputHasFocus)
{
    // The result says whether the key was used; false lets the caller pass it on.
    if (m_disposed || textInputHasFocus)
        return false;
    // Ctrl+C and similar shortcuts are left alone, as plain C opens a form. Shift is not in the
    // list, so Shift+D works like D.
    if (modifiers & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier))
        return false;
    // Seven days keep the weekday while moving to the next or previous week.
    const int step = m_state.weekMode ? 7 : 1;
    switch (key) {
    case Qt::Key_Left:
        selectScheduleDay(m_state.selectedDay.addDays(-step));
        return true;
    case Qt::Key_Right:
        selectScheduleDay(m_state.selectedDay.addDays(step));
        return true;
    case Qt::Key_D:
        setScheduleWeekMode(false);
        return true;
    case Qt::Key_W:
        setScheduleWeekMode(true);
        return true;
    case Qt::Key_T:
        selectScheduleDay(today());
        return true;
    case Qt::Key_C:
        if (!m_state.weekMode)
            openBookingForm();
        // In week mode C counts as used although it opens nothing.
        return true;
    case Qt::Key_Escape:
        // One press closes one thing: the toast first, then the side panel. With neither open the
        // key is passed on.
        if (m_state.toast) {
            hideScheduleToast();
            return true;
        }
        if (m_state.sidePanel != ScheduleSidePanel::none) {
            closeSidePanel();
            return true;
        }
        return false;
    default:
        return false;
    }
}

void ScheduleTabController::showQuickBookingSaved(const BookingSaveResult& result)
{
    refreshSchedule();
    ScheduleTabState next = m_state;
    // A booking saved with warnings opens its detail; without warnings the panel closes.
    if (result.warnings.isEmpty()) {
        next.sidePanel = ScheduleSidePanel::none;
        next.detailBooking.reset();
    } else {
        next.sidePanel = ScheduleSidePanel::detail;
        next.detailBooking = result.id;
    }
    next.formBooking.reset();
    next.formPrefill.reset();
    update(std::move(next));
    // Copies, not this: the undo may still be running when the controller is gone. It cancels the
    // booking with the version that this save returned.
    const std::function<ScheduleRpc()> rpc = m_deps.rpc;
    const QString org = m_deps.org;
    const QString venue = m_deps.venue;
    showScheduleToast(venueLocalizationsOf(this).bookingSaved(),
        [rpc, org, venue, result] { return cancelBooking(rpc(), org, venue, result.id, result.version); });
}

void ScheduleTabController::handleQuickBookingResult(
    const QuickBookingResult& result, bool fromWeek, const QString& requestDay)
{
    if (const auto* saved = std::get_if<BookingSaveResult>(&result)) {
        // From the week the user stays in the week: the grid reloads and the toast appears, but no
        // detail opens even if there are warnings.
        if (fromWeek) {
            refreshSchedule();
            const std::function<ScheduleRpc()> rpc = m_deps.rpc;
            const QString org = m_deps.org;
            const QString venue = m_deps.venue;
            const BookingSaveResult copy = *saved;
            showScheduleToast(venueLocalizationsOf(this).bookingSaved(),
                [rpc, org, venue, copy] { return cancelBooking(rpc(), org, venue, copy.id, copy.version); });
            return;
        }
        showQuickBookingSaved(*saved);
        return;
    }
    const auto* prefill = std::get_if<BookingFormPrefill>(&result);
    // Neither a saved booking nor a prefill: the dialog left nothing to do.
    if (!prefill)
        return;
    ScheduleTabState next = m_state;
    // The form is shown with the day view, so the page leaves the week for the requested day. If
    // that text is no date, the selected day stays.
    if (fromWeek) {
        next.weekMode = false;
        if (const std::optional<QDate> day = parseDayText(requestDay))
            next.selectedDay = *day;
    }
    next.sidePanel = ScheduleSidePanel::form;
    next.formBooking.reset();
    next.detailBooking.reset();
    next.formPrefill = *prefill;
    next.note.reset();
    update(std::move(next));
}

QCoro::Task<void> ScheduleTabController::openQuickBooking(NewBookingRequest request)
{
    const std::optional<ScheduleDay> day = loadedDay();
    if (m_disposed || !day || !m_deps.dialogs.quickBooking)
        co_return;
    QPointer<ScheduleTabController> self(this);
    // Taken before the wait, from the same day that is handed to the dialog, so a refresh
    // meanwhile can't make the two disagree.
    const int latestEnd = visibleRange(*day).end;
    const QuickBookingResult result = co_await m_deps.dialogs.quickBooking(*day, request, latestEnd);
    if (!self || m_disposed)
        co_return;
    handleQuickBookingResult(result, false, request.day);
}

QCoro::Task<void> ScheduleTabController::openQuickBookingFromWeek(NewBookingRequest request)
{
    if (m_disposed || !m_week || !m_week->state().value || !m_deps.dialogs.quickBooking)
        co_return;
    // A copy, because weekDay points into it and the load may replace its value during the wait.
    const ScheduleWeek week = *m_week->state().value;
    const ScheduleWeekDay* weekDay = week.findDay(request.day);
    if (!weekDay)
        co_return;
    const ScheduleDay day = scheduleDayFromWeek(week, *weekDay);
    // The range the week grid shows: its bookings, blocks and shifts count as well as the hours.
    const std::optional<MinuteRange> range = scheduleWeekZorar(week);
    QPointer<ScheduleTabController> self(this);
    const int latestEnd = range ? range->end : kDefaultVisible.end;
    const QuickBookingResult result = co_await m_deps.dialogs.quickBooking(day, request, latestEnd);
    if (!self || m_disposed)
        co_return;
    handleQuickBookingResult(result, true, request.day);
}

QCoro::Task<void> ScheduleTabController::afterDialogText(QCoro::Task<std::optional<QString>> dialog)
{
    QPointer<ScheduleTabController> self(this);
    const std::optional<QString> text = co_await std::move(dialog);
    // No text means there is nothing to report, so neither a reload nor a note follows.
    if (!self || m_disposed || !text)
        co_return;
    refreshSchedule();
    setScheduleNote(*text);
}

QCoro::Task<void> ScheduleTabController::openShiftDialog(
    std::optional<ScheduleStaffRow> row, std::optional<ScheduleShift> shift)
{
    if (m_disposed || !m_deps.dialogs.shift)
        co_return;
    // A shift tapped in the grid opens only for those who may change shifts.
    if (row && m_deps.rank < 2)
        co_return;
    // The dialog opens even without a loaded day; an empty day then supplies the defaults. The
    // block dialog, in contrast, needs a loaded one.
    const ScheduleDay day = loadedDay().value_or(ScheduleDay {});
    QDate shiftDay = m_state.selectedDay;
    // A new shift can't start out on a past day, so it moves to today. An existing shift keeps its
    // day.
    if (!shift && isPastDay(shiftDay))
        shiftDay = today();
    ShiftDialogRequest request {
        .day = shiftDay,
        .firstDay = today(),
        .rank = m_deps.rank,
        .slotMin = day.slotMin,
        .opens = day.opens,
        .closes = day.closes,
        .visible = visibleRange(day),
        .row = std::move(row),
        .shift = std::move(shift),
    };
    co_await afterDialogText(m_deps.dialogs.shift(std::move(request)));
}

QCoro::Task<void> ScheduleTabController::openBlockDialog()
{
    const std::optional<ScheduleDay> day = loadedDay();
    if (m_disposed || !day || !m_deps.dialogs.block)
        co_return;
    co_await afterDialogText(m_deps.dialogs.block(*day, visibleRange(*day)));
}

QCoro::Task<void> ScheduleTabController::openBlockRemoval(ScheduleBlock block)
{
    if (m_disposed || m_deps.rank < 2 || !m_deps.dialogs.blockRemoval)
        co_return;
    co_await afterDialogText(m_deps.dialogs.blockRemoval(std::move(block)));
}

QCoro::Task<void> ScheduleTabController::copyPreviousWeekShifts()
{
    if (m_disposed || m_deps.rank < 3 || !m_deps.dialogs.confirmCopyWeek)
        co_return;
    // Both weeks are fixed before the question is asked, so selecting another day meanwhile
    // doesn't change what is copied. With a Thursday selected, the target is that week's Monday
    // and the source the Monday seven days earlier.
    const QDate target = mondayOf(m_state.selectedDay);
    const QDate source = target.addDays(-7);
    QPointer<ScheduleTabController> self(this);
    const bool confirmed = co_await m_deps.dialogs.confirmCopyWeek();
    if (!self || m_disposed || !confirmed)
        co_return;
    std::exception_ptr failure;
    ShiftWeekCopy copied;
    try {
        copied = co_await copyShiftWeek(
            m_deps.rpc(), m_deps.org, m_deps.venue, scheduleDayText(source), scheduleDayText(target));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || m_disposed)
        co_return;
    if (failure) {
        showScheduleToast(readVenueErrorText(this, failure), {}, true);
        co_return;
    }
    refreshSchedule();
    showScheduleToast(venueLocalizationsOf(this).copiedSkipped(copied.copied, copied.skipped));
}

void ScheduleTabController::onBookingFormSaved(const BookingSaveResult& result, QDate formDay)
{
    if (m_disposed)
        return;
    const bool dayChanged = scheduleDayText(formDay) != scheduleDayText(m_state.selectedDay);
    // When the form's day is another one, the update below selects it and binds its load instead.
    if (!dayChanged)
        refreshSchedule();
    const VenueLocalizations& texts = venueLocalizationsOf(this);
    // Up to two remarks follow the saved text. With 2 skipped days and 1 day to check, the note
    // has three parts joined by ". ": saved, 2 skipped, 1 to check.
    QStringList parts;
    if (!result.skipped.isEmpty())
        parts.append(texts.seriesCreatedDaysSkippedLaneTaken(result.skipped.size()));
    if (!result.seriesProblemDays.isEmpty())
        parts.append(texts.seriesDaysToCheck(result.seriesProblemDays.size()));
    QString note = texts.bookingSaved();
    if (!parts.isEmpty())
        note += QStringLiteral(". ") + parts.join(QStringLiteral(". "));

    ScheduleTabState next = m_state;
    if (dayChanged) {
        next.dayChosenByUser = true;
        next.selectedDay = formDay;
    }
    next.formPrefill.reset();
    // Days to check turn the note into an error; skipped days alone don't.
    next.note = ScheduleNote { note, !result.seriesProblemDays.isEmpty() };
    next.formBooking.reset();
    if (result.warnings.isEmpty()) {
        next.sidePanel = ScheduleSidePanel::none;
        next.detailBooking.reset();
    } else {
        next.sidePanel = ScheduleSidePanel::detail;
        next.detailBooking = result.id;
    }
    update(std::move(next));
}

void ScheduleTabController::onBookingFormChanged(const QString& text)
{
    if (m_disposed)
        return;
    refreshSchedule();
    ScheduleTabState next = m_state;
    next.note = ScheduleNote { text, true };
    // openBookingForm left the id here for an existing booking, so its detail comes back. For a
    // new booking the panel closes.
    next.sidePanel = next.detailBooking ? ScheduleSidePanel::detail : ScheduleSidePanel::none;
    next.formBooking.reset();
    update(std::move(next));
}

void ScheduleTabController::onDetailChanged(const std::optional<QString>& text)
{
    if (m_disposed)
        return;
    refreshSchedule();
    ScheduleTabState next = m_state;
    // With a text the booking is done with: the panel closes and the text becomes the note.
    // Without one the panel stays and an older note is cleared.
    if (text) {
        next.note = ScheduleNote { *text, false };
        next.sidePanel = ScheduleSidePanel::none;
        next.detailBooking.reset();
    } else {
        next.note.reset();
    }
    update(std::move(next));
}

void ScheduleTabController::showCopiedBooking(QDate day, const BookingSaveResult& result)
{
    if (m_disposed)
        return;
    // The order matters: selecting a day closes the panel and clears the detail, so the copy's
    // detail must be opened afterwards.
    selectScheduleDay(day);
    openBookingDetail(result.id);
    const std::function<ScheduleRpc()> rpc = m_deps.rpc;
    const QString org = m_deps.org;
    const QString venue = m_deps.venue;
    showScheduleToast(venueLocalizationsOf(this).copiedTo(day.toString(QStringLiteral("dd.MM.yyyy"))),
        [rpc, org, venue, result] { return cancelBooking(rpc(), org, venue, result.id, result.version); });
}

QCoro::Task<void> ScheduleTabController::applyBookingChange(BookingChange change)
{
    if (m_disposed)
        co_return;
    QPointer<ScheduleTabController> self(this);
    const std::function<ScheduleRpc()> rpc = m_deps.rpc;
    const QString org = m_deps.org;
    const QString venue = m_deps.venue;
    // Held by its own pointer across the waits below, not by a reference into its scope.
    const std::shared_ptr<const VenueLocalizations> textsHeld = sharedVenueLocalizationsOf(this);
    const VenueLocalizations& texts = *textsHeld;
    std::exception_ptr failure;
    try {
        if (change.copy) {
            const BookingDetail detail = co_await fetchBookingDetail(rpc(), org, venue, change.booking.id);
            const QJsonObject payload = bookingPayloadFrom(detail, change.day,
                minutesToTimeText(change.startMinute), minutesToTimeText(change.endMinute), change.laneIds);
            // Works on local copies only, so a save already under way goes on even if the page
            // closes. The check comes after it, before members are used.
            const BookingSaveResult saved = co_await saveBooking(rpc(), org, venue, payload);
            if (!self || m_disposed)
                co_return;
            refreshSchedule();
            showScheduleToast(texts.bookingCopied(), [rpc, org, venue, saved] {
                return cancelBooking(rpc(), org, venue, saved.id, saved.version);
            });
            co_return;
        }
        // A version below 1 can't be used for saving, so the booking is fetched first. Replacing
        // it inside change gives both the save and the undo the fetched values.
        if (change.booking.version < 1) {
            const BookingDetail detail = co_await fetchBookingDetail(rpc(), org, venue, change.booking.id);
            if (!self || m_disposed)
                co_return;
            change.booking = detail.booking;
            change.copy = false;
        }
        // A booking outside a series is saved with this scope and no question.
        QString scope = QStringLiteral("one");
        if (change.booking.seriesId) {
            std::optional<QString> chosen;
            // Named before the await: GCC 12 releases a text built in an awaited call's arguments
            // twice.
            const QString title = texts.bookingMoved();
            if (m_deps.dialogs.seriesScope)
                chosen = co_await m_deps.dialogs.seriesScope(title);
            // Closing the question drops the move without a message, and so does having no such
            // dialog.
            if (!self || m_disposed || !chosen)
                co_return;
            scope = *chosen;
        }
        SaveBookingOptions options;
        options.id = change.booking.id;
        options.version = change.booking.version;
        options.scope = scope;
        const BookingSaveResult saved
            = co_await saveBooking(rpc(), org, venue, bookingChangePatch(change), options);
        if (!self || m_disposed)
            co_return;
        refreshSchedule();
        // Warnings come first: a booking that was only lengthened but has 2 warnings shows the
        // text about resolving, not the one about its length.
        const QString message = !saved.warnings.isEmpty() ? texts.bookingMovedToResolve(saved.warnings.size())
            : isEndOnlyChange(change)                     ? texts.bookingLengthChanged()
                                                          : texts.bookingMoved();
        std::function<QCoro::Task<void>()> undo;
        // undoBookingMove saves a single booking and sets no scope, so a move of the following
        // bookings is offered without an undo.
        if (scope != u"following") {
            undo = [rpc, org, venue, change, saved] {
                return undoBookingMove(rpc, org, venue, change, saved);
            };
        }
        showScheduleToast(message, undo);
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    // Reached only after an exception, since every path through the try block returns by itself.
    if (!self || m_disposed)
        co_return;
    showScheduleToast(readVenueErrorText(this, failure), {}, true);
    if (hasServerErrorCode(failure, u"booking_changed"))
        refreshSchedule();
}
