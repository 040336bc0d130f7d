/*
 * Holds the state of one visit's bill panel and carries data between the server and the view.
 * Nothing loads until start, which forces a first load and then lets the timer call loadBill.
 * Cashier writes go through runWrite to runBillAction, which sets busy, sends the call and loads
 * the bill again. Changes to the state pass through update, which signals the view and does
 * nothing after dispose. Calls may finish out of order or after the panel has gone, so coroutines
 * check a QPointer after an await before using members, and the two load counters drop overtaken
 * replies.
 */
#include "cashier/BillPanelController.h"

#include "core/async/DetachedTask.h"
#include "core/errors/ServerErrorCode.h"
#include "core/json/JsonReaders.h"
#include "core/rpc/ClientEntryId.h"
#include "core/rpc/RpcClient.h"
#include "core/scope/AppScope.h"
#include "l10n/LocalizationScope.h"
#include "l10n/VenueErrorText.h"

using namespace Qt::StringLiterals;

namespace {

// An empty id means "none chosen" in the view and goes to the server as JSON null, not as an empty
// string.
QJsonValue idOrNull(const QString& id)
{
    return id.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(id);
}

} // namespace

// Repeating a failed write under the same key sends the same client id again. After a failed
// "a|2", another "a|2" reuses its id, while "a|3" gets a new one.
VenueInFlightRequest reuseOrNewRequestId(
    const std::optional<VenueInFlightRequest>& current, const QString& key)
{
    if (current && current->key == key)
        return *current;
    return VenueInFlightRequest { .key = key, .clientId = newClientEntryId() };
}

std::shared_ptr<BillPanelController> BillPanelController::create(QObject* screen, Inputs inputs)
{
    // The constructor is private, so std::make_shared could not call it. The object gets no
    // QObject parent, which leaves the shared pointer as its owner.
    return std::shared_ptr<BillPanelController>(new BillPanelController(screen, std::move(inputs)));
}

BillPanelController::BillPanelController(QObject* screen, Inputs inputs)
    : m_screen(screen)
    , m_inputs(std::move(inputs))
{
    m_refresh.setInterval(m_inputs.refreshPeriod);
    connect(&m_refresh, &QTimer::timeout, this, &BillPanelController::tick);
}

BillPanelController::~BillPanelController()
{
    dispose();
}

void BillPanelController::start()
{
    // The timer first fires after a whole period, so without this call the panel would stay empty
    // until then.
    startForcedLoad();
    m_refresh.start();
}

void BillPanelController::dispose()
{
    if (m_disposed)
        return;
    // Running coroutines are not cancelled; they see this flag when they resume. It also makes the
    // destructor's call harmless after an earlier dispose.
    m_disposed = true;
    m_refresh.stop();
    m_note->dispose();
}

template<typename Change> void BillPanelController::update(Change change)
{
    if (m_disposed)
        return;
    // The change works on a copy, so if it throws, the shown state is untouched and no signal goes
    // out.
    BillPanelState next = m_state;
    change(next);
    m_state = std::move(next);
    Q_EMIT stateChanged();
}

void BillPanelController::tick()
{
    if (m_disposed)
        return;
    runDetached(loadBill(), u"venue_bill.refresh"_s);
}

void BillPanelController::startForcedLoad()
{
    runDetached(loadBill(true), u"venue_bill.load"_s);
}

// A periodic load asks for what changed since the shown version and is skipped while another
// periodic one runs. A forced load asks for the whole bill, leaves `loading` alone and may overlap
// a periodic one; the later request then wins.
QCoro::Task<bool> BillPanelController::loadBill(bool force)
{
    const QPointer<BillPanelController> alive(this);
    if (!force) {
        if (m_state.loading)
            co_return true;
        update([](BillPanelState& s) { s.loading = true; });
    }
    // Clears `loading` just for the load that set it, so a forced load cannot end the mark of a
    // periodic one. Each way out after an await needs this call while the object lives, or later
    // ticks would be skipped for good.
    const auto endPeriodic = [&] {
        if (!force)
            update([](BillPanelState& s) { s.loading = false; });
    };

    if (m_inputs.labelsOnly) {
        co_await loadVisitLabels();
        if (!alive)
            co_return false;
        endPeriodic();
        co_return !m_state.labelsFailed;
    }

    // Taken before the await. If a periodic load gets 4 and a forced one then gets 5, reply 4 no
    // longer matches and is dropped, even when it arrives last.
    const int request = ++m_billRequest;
    // Runs beside the bill call; its failure shows in labelsFailed and does not affect this
    // method's result.
    runDetached(loadVisitLabels(), u"venue_bill.labels"_s);

    const std::optional<VenueBill>& shown = m_state.bill;
    QJsonObject parameters { { u"p_visit"_s, m_inputs.visit.visitId } };
    parameters.insert(
        u"p_since"_s, force || !shown ? QJsonValue(QJsonValue::Null) : QJsonValue(shown->version));

    QJsonValue reply;
    std::exception_ptr failure;
    try {
        reply = co_await callOrgRpc(m_screen.data(), m_inputs.orgId, u"lodan_venue_bill_get"_s, parameters);
    } catch (...) {
        // Only kept here, because the object may be gone and must be checked before the error is
        // stored in the state.
        failure = std::current_exception();
    }
    if (!alive)
        co_return false;
    const bool current = !m_disposed && request == m_billRequest;
    // An overtaken reply counts as success, since a newer load has taken over. An overtaken
    // failure returns false below but is not stored.
    if (!failure && !current) {
        endPeriodic();
        co_return true;
    }
    if (failure) {
        if (current)
            update([&](BillPanelState& s) { s.billLoadError = failure; });
        endPeriodic();
        co_return false;
    }
    const QJsonObject map = jsonMapOrEmpty(reply);
    const QJsonValue changed = map.value(u"changed");
    update([&](BillPanelState& s) {
        s.billLoadError = nullptr;
        // Only an explicit false keeps the shown bill and merges the viewers into it. A reply
        // without a boolean `changed` is read as a full bill.
        if (changed.isBool() && !changed.toBool() && s.bill)
            s.bill = mergeBillViewers(*s.bill, map);
        else
            s.bill = readVenueBill(map);
    });
    endPeriodic();
    co_return true;
}

QCoro::Task<void> BillPanelController::loadVisitLabels()
{
    const QPointer<BillPanelController> alive(this);
    const int request = ++m_labelsRequest;
    const QJsonObject parameters { { u"p_visit"_s, m_inputs.visit.visitId } };
    QJsonValue reply;
    bool failed = false;
    try {
        reply = co_await callOrgRpc(
            m_screen.data(), m_inputs.orgId, u"lodan_venue_visit_labels_get"_s, parameters);
    } catch (...) {
        failed = true;
    }
    // The labels have their own counter, so a bill load does not make a labels reply stale. The
    // caller learns of a failure through labelsFailed; the old labels stay.
    if (!alive || m_disposed || request != m_labelsRequest)
        co_return;
    if (failed) {
        update([](BillPanelState& s) { s.labelsFailed = true; });
        co_return;
    }
    update([&](BillPanelState& s) {
        s.visitLabels = readVisitLabels(jsonMapOrEmpty(reply));
        s.labelsFailed = false;
    });
}

QCoro::Task<bool> BillPanelController::runBillAction(std::function<QCoro::Task<void>()> action)
{
    const QPointer<BillPanelController> alive(this);
    // The check and the setting of busy have no await between them, so on the UI thread two quick
    // clicks cannot both pass.
    if (m_state.busy)
        co_return false;
    update([](BillPanelState& s) { s.busy = true; });
    kit::clearActionNote(m_note);

    std::exception_ptr failure;
    try {
        co_await action();
    } catch (...) {
        failure = std::current_exception();
    }
    // Whether the write went through, also when the panel went meanwhile.
    if (!alive)
        co_return !failure;

    if (!failure) {
        // Busy stays set during the reload, so the actions are not enabled again over the old
        // bill.
        const bool reloaded = co_await loadBill(true);
        if (!alive)
            co_return true;
        // Called even if the reload failed, because the write itself is stored; that case adds a
        // warning and still returns true.
        if (!m_disposed && m_inputs.onChanged)
            m_inputs.onChanged();
        if (!reloaded && m_screen)
            kit::showActionNote(m_note, kit::LodanMessageLevel::warn,
                venueLocalizationsOf(m_screen).couldNotRefreshTheListShowing());
        update([](BillPanelState& s) { s.busy = false; });
        co_return true;
    }

    try {
        handleActionFailure(failure);
    } catch (...) {
        // Without this, an exception from the failure handling would leave busy set and block
        // later writes.
        update([](BillPanelState& s) { s.busy = false; });
        throw;
    }
    update([](BillPanelState& s) { s.busy = false; });
    co_return false;
}

// Rethrows the stored failure to sort it by type, shows its text and starts a forced load, which
// is not awaited.
void BillPanelController::handleActionFailure(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        if (m_screen)
            kit::showActionNote(m_note, kit::LodanMessageLevel::error,
                readVenueErrorText(m_screen, venueLocalizationsOf(m_screen), error));
        if (isBadReferenceCode(error)) {
            update([](BillPanelState& s) { s.catalogStale = true; });
            // The reload is skipped in there because one starts at the end of this method. It also
            // leaves catalogStale set.
            runDetached(refreshCatalog(true), u"venue_bill.catalog"_s);
        }
    } catch (...) {
        // Not one of our error types: there is nothing to word, and the reload still runs.
    }
    if (!m_disposed)
        startForcedLoad();
}

void BillPanelController::setVisit(VenuePoolVisit visit)
{
    // A row of another visit is ignored, so the visit id used in the server calls never changes.
    // No signal is sent.
    if (visit.visitId == m_inputs.visit.visitId)
        m_inputs.visit = std::move(visit);
}

QCoro::Task<void> BillPanelController::refreshCatalog(bool skipReload)
{
    const QPointer<BillPanelController> alive(this);
    if (m_inputs.refreshCatalog)
        co_await m_inputs.refreshCatalog();
    // Without skipReload, the stale mark is cleared and the bill loaded, even if no refresh
    // callback was supplied.
    if (!alive || skipReload)
        co_return;
    update([](BillPanelState& s) { s.catalogStale = false; });
    co_await loadBill(true);
}

QCoro::Task<bool> BillPanelController::runWrite(QString function, QJsonObject parameters)
{
    // The action is made here, outside any coroutine: GCC 12 destroys a closure that is a temporary of a
    // co_await expression twice. runBillAction calls it before its first await, while this is here.
    return runBillAction([this, function = std::move(function), parameters = std::move(parameters)] {
        // write takes both by value, so its coroutine has its own copies after this closure is
        // gone.
        return write(function, parameters);
    });
}

// Errors are not caught here; they reach runBillAction through the awaited task.
QCoro::Task<void> BillPanelController::write(QString function, QJsonObject parameters)
{
    // Held in a local: GCC 12 destroys a discarded co_await result twice. The reply itself is not read.
    const QJsonValue reply
        = co_await callOrgRpc(m_screen.data(), m_inputs.orgId, std::move(function), std::move(parameters));
    Q_UNUSED(reply);
}

QCoro::Task<bool> BillPanelController::addBillLine(VenuePriceItem item, QString quantityText)
{
    const QPointer<BillPanelController> alive(this);
    bool isNumber = false;
    const qint64 quantity = quantityText.trimmed().toLongLong(&isNumber);
    // Whole numbers from 1 to 10000 pass, with spaces around them allowed: " 3 " gives 3, while an
    // empty text, "2.5", "0" and "10001" show the note and send nothing.
    if (!isNumber || quantity < 1 || quantity > 10000) {
        if (m_screen)
            kit::showActionNote(m_note, kit::LodanMessageLevel::error,
                venueLocalizationsOf(m_screen).enterAQuantityFrom1To());
        co_return false;
    }
    m_addLineRequest = reuseOrNewRequestId(m_addLineRequest, item.id + u'|' + QString::number(quantity));
    const QJsonObject parameters { { u"p_visit"_s, m_inputs.visit.visitId },
        { u"p_client_id"_s, m_addLineRequest->clientId }, { u"p_price_item_id"_s, item.id },
        { u"p_qty"_s, quantity } };
    const bool done = co_await runWrite(u"lodan_venue_bill_add_line"_s, parameters);
    // The id is dropped only after success. Until then the same item and quantity count as a
    // retry; afterwards an equal entry is a new line with a new id.
    if (done && alive)
        m_addLineRequest.reset();
    co_return done;
}

QCoro::Task<void> BillPanelController::addShot(VenueBillAmmoTotal total, int delta)
{
    const QPointer<BillPanelController> alive(this);
    // The delta is part of the key, so adding 1 and taking 1 away never share a client id.
    m_shotRequest = reuseOrNewRequestId(m_shotRequest, total.ammoTypeId + u'|' + QString::number(delta));
    const QJsonObject parameters { { u"p_visit"_s, m_inputs.visit.visitId },
        { u"p_ammo_type_id"_s, total.ammoTypeId }, { u"p_delta"_s, delta },
        { u"p_client_entry_id"_s, m_shotRequest->clientId } };
    const bool done = co_await runWrite(u"lodan_venue_shot_add"_s, parameters);
    if (done && alive)
        m_shotRequest.reset();
}

QCoro::Task<void> BillPanelController::stornoBillLine(VenueBillLine line)
{
    const QPointer<BillPanelController> alive(this);
    const bool visitLeft = m_state.bill && m_state.bill->visitState == u"left";
    if (!m_inputs.dialogs.stornoReason)
        co_return;
    const std::optional<QString> reason = co_await m_inputs.dialogs.stornoReason(line, visitLeft);
    // The panel may have closed while the dialog was open, and no reason means the cashier
    // cancelled.
    if (!alive || !reason || m_disposed)
        co_return;
    const QJsonObject parameters { { u"p_line_id"_s, line.id }, { u"p_reason"_s, *reason } };
    co_await runWrite(u"lodan_venue_bill_storno_line"_s, parameters);
}

QCoro::Task<bool> BillPanelController::setVisitCustomerKind(QString customerKindId)
{
    const QPointer<BillPanelController> alive(this);
    const QJsonObject parameters { { u"p_visit"_s, m_inputs.visit.visitId },
        { u"p_customer_kind_id"_s, idOrNull(customerKindId) } };
    const bool done = co_await runWrite(u"lodan_venue_visit_set_customer_kind"_s, parameters);
    co_return done;
}

QCoro::Task<bool> BillPanelController::setVisitLane(QString laneId)
{
    const QPointer<BillPanelController> alive(this);
    const QJsonObject parameters { { u"p_visit"_s, m_inputs.visit.visitId },
        { u"p_lane_id"_s, idOrNull(laneId) } };
    const bool done = co_await runWrite(u"lodan_venue_visit_set_lane"_s, parameters);
    co_return done;
}

QCoro::Task<bool> BillPanelController::setVisitTag(VenueTag tag, bool on)
{
    const QPointer<BillPanelController> alive(this);
    // Sends the wanted state rather than a toggle.
    const QJsonObject parameters { { u"p_visit"_s, m_inputs.visit.visitId }, { u"p_tag"_s, tag.id },
        { u"p_on"_s, on } };
    const bool done = co_await runWrite(u"lodan_venue_visit_set_tag"_s, parameters);
    co_return done;
}

QCoro::Task<bool> BillPanelController::setVisitInstructor(std::optional<QString> personId)
{
    const QPointer<BillPanelController> alive(this);
    // No person becomes null and clears the instructor; unlike the kind and lane ids, an empty
    // string is sent as it is.
    const QJsonObject parameters { { u"p_visit"_s, m_inputs.visit.visitId },
        { u"p_person"_s, personId ? QJsonValue(*personId) : QJsonValue(QJsonValue::Null) } };
    const bool done = co_await runWrite(u"lodan_venue_visit_set_instructor"_s, parameters);
    co_return done;
}

QCoro::Task<void> BillPanelController::openPaymentDialog(QString method)
{
    const QPointer<BillPanelController> alive(this);
    if (!m_state.bill || !m_inputs.dialogs.payment)
        co_return;
    // The dialog gets its own copy of the bill, so a periodic refresh meanwhile does not change
    // the amounts it was given.
    co_await m_inputs.dialogs.payment(method, *m_state.bill);
    if (!alive || m_disposed)
        co_return;
    co_await loadBill(true);
    if (alive && !m_disposed && m_inputs.onChanged)
        m_inputs.onChanged();
}

// The loaded bill wins over the pool row: 900 loaded against 1500 in the row gives 900. With
// neither, the result is 0.
qint64 BillPanelController::leaveDueCents() const
{
    if (m_state.bill)
        return m_state.bill->dueCents;
    return m_inputs.visit.bill ? m_inputs.visit.bill->dueCents : 0;
}

QCoro::Task<void> BillPanelController::confirmLeaveVisit()
{
    const QPointer<BillPanelController> alive(this);
    if (!m_inputs.dialogs.confirmLeave)
        co_return;
    const bool confirmed = co_await m_inputs.dialogs.confirmLeave(leaveDueCents());
    if (!alive || !confirmed || m_disposed)
        co_return;
    const QJsonObject parameters { { u"p_visit"_s, m_inputs.visit.visitId } };
    const bool left = co_await runWrite(u"lodan_venue_visit_leave"_s, parameters);
    // By now runBillAction has reloaded the bill and called onChanged, which may itself have
    // closed the panel, hence the second check.
    if (left && alive && !m_disposed && m_inputs.onClose)
        m_inputs.onClose();
}

QCoro::Task<void> BillPanelController::openTagsEditorThenReloadLabels()
{
    const QPointer<BillPanelController> alive(this);
    if (!m_inputs.dialogs.tagsEditor)
        co_return;
    const bool changed = co_await m_inputs.dialogs.tagsEditor();
    // Only the labels depend on the tags here, so the bill is not loaded again.
    if (changed && alive && !m_disposed)
        co_await loadVisitLabels();
}

void BillPanelController::setSelectedPriceGroup(std::optional<QString> groupId)
{
    // A choice of the view alone: no server call is made, and bill reloads keep it.
    update([&](BillPanelState& s) { s.selectedPriceGroup = std::move(groupId); });
}
