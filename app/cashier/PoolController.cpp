/*
 * Keeps the pool's view state fresh from the server and hands it to the view. Timers and direct
 * calls start coroutines that fetch visits, money and chain status; each puts its result into
 * m_state through update(), which swaps in a changed copy and emits stateChanged(). Pool loads run
 * one at a time: loadPool() loops over readPoolOnce() for as long as m_reloadAsked was set
 * meanwhile. After each wait a coroutine checks that the controller still exists before it touches
 * a member. The grouped lists are computed from the state on each call, not stored.
 */
#include "cashier/PoolController.h"

#include "book/BookCalls.h"
#include "core/async/DetachedTask.h"
#include "core/async/NextEmission.h"
#include "core/json/JsonReaders.h"
#include "core/json/OffThreadDecode.h"
#include "core/records/RecordReading.h"
#include "core/rpc/RpcClient.h"
#include "core/scope/AppScope.h"
#include "kit/format/DateTimeFormat.h"
#include "kit/format/SearchMatch.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace {

// Up to this many visits are read where the answer arrives; more are read on the thread pool.
constexpr qsizetype kVisitsReadOnScreenThread = 300;

} // namespace

std::shared_ptr<PoolController> PoolController::create(QObject* screen, Inputs inputs)
{
    // The constructor is private, so std::make_shared could not reach it.
    return std::shared_ptr<PoolController>(new PoolController(screen, std::move(inputs)));
}

PoolController::PoolController(QObject* screen, Inputs inputs)
    : m_screen(screen)
    , m_inputs(std::move(inputs))
{
    if (!m_inputs.clock)
        m_inputs.clock = [] { return QDateTime::currentDateTime(); };
    if (!m_inputs.tickers)
        m_inputs.tickers = makeQtTicker;
    // The tickers hold a weak reference: a tick after the holder is gone does nothing.
    const auto onTick = [this](void (PoolController::*step)()) {
        return [guard = QPointer<PoolController>(this), step] {
            if (guard)
                (guard->*step)();
        };
    };
    // The tickers are only made here; start() sets them going. The factory must return a real
    // ticker for each, as start() and dispose() use them without a check.
    m_poolTimer = m_inputs.tickers(m_inputs.poolPeriod, onTick(&PoolController::tickPool));
    m_ownerTimer = m_inputs.tickers(m_inputs.ownerPeriod, onTick(&PoolController::reloadOwner));
    m_figuresTimer = m_inputs.tickers(m_inputs.figuresPeriod, onTick(&PoolController::startFigures));
}

void PoolController::reloadOwner()
{
    if (!m_disposed && m_inputs.ownerReload)
        m_inputs.ownerReload();
}

PoolController::~PoolController()
{
    dispose();
}

void PoolController::start()
{
    // The first loads are asked for directly, so the view need not wait a whole period for them.
    // In labels-only mode the figures are neither loaded nor timed.
    startPoolLoad();
    m_poolTimer->start();
    m_ownerTimer->start();
    if (!m_inputs.labelsOnly) {
        startFigures();
        m_figuresTimer->start();
    }
}

void PoolController::dispose()
{
    // Nothing sets this back. Coroutines already running are not cancelled: they go on to their
    // next check, and update() drops what they bring.
    m_disposed = true;
    m_poolTimer->stop();
    m_ownerTimer->stop();
    m_figuresTimer->stop();
}

// The change works on a copy, so m_state stays whole if it throws. Listeners run inside the emit
// and already see the new state.
template<typename Change> void PoolController::update(Change change)
{
    if (m_disposed)
        return;
    PoolViewState next = m_state;
    change(next);
    m_state = std::move(next);
    Q_EMIT stateChanged();
}

void PoolController::startPoolLoad()
{
    if (!m_disposed)
        runDetached(loadPool(), u"venue_pool.load"_s);
}

void PoolController::tickPool()
{
    // The periodic load is dropped while one runs; the next tick supplies it.
    if (!m_disposed && !m_state.poolLoading)
        startPoolLoad();
}

void PoolController::startFigures()
{
    if (m_disposed)
        return;
    runDetached(loadDayMoney(), u"venue_pool.money"_s);
    runDetached(loadPoolChainStatus(), u"venue_pool.chain"_s);
}

QString PoolController::todayKey() const
{
    return formatDayKey(m_inputs.clock().date());
}

// Example: a bill is written while load A runs. The call made after it sets m_reloadAsked and
// waits; when A ends the loop runs load B, and only then does the signal let the caller go on.
// Several calls during A share the one load B.
QCoro::Task<void> PoolController::loadPool()
{
    const QPointer<PoolController> alive(this);
    if (m_disposed)
        co_return;
    if (m_state.poolLoading) {
        // The running load may have read the pool before what asked for this one changed it. The
        // wait also ends when this goes first.
        m_reloadAsked = true;
        co_await nextEmission(this, &PoolController::poolLoadsSettled);
        co_return;
    }
    update([](PoolViewState& s) { s.poolLoading = true; });
    do {
        // Cleared before the read, not after it, so that a request arriving during the read still
        // brings another round.
        m_reloadAsked = false;
        co_await readPoolOnce();
        if (!alive)
            co_return;
    } while (m_reloadAsked && !m_disposed);
    // The flag falls before the signal, so a waiter that asks for a load on waking starts a new
    // one instead of waiting again. The signal is also sent after dispose(), which ends the loop,
    // so that waiters do not hang.
    update([](PoolViewState& s) { s.poolLoading = false; });
    Q_EMIT poolLoadsSettled();
}

QCoro::Task<void> PoolController::readPoolOnce()
{
    const QPointer<PoolController> alive(this);
    // The shown day can change during the wait below; this copy tells which day the answer was
    // asked for.
    const std::optional<QString> requestedDay = m_state.shownDay;
    try {
        if (!m_inputs.labelsOnly) {
            const QJsonObject parameters { { u"p_org"_s, m_inputs.orgId }, { u"p_venue"_s, m_inputs.venueId },
                { u"p_include_left"_s, true } };
            const QJsonValue reply
                = co_await callOrgRpc(m_screen.data(), m_inputs.orgId, u"lodan_venue_pool"_s, parameters);
            if (!alive || m_disposed)
                co_return;
            // A missing or null list counts as no visits. Any other value that is not an array is
            // an error, caught below and shown as loadError.
            const QJsonValue visits = jsonMapOrEmpty(reply).value(u"visits");
            if (!visits.isUndefined() && !visits.isNull() && !visits.isArray())
                throw FieldDecodeError(u"visits"_s);
            const QJsonArray answered = visits.toArray();
            // The same visits as shown: nothing changes on screen.
            if (!m_state.loadError && m_state.visits && m_lastVisits == answered)
                co_return;
            // Remembered before the records are read. If reading them fails, loadError is set, and
            // that makes the next load read the same answer again instead of skipping it.
            m_lastVisits = answered;
            QList<VenuePoolVisit> read;
            if (answered.size() < kVisitsReadOnScreenThread) {
                read = readRecordList(visits, readPoolVisit);
            } else {
                // A big day's visits take several milliseconds to read: not on the screen's thread,
                // which then only shows them.
                std::function<QList<VenuePoolVisit>()> reading
                    = [visits] { return readRecordList(visits, readPoolVisit); };
                read = co_await runOffThread(std::move(reading));
                if (!alive || m_disposed)
                    co_return;
            }
            update([&](PoolViewState& s) {
                s.visits = std::move(read);
                s.loadError = nullptr;
            });
        } else {
            QJsonObject parameters { { u"p_org"_s, m_inputs.orgId }, { u"p_venue"_s, m_inputs.venueId } };
            // Before the first answer no day is known; the server then picks one.
            if (requestedDay)
                parameters.insert(u"p_day"_s, *requestedDay);
            const QJsonValue reply = co_await callOrgRpc(
                m_screen.data(), m_inputs.orgId, u"lodan_venue_labels_visits"_s, parameters);
            if (!alive || m_disposed)
                co_return;
            const VenueDayLabels day = readDayLabels(reply);
            // A day switch while this load ran asked for another day: this answer is not shown, the
            // switch's own load follows.
            if (m_state.shownDay != requestedDay) {
                // Makes the loop in loadPool() read once more, this time with the day now shown.
                m_reloadAsked = true;
                co_return;
            }
            // The answer says which day it holds, also when the server chose another than asked.
            LabelsOnlyPool pool = poolVisitFromLabels(day);
            update([&](PoolViewState& s) {
                s.labelsByVisit = std::move(pool.labelsByVisit);
                s.visits = std::move(pool.visits);
                s.shownDay = day.day;
                // Only the first answer sets this. It was asked for without a day, so it holds the
                // server's own choice, to which resetLabelsDay() returns.
                if (!s.today)
                    s.today = day.day;
                s.loadError = nullptr;
            });
        }
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        if (!alive || m_disposed)
            co_return;
        // A failure for a day no longer shown is not reported; the new day is read instead.
        // Otherwise the visits already on screen stay beside the error.
        if (m_inputs.labelsOnly && m_state.shownDay != requestedDay)
            m_reloadAsked = true;
        else
            update([&](PoolViewState& s) { s.loadError = failure; });
    }
}

// A call while one runs returns at once: it neither waits nor asks for a repeat, unlike
// loadPool().
QCoro::Task<void> PoolController::loadDayMoney()
{
    const QPointer<PoolController> alive(this);
    if (m_state.moneyLoading)
        co_return;
    update([](PoolViewState& s) { s.moneyLoading = true; });
    const QDate today = m_inputs.clock().date();
    std::optional<VenueReportZorar> money;
    try {
        AppScope& scope = AppScope::of(m_screen.data());
        const VenueReportZorar report
            = co_await fetchReportZorar(scope, m_inputs.orgId, m_inputs.venueId, today, today);
        money = report;
    } catch (...) {
        // A failed load leaves no figure rather than the previous one.
        money.reset();
    }
    if (!alive)
        co_return;
    update([&](PoolViewState& s) {
        s.dayMoney = money;
        s.moneyLoading = false;
    });
}

QCoro::Task<void> PoolController::loadPoolChainStatus()
{
    const QPointer<PoolController> alive(this);
    std::optional<VenueChainStatus> status;
    try {
        AppScope& scope = AppScope::of(m_screen.data());
        const std::optional<VenueChainStatus> fetched
            = co_await fetchChainStatus(scope, m_inputs.orgId, m_inputs.venueId);
        status = fetched;
    } catch (...) {
        // A failure shows as no status, the same as an answer without one.
        status.reset();
    }
    if (!alive)
        co_return;
    update([&](PoolViewState& s) { s.chainStatus = status; });
}

// Waits for the pool only; the money arrives on its own and may come later.
QCoro::Task<void> PoolController::refreshPoolFigures()
{
    runDetached(loadDayMoney(), u"venue_pool.money"_s);
    co_await loadPool();
}

// Negative days go back: -1 from the first of a month gives the last day of the month before. Does
// nothing until an answer has named the shown day. The visits and the selection belong to the old
// day, so both are cleared before the new load; if a load is running, this one follows it.
void PoolController::stepLabelsDay(int days)
{
    if (!m_state.shownDay)
        return;
    const QDate day = QDate::fromString(*m_state.shownDay, Qt::ISODate);
    if (!day.isValid())
        return;
    const QString key = formatDayKey(day.addDays(days));
    update([&](PoolViewState& s) {
        s.shownDay = key;
        s.visits.reset();
        s.selectedVisitId.reset();
    });
    startPoolLoad();
}

void PoolController::resetLabelsDay()
{
    // Before the first answer today is none too, so the load again leaves the choice of day to the
    // server.
    update([](PoolViewState& s) {
        s.shownDay = s.today;
        s.visits.reset();
        s.selectedVisitId.reset();
    });
    startPoolLoad();
}

void PoolController::selectVisit(std::optional<QString> visitId)
{
    update([&](PoolViewState& s) { s.selectedVisitId = std::move(visitId); });
}

void PoolController::setSearch(QString text)
{
    update([&](PoolViewState& s) { s.search = std::move(text); });
}

void PoolController::toggleArrears()
{
    update([](PoolViewState& s) { s.showArrears = !s.showArrears; });
}

VenuePool PoolController::allVisits() const
{
    return groupPool(m_state.visits.value_or(QList<VenuePoolVisit> {}), todayKey());
}

VenuePool PoolController::matchingVisits() const
{
    // Without a search every visit matches; a big day's names are not folded for nothing.
    if (foldSearchQuery(m_state.search).tokens.isEmpty())
        return allVisits();
    QList<VenuePoolVisit> matching;
    for (const VenuePoolVisit& visit : m_state.visits.value_or(QList<VenuePoolVisit> {})) {
        // The search covers first name, last name and lane name only.
        if (matchesSearch(m_state.search, { visit.firstName, visit.lastName, visit.laneName }))
            matching.append(visit);
    }
    return groupPool(matching, todayKey());
}
