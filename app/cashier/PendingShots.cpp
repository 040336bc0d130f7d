/*
 * Turns the server's replies about shot entries awaiting a decision into records and keeps one
 * screen's copy of that list current. A timer or a caller starts a load, the reply runs through
 * the readers, and the result lands in a single state object whose changes are announced by one
 * signal. A decision goes to the server first and is followed by a reload, so entries are not
 * removed from the list locally. The controller's coroutines check after each wait that it still
 * exists, and disposing of it ends further state changes.
 */
#include "cashier/PendingShots.h"

#include "core/async/DetachedTask.h"
#include "core/errors/ServerErrorCode.h"
#include "core/json/JsonReaders.h"
#include "core/records/RecordReading.h"
#include "core/rpc/RpcClient.h"
#include "l10n/LocalizationScope.h"
#include "l10n/VenueErrorText.h"

using namespace Qt::StringLiterals;

QString joinFirstLast(const QString& first, const QString& last)
{
    // Trimming drops the blank left by a missing part: "A" and "" give "A", and two empty names
    // give "", which the tile tests for with isEmpty.
    return (first + u' ' + last).trimmed();
}

PendingShotBillState readPendingBillState(const QJsonValue& value)
{
    const QString text = jsonText(value);
    if (text == u"open")
        return PendingShotBillState::open;
    if (text == u"paid")
        return PendingShotBillState::paid;
    if (text == u"void")
        return PendingShotBillState::voided;
    // Text that matches none of the three exactly, such as "Open", becomes none, which the tile
    // does not treat as a closed bill.
    return PendingShotBillState::none;
}

VenuePendingShot readPendingShot(const QJsonObject& map)
{
    return VenuePendingShot {
        .id = jsonText(map.value(u"id")),
        .visitName
        = joinFirstLast(jsonText(map.value(u"visit_first_name")), jsonText(map.value(u"visit_last_name"))),
        .billState = readPendingBillState(map.value(u"bill_state")),
        .ammoName = jsonText(map.value(u"ammo_name")),
        .delta = readJsonInt(map.value(u"delta")),
        .laneName = jsonText(map.value(u"lane_name")),
        .helper = jsonText(map.value(u"actor_kind")) == u"helper",
        .actorName
        = joinFirstLast(jsonText(map.value(u"actor_first_name")), jsonText(map.value(u"actor_last_name"))),
        .stationLabel = jsonText(map.value(u"station_label")),
        .receivedAt = jsonDateTimeOrNull(map.value(u"received_at")),
        .clientAt = jsonDateTimeOrNull(map.value(u"client_at")),
    };
}

VenuePendingList readPendingList(const QJsonValue& reply)
{
    const QJsonObject map = jsonMapOrEmpty(reply);
    const QJsonValue items = map.value(u"items");
    // Missing or null items pass this check; a string, number or object throws before any record
    // is read.
    if (!items.isUndefined() && !items.isNull() && !items.isArray())
        throw FieldDecodeError(u"items"_s);
    VenuePendingList list;
    list.items = readRecordList(items, readPendingShot);
    // The count may exceed the items received but not fall below them: 2 with 3 items becomes 3,
    // while 120 with 50 items stays 120.
    list.count = std::max<qint64>(readJsonInt(map.value(u"count"), list.items.size()), list.items.size());
    return list;
}

QCoro::Task<VenuePendingList> fetchPendingList(QObject* screen, QString orgId, QString venueId)
{
    const QJsonObject parameters { { u"p_org"_s, orgId }, { u"p_venue"_s, venueId } };
    const QJsonValue reply
        = co_await callOrgRpc(screen, orgId, u"lodan_venue_pending_shots_list"_s, parameters);
    const VenuePendingList list = readPendingList(reply);
    co_return list;
}

QCoro::Task<void> callPendingShotDecide(QObject* screen, QString orgId, QString venueId, QString entryId,
    bool approve, std::optional<QString> reason)
{
    QJsonObject parameters { { u"p_org"_s, orgId }, { u"p_venue"_s, venueId }, { u"p_id"_s, entryId },
        { u"p_approve"_s, approve } };
    const QString trimmed = reason.value_or(QString()).trimmed();
    // A reason made only of blanks counts as none, and the key is then left out instead of being
    // sent empty.
    if (!approve && !trimmed.isEmpty())
        parameters.insert(u"p_reason"_s, trimmed);
    const QJsonValue reply
        = co_await callOrgRpc(screen, orgId, u"lodan_venue_pending_shot_decide"_s, parameters);
    Q_UNUSED(reply);
}

std::shared_ptr<PendingShotsController> PendingShotsController::create(QObject* screen, Inputs inputs)
{
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<PendingShotsController>(new PendingShotsController(screen, std::move(inputs)));
}

PendingShotsController::PendingShotsController(QObject* screen, Inputs inputs)
    : m_screen(screen)
    , m_inputs(std::move(inputs))
{
    m_timer.setInterval(m_inputs.refreshPeriod);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (!m_disposed)
            runDetached(loadPendingList(), u"venue_pending.list"_s);
    });
}

PendingShotsController::~PendingShotsController()
{
    dispose();
}

void PendingShotsController::start()
{
    // The timer first fires after a full period, so the first load is started here.
    runDetached(loadPendingList(), u"venue_pending.list"_s);
    m_timer.start();
}

void PendingShotsController::dispose()
{
    m_disposed = true;
    m_timer.stop();
}

template<typename Change> void PendingShotsController::update(Change change)
{
    // A reply that arrives after dispose neither alters the state nor emits the signal.
    if (m_disposed)
        return;
    // The change works on a copy, so an exception inside it leaves m_state untouched.
    State next = m_state;
    change(next);
    m_state = std::move(next);
    Q_EMIT stateChanged();
}

QCoro::Task<void> PendingShotsController::loadPendingList()
{
    const QPointer<PendingShotsController> alive(this);
    // A timer tick or retry during a running load is dropped, so two list requests of this
    // controller do not overlap.
    if (m_state.loading)
        co_return;
    update([](State& s) { s.loading = true; });
    std::optional<VenuePendingList> list;
    std::exception_ptr failure;
    try {
        list = co_await fetchPendingList(m_screen.data(), m_inputs.orgId, m_inputs.venueId);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!alive)
        co_return;
    // A failed load keeps the previous list and only records the error, which stays until a load
    // succeeds.
    update([&](State& s) {
        if (failure) {
            s.loadError = failure;
        } else {
            s.list = *list;
            s.loadError = nullptr;
        }
    });
    update([](State& s) { s.loading = false; });
}

QCoro::Task<void> PendingShotsController::decidePendingShot(
    VenuePendingShot entry, bool approve, std::optional<QString> reason)
{
    const QPointer<PendingShotsController> alive(this);
    // Until the running decision clears decidingId, a second one returns here without a request.
    if (m_state.decidingId)
        co_return;
    update([&](State& s) {
        s.decidingId = entry.id;
        s.decisionError.reset();
        s.doneText.reset();
    });
    std::exception_ptr failure;
    try {
        co_await callPendingShotDecide(
            m_screen.data(), m_inputs.orgId, m_inputs.venueId, entry.id, approve, reason);
    } catch (...) {
        failure = std::current_exception();
    }
    // The texts below are looked up through the screen, so it must still exist too.
    if (!alive || m_disposed || !m_screen)
        co_return;
    const VenueLocalizations& t = venueLocalizationsOf(m_screen);
    std::optional<QString> error;
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            error = hasServerErrorCode(e, u"not_found") ? t.thisEntryIsNoLongerOn()
                                                        : readVenueErrorText(m_screen, t, e);
        } catch (...) {
            error = t.noConnectionTryAgain();
        }
    }
    update([&](State& s) {
        if (error)
            s.decisionError = error;
        else
            s.doneText = approve ? t.theEntryWasApprovedAndAdded() : t.theEntryWasRejectedItDid();
        // Cleared in the same update as the result, so one signal both shows the message and
        // enables the buttons again.
        s.decidingId.reset();
    });
    co_await loadPendingList();
    // Runs after a failed decision as well as a successful one.
    if (alive && !m_disposed && m_inputs.onDecided)
        m_inputs.onDecided();
}
