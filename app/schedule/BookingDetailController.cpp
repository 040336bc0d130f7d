/*
 * Holds the state behind one booking's panel and announces its changes through changed(). Loads
 * and server actions are coroutines, so each checks after a wait that the controller still exists
 * and is not disposed before it touches a member. A failed action leaves its text in the action
 * error, and one refused as booking_changed also loads the booking again. load() never touches
 * that text, so it stays readable after the reload.
 */
#include "schedule/BookingDetailController.h"

#include "core/errors/ServerErrorCode.h"
#include "l10n/LocalizationScope.h"
#include "l10n/VenueErrorText.h"
#include "schedule/ScheduleDates.h"

#include <QJsonArray>
#include <QPointer>

std::optional<qint64> bookingVersionIn(const ScheduleDay& day, const QString& bookingId)
{
    for (const ScheduleBooking& booking : day.bookings) {
        if (booking.id == bookingId)
            return booking.version;
    }
    return std::nullopt;
}

// Whole weeks keep the weekday. A booking of 3 March seen on 20 March gives 10, 17 and then 24
// March; one still to come gives the day a week after it. A day text that cannot be parsed counts
// as today, which gives today plus 7.
QDate initialCopyTarget(const BookingDetail& detail, QDate today)
{
    QDate target = parseDayText(detail.booking.day).value_or(today).addDays(7);
    while (target < today)
        target = target.addDays(7);
    return target;
}

// The arguments are taken by value, since the coroutine can outlast the caller's own objects.
QCoro::Task<BookingSaveResult> applyProblemFix(ScheduleRpc rpc, QString org, QString venue, ScheduleDay day,
    ScheduleProblem problem, ScheduleProblemFix fix)
{
    QJsonObject patch;
    // Accepting the overload leaves the patch empty and travels in the options alone. An
    // instructor fix without a person sends an explicit null, which differs from leaving the key
    // out.
    if (fix.action == u"move_lanes")
        patch.insert(QStringLiteral("lane_ids"), QJsonArray::fromStringList(fix.laneIds));
    else if (fix.action == u"set_instructor")
        patch.insert(
            QStringLiteral("instructor_id"), fix.personId ? QJsonValue(*fix.personId) : QJsonValue());
    SaveBookingOptions options;
    options.id = problem.bookingId;
    // Falls back to 1 when the day does not hold the booking.
    options.version = bookingVersionIn(day, problem.bookingId).value_or(1);
    options.acceptCapacity = fix.action == u"accept_capacity";
    const BookingSaveResult result = co_await saveBooking(std::move(rpc), org, venue, patch, options);
    co_return result;
}

BookingDetailController::BookingDetailController(
    QString bookingId, ScheduleDay day, Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_bookingId(std::move(bookingId))
    , m_day(std::move(day))
    , m_deps(std::move(dependencies))
{
}

// Several loads may be under way, and only the newest may write: if loads 1 and 2 are pending, the
// answer to 1 finds m_loads at 2 and is dropped, whichever arrives first.
QCoro::Task<void> BookingDetailController::load()
{
    QPointer<BookingDetailController> self(this);
    const quint64 request = ++m_loads;
    const QString id = m_bookingId;
    std::optional<BookingDetail> detail;
    std::exception_ptr failure;
    try {
        detail = co_await fetchBookingDetail(m_deps.rpc(), m_deps.org, m_deps.venue, id);
    } catch (...) {
        // Kept for later, so that success and failure pass the same check below before a member is
        // touched.
        failure = std::current_exception();
    }
    // An answer for a booking the panel no longer shows, or one overtaken, changes nothing.
    if (!self || m_disposed || request != m_loads || id != m_bookingId)
        co_return;
    if (detail) {
        m_detail = std::move(detail);
        m_loadError = nullptr;
    } else {
        // An earlier detail is kept, so after a failed reload both the detail and the error are
        // set.
        m_loadError = failure;
    }
    Q_EMIT changed();
}

// For the same booking the versions in the old and new day are compared, so the old day is copied
// before it is overwritten. A booking that vanishes from the day or appears in it counts as a
// change too, as none differs from any version.
void BookingDetailController::setInputs(const QString& bookingId, const ScheduleDay& day)
{
    const ScheduleDay previous = m_day;
    m_day = day;
    if (bookingId != m_bookingId) {
        m_bookingId = bookingId;
        // What belonged to the former booking is cleared and announced before the load, so the
        // panel does not show it under the new id while it waits.
        m_detail.reset();
        m_loadError = nullptr;
        m_actionError.reset();
        Q_EMIT changed();
        load();
        return;
    }
    // The panel shows the new day at once (its problems' fixes go with the versions it holds); the
    // booking itself is loaded again when its version changed.
    if (bookingVersionIn(previous, bookingId) != bookingVersionIn(day, bookingId))
        load();
    Q_EMIT changed();
}

void BookingDetailController::setFixOutcome(const std::exception_ptr& failure)
{
    if (m_disposed)
        return;
    std::optional<QString> text;
    if (failure)
        text = readVenueErrorText(this, failure);
    // An unchanged text, or none after none, sends no signal.
    if (text == m_actionError)
        return;
    m_actionError = std::move(text);
    Q_EMIT changed();
}

QCoro::Task<void> BookingDetailController::cancel()
{
    if (m_disposed || m_busy || !m_detail)
        co_return;
    QPointer<BookingDetailController> self(this);
    // Held by its own pointer across the waits below, not by a reference into its scope.
    const std::shared_ptr<const VenueLocalizations> textsHeld = sharedVenueLocalizationsOf(this);
    const VenueLocalizations& texts = *textsHeld;
    // Copied because a load during the question may replace m_detail; the cancel then still names
    // the version the user was asked about.
    const ScheduleBooking booking = m_detail->booking;
    QString scope = QStringLiteral("one");
    // A booking of a series needs a chosen scope, a single one a plain yes. Where the callback is
    // not set, the answer stays empty or false and nothing is cancelled.
    if (booking.seriesId) {
        std::optional<QString> chosen;
        // Texts named before the await: GCC 12 releases a text built in an awaited call's
        // arguments twice.
        const QString title = texts.cancelBookingLabel();
        if (m_deps.askSeriesScope)
            chosen = co_await m_deps.askSeriesScope(title);
        if (!self || m_disposed || !chosen)
            co_return;
        scope = *chosen;
    } else {
        bool confirmed = false;
        const QString title = texts.cancelBookingLabel();
        const QString question = texts.cancelTheBooking(booking.starts);
        if (m_deps.confirmCancel)
            confirmed = co_await m_deps.confirmCancel(title, question);
        if (!self || m_disposed || !confirmed)
            co_return;
    }
    m_busy = true;
    m_actionError.reset();
    Q_EMIT changed();
    std::exception_ptr failure;
    try {
        co_await cancelBooking(m_deps.rpc(), m_deps.org, m_deps.venue, booking.id, booking.version, scope);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || m_disposed)
        co_return;
    // Cleared before changed(), so that listeners already see the controller idle.
    m_busy = false;
    if (!failure) {
        Q_EMIT changed();
        if (m_deps.onChanged)
            m_deps.onChanged(texts.bookingCancelled());
        co_return;
    }
    m_actionError = readVenueErrorText(this, failure);
    Q_EMIT changed();
    if (hasServerErrorCode(failure, u"booking_changed"))
        load();
}

// Saves an empty patch, so only the acceptance flag goes along with the id and version. It asks no
// question first, and reports success to onChanged without a text.
QCoro::Task<void> BookingDetailController::acceptCapacity()
{
    if (m_disposed || m_busy || !m_detail)
        co_return;
    QPointer<BookingDetailController> self(this);
    m_busy = true;
    m_actionError.reset();
    Q_EMIT changed();
    SaveBookingOptions options;
    options.id = m_detail->booking.id;
    options.version = m_detail->booking.version;
    options.acceptCapacity = true;
    const QJsonObject emptyBooking;
    std::exception_ptr failure;
    try {
        co_await saveBooking(m_deps.rpc(), m_deps.org, m_deps.venue, emptyBooking, options);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || m_disposed)
        co_return;
    m_busy = false;
    if (!failure) {
        Q_EMIT changed();
        if (m_deps.onChanged)
            m_deps.onChanged(std::nullopt);
        co_return;
    }
    m_actionError = readVenueErrorText(this, failure);
    Q_EMIT changed();
    if (hasServerErrorCode(failure, u"booking_changed"))
        load();
}
