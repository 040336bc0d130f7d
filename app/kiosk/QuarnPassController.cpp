/*
 * Holds the current pass state and moves it between loading, gone and present. Most operations are
 * coroutines that wait on the key store or the server, and the state can change during such a
 * wait; several therefore compare the state or the token afterwards and drop an outdated result.
 * Changes go through setState, which puts a new state object in place and emits stateChanged. In
 * station mode, refusals and log-outs go to the hooks instead of ending the stored pass.
 */
#include "kiosk/QuarnPassController.h"

#include "core/async/DetachedTask.h"
#include "core/errors/ErrorReporter.h"
#include "core/errors/NetworkErrors.h"
#include "core/rpc/ClientEntryId.h"
#include "core/store/SecureKeyStore.h"

#include <QJsonDocument>

namespace {

using namespace Qt::StringLiterals;

QString passKey()
{
    return QString::fromLatin1(kQuarnPassKey);
}

// The notice of a failed redemption; none for a failure the caller must see.
std::optional<PassEndNotice> redeemNotice(const std::exception_ptr& failure)
{
    // Rethrowing the stored exception lets the handlers sort it by type. A type not listed gives
    // none, and both callers then throw it on.
    try {
        std::rethrow_exception(failure);
    } catch (const KioskBadCodeError& e) {
        return e.helperCodeDisabled() ? PassEndNotice::helperCodeDisabled : PassEndNotice::badCode;
    } catch (const KioskOfflineError&) {
        return PassEndNotice::offline;
    } catch (const PassRefusedError& e) {
        return passNoticeOf(e.reason());
    } catch (const KioskServerError& e) {
        if (connectionProblemOf(e) == ConnectionProblem::notSecure)
            return PassEndNotice::notSecure;
        return PassEndNotice::error;
    } catch (...) {
        return std::nullopt;
    }
}

// Neither stores nor presents the pass. The arguments are held by value, since the coroutine goes
// on using them after its first wait.
QCoro::Task<QuarnPass> redeem(QuarnRpcClient kiosk, std::shared_ptr<SecureKeyStore> store, QString code)
{
    const QString deviceId = co_await readDeviceId(store);
    QJsonObject parameters;
    parameters.insert(u"p_code"_s, code);
    parameters.insert(u"p_device_id"_s, deviceId);
    const QJsonObject reply = co_await callQuarnRpc(std::move(kiosk), u"quarn_redeem_code"_s, parameters);
    co_return parseQuarnReply(u"quarn_redeem_code"_s, [&] { return decodeQuarnPass(reply); });
}

} // namespace

// The load starts here and not in the constructor: loadPass calls shared_from_this, which needs a
// shared pointer that already owns the object.
std::shared_ptr<QuarnPassController> QuarnPassController::create(Dependencies dependencies)
{
    std::shared_ptr<QuarnPassController> controller(new QuarnPassController(std::move(dependencies)));
    runDetached(controller->loadPass(), u"quarn_pass.load"_s);
    return controller;
}

QuarnPassController::QuarnPassController(Dependencies dependencies)
    : m_deps(std::move(dependencies))
    , m_state(std::make_shared<const QuarnPassState>(QuarnPassLoading {}))
{
    if (!m_deps.clock)
        m_deps.clock = [] { return QDateTime::currentDateTimeUtc(); };
}

QuarnPassController::~QuarnPassController()
{
    dispose();
}

QDateTime QuarnPassController::now() const
{
    return m_deps.clock();
}

// A fresh object for each change lets endPass and logOutPass notice a change by comparing
// pointers. After dispose the state stays as it is and no signal is sent, even when a coroutine
// finishes late.
void QuarnPassController::setState(QuarnPassState state)
{
    if (m_disposed)
        return;
    m_state = std::make_shared<const QuarnPassState>(std::move(state));
    Q_EMIT stateChanged();
}

void QuarnPassController::presentNewPass(QuarnPass pass)
{
    setState(QuarnPassPresent { std::move(pass), ++m_issued });
}

std::optional<QuarnPass> QuarnPassController::presentPass() const
{
    if (const auto* present = std::get_if<QuarnPassPresent>(m_state.get()))
        return present->pass;
    return std::nullopt;
}

QCoro::Task<void> QuarnPassController::loadPass()
{
    // Keeps the controller alive across the waits below, even if its last outside owner lets go.
    auto self = shared_from_this();
    std::optional<QuarnPass> stored;
    try {
        const std::optional<QString> text = co_await m_deps.store->read(passKey());
        // Text that is not valid JSON gives an empty object, which has no token and so counts as
        // no stored pass.
        if (text)
            stored = decodeStoredPass(QJsonDocument::fromJson(text->toUtf8()).object());
    } catch (const std::exception& e) {
        // An unreadable key store shows the start screen; the kiosk cannot work without it.
        reportError(u"quarn_pass.read"_s, e);
    }
    // A pass handed over or entered while the store was read is newer than what it holds.
    if (!std::holds_alternative<QuarnPassLoading>(*m_state))
        co_return;
    if (!stored) {
        setState(QuarnPassGone {});
        co_return;
    }
    if (isPassExpired(*stored, now())) {
        co_await endPass(PassEndNotice::expired);
        co_return;
    }
    // Shown before the server has confirmed it, so a device that is offline can start with its
    // stored pass.
    presentNewPass(*stored);
    co_await refreshPass();
}

QCoro::Task<void> QuarnPassController::refreshPass()
{
    auto self = shared_from_this();
    const std::optional<QuarnPass> present = presentPass();
    if (!present)
        co_return;
    if (isPassExpired(*present, now())) {
        co_await endPass(PassEndNotice::expired);
        co_return;
    }
    // Carried out of the handler because co_await is not allowed inside a catch block.
    std::optional<PassRefusalReason> refused;
    // A server error or a lost connection leaves the present pass in place; a refusal is what can
    // end it.
    try {
        QJsonObject parameters;
        parameters.insert(u"p_pass"_s, present->token);
        const QJsonObject reply = co_await callQuarnRpc(m_deps.kiosk, u"quarn_session"_s, parameters);
        QuarnPass fresh
            = parseQuarnReply(u"quarn_session"_s, [&] { return decodeQuarnPass(reply, present->token); });
        if (!isStillPresent(present->token))
            co_return;
        const bool stationMode = m_stationMode;
        // A station pass must not be written: it would overwrite the device's own pass under the
        // same key.
        if (!stationMode)
            co_await savePass(fresh);
        // A station pass handed over while the store was written is newer than this refresh.
        if (!isStillPresent(present->token) || m_stationMode != stationMode)
            co_return;
        const quint64 issue = std::get<QuarnPassPresent>(*m_state).issue;
        setState(QuarnPassPresent { std::move(fresh), issue });
    } catch (const PassRefusedError& e) {
        refused = e.reason();
    } catch (const KioskServerError&) {
    } catch (const KioskOfflineError&) {
    }
    // A refusal of a pass that was replaced meanwhile must not end its successor.
    if (refused && isStillPresent(present->token))
        co_await onPassRejected(*refused);
}

// Compares tokens, not state objects, so a pass refreshed meanwhile under the same token still
// counts as present.
bool QuarnPassController::isStillPresent(const QString& token) const
{
    const std::optional<QuarnPass> present = presentPass();
    return present && present->token == token;
}

QCoro::Task<void> QuarnPassController::onPassRejected(PassRefusalReason reason)
{
    auto self = shared_from_this();
    if (m_stationMode) {
        if (m_deps.stationRefusalHook)
            m_deps.stationRefusalHook(reason);
        co_return;
    }
    co_await endPass(passNoticeOf(reason));
}

QCoro::Task<void> QuarnPassController::endPass(std::optional<PassEndNotice> notice)
{
    auto self = shared_from_this();
    // Holding the pointer also keeps the old object alive, so a new state cannot reuse its address
    // and be taken for the same one.
    const std::shared_ptr<const QuarnPassState> ending = m_state;
    try {
        co_await m_deps.store->remove(passKey());
    } catch (const std::exception& e) {
        // The pass has ended all the same; one left in the store is refused at its next refresh.
        reportError(u"quarn_pass.delete"_s, e);
    }
    // A pass handed over or entered while the store was cleared is not the one that ended.
    if (m_state != ending)
        co_return;
    setState(QuarnPassGone { notice });
}

QCoro::Task<void> QuarnPassController::savePass(const QuarnPass& pass)
{
    co_await m_deps.store->write(passKey(), passToJson(pass));
}

// These failures are swallowed so that the log-out goes on locally when the server cannot be
// reached or already refuses the pass.
QCoro::Task<void> QuarnPassController::logOutToken(QString token)
{
    try {
        QJsonObject parameters;
        parameters.insert(u"p_pass"_s, token);
        co_await callQuarnRpc(m_deps.kiosk, u"quarn_logout"_s, parameters);
    } catch (const KioskServerError&) {
    } catch (const KioskOfflineError&) {
    } catch (const PassRefusedError&) {
    }
}

QCoro::Task<void> QuarnPassController::logOutPass()
{
    auto self = shared_from_this();
    if (m_stationMode) {
        if (m_deps.stationEndHook)
            co_await m_deps.stationEndHook();
        // The hook is awaited first; if it has already dropped the pass, this call does nothing.
        // The store is not touched here, so a pass of the device's own stays in it.
        dropStationPass();
        co_return;
    }
    const std::shared_ptr<const QuarnPassState> leaving = m_state;
    if (const std::optional<QuarnPass> present = presentPass())
        co_await logOutToken(present->token);
    if (m_state != leaving)
        co_return;
    co_await endPass(std::nullopt);
}

// Leaves the pass state as it is; the caller can hand the result to adoptRedeemedPass or
// logOutRedeemedPass. A blank code counts as a bad code without a server call.
QCoro::Task<QuarnRedeemResult> QuarnPassController::redeemQuarnCode(QString code)
{
    auto self = shared_from_this();
    const QString trimmed = code.trimmed();
    if (trimmed.isEmpty())
        co_return QuarnRedeemResult { PassEndNotice::badCode, std::nullopt };
    std::exception_ptr failure;
    std::optional<QuarnPass> pass;
    try {
        pass = co_await redeem(m_deps.kiosk, m_deps.store, trimmed);
    } catch (...) {
        failure = std::current_exception();
    }
    if (pass)
        co_return QuarnRedeemResult { std::nullopt, std::move(pass) };
    const std::optional<PassEndNotice> notice = redeemNotice(failure);
    if (!notice)
        std::rethrow_exception(failure);
    co_return QuarnRedeemResult { notice, std::nullopt };
}

QCoro::Task<void> QuarnPassController::adoptRedeemedPass(QuarnPass pass)
{
    auto self = shared_from_this();
    // Stored before it is shown: if the write throws, the pass does not become present.
    co_await savePass(pass);
    presentNewPass(std::move(pass));
}

QCoro::Task<void> QuarnPassController::logOutRedeemedPass(QuarnPass pass)
{
    auto self = shared_from_this();
    co_await logOutToken(pass.token);
    co_await endPass(std::nullopt);
}

QCoro::Task<bool> QuarnPassController::enterPassWithCode(QString code)
{
    auto self = shared_from_this();
    const QString trimmed = code.trimmed();
    if (trimmed.isEmpty())
        co_return false;
    std::exception_ptr failure;
    try {
        QuarnPass pass = co_await redeem(m_deps.kiosk, m_deps.store, trimmed);
        co_await savePass(pass);
        presentNewPass(std::move(pass));
        co_return true;
    } catch (...) {
        failure = std::current_exception();
    }
    // A failure with a notice replaces the state by a gone one; any other is thrown on and leaves
    // the state as it was.
    const std::optional<PassEndNotice> notice = redeemNotice(failure);
    if (!notice)
        std::rethrow_exception(failure);
    setState(QuarnPassGone { notice });
    co_return false;
}

void QuarnPassController::acceptStationPass(QuarnPass pass)
{
    // Set before the state changes, so a listener of stateChanged already sees stationMode() as
    // true.
    m_stationMode = true;
    presentNewPass(std::move(pass));
}

void QuarnPassController::dropStationPass()
{
    if (!m_stationMode)
        return;
    m_stationMode = false;
    setState(QuarnPassGone {});
}

QCoro::Task<QString> readDeviceId(std::shared_ptr<SecureKeyStore> store)
{
    const QString key = QString::fromLatin1(kQuarnDeviceIdKey);
    const std::optional<QString> stored = co_await store->read(key);
    if (stored && !stored->isEmpty())
        co_return *stored;
    // Written before it is returned, so later redemptions send the same identifier; if the write
    // throws, no code is sent.
    const QString id = newClientEntryId();
    co_await store->write(key, id);
    co_return id;
}
