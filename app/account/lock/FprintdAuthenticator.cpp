/*
 * Talks to fprintd over D-Bus and turns its replies, errors and status signals into the answers
 * and exceptions of the authenticator interface. Awaited method calls go through call(), which
 * throws error replies as FingerprintPlatformError. authenticate() finds the device, claims it,
 * listens for its status, starts the verify and waits for verifyEnded. A status signal, a vanished
 * service, cancel(), a failed start or the time limit ends the verify through endVerify(), which
 * leaves the outcome in m_matched and m_failure for the waiting coroutine.
 */
#include "account/lock/FprintdAuthenticator.h"

#include <QCoroSignal>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QStringList>

#include <memory>

namespace {

using namespace Qt::StringLiterals;

const QString kService = u"net.reactivated.Fprint"_s;
const QString kManagerPath = u"/net/reactivated/Fprint/Manager"_s;
const QString kManager = u"net.reactivated.Fprint.Manager"_s;
const QString kDevice = u"net.reactivated.Fprint.Device"_s;
// fprintd takes the user of the calling process for an empty name.
const QString kCurrentUser;
const QString kGetDefaultDevice = u"GetDefaultDevice"_s;
const QString kListEnrolledFingers = u"ListEnrolledFingers"_s;
const QString kClaim = u"Claim"_s;
const QString kVerifyStart = u"VerifyStart"_s;
constexpr int kCallTimeoutMs = 10000;

// The codes the service's errors stand for; the unusable ones say this device cannot authenticate.
FingerprintPlatformError platformError(const QDBusError& error)
{
    // NotAvailable and NotEnrolled count as unusable for isFingerprintUnusableError(), so the
    // service answers false without a report. A name such as
    // net.reactivated.Fprint.Error.AlreadyInUse is cut to AlreadyInUse, which is reported.
    const QString name = error.name();
    if (name == "org.freedesktop.DBus.Error.ServiceUnknown"_L1
        || name == "org.freedesktop.DBus.Error.NameHasNoOwner"_L1
        || name == "org.freedesktop.DBus.Error.Disconnected"_L1
        || name == "net.reactivated.Fprint.Error.NoSuchDevice"_L1)
        return FingerprintPlatformError(u"NotAvailable"_s, error.message());
    if (name == "net.reactivated.Fprint.Error.NoEnrolledPrints"_L1)
        return FingerprintPlatformError(u"NotEnrolled"_s, error.message());
    // The last part of the service's error name ("AlreadyInUse", "PermissionDenied") is its code.
    return FingerprintPlatformError(name.isEmpty() ? u"Unknown"_s : name.section(u'.', -1), error.message());
}

// One method call, awaited without blocking; an error reply is a FingerprintPlatformError.
QCoro::Task<QDBusMessage> call(
    QDBusConnection bus, QString path, QString interface, QString method, QVariantList arguments = {})
{
    if (!bus.isConnected())
        throw FingerprintPlatformError(u"NotAvailable"_s, u"no message bus"_s);
    QDBusMessage message = QDBusMessage::createMethodCall(kService, path, interface, method);
    message.setArguments(arguments);
    // A call left unanswered for 10000 ms finishes with an error reply, so the wait below ends and
    // the coroutine throws.
    auto watcher = std::make_unique<QDBusPendingCallWatcher>(bus.asyncCall(message, kCallTimeoutMs));
    if (!watcher->isFinished())
        co_await qCoro(watcher.get(), &QDBusPendingCallWatcher::finished);
    const QDBusMessage reply = watcher->reply();
    if (reply.type() == QDBusMessage::ErrorMessage)
        throw platformError(QDBusError(reply));
    co_return reply;
}

} // namespace

FprintdAuthenticator::FprintdAuthenticator(
    std::optional<QDBusConnection> bus, std::chrono::milliseconds verifyLimit)
    : m_bus(std::move(bus))
    , m_verifyLimit(verifyLimit)
{
}

FprintdAuthenticator::~FprintdAuthenticator()
{
    // Ends a running verify, so the reader does not stay claimed for an object that is gone.
    cancel();
}

QDBusConnection FprintdAuthenticator::bus()
{
    // Copies of a QDBusConnection refer to the same connection, so the signal connected in
    // authenticate() can be disconnected in endVerify() through a fresh copy.
    if (!m_bus)
        m_bus = QDBusConnection::systemBus();
    return *m_bus;
}

QCoro::Task<QString> FprintdAuthenticator::defaultDevice()
{
    const QVariantList none;
    const QDBusMessage reply = co_await call(bus(), kManagerPath, kManager, kGetDefaultDevice, none);
    // A reply without arguments gives an invalid variant and so an empty path, which ends as
    // NotAvailable too.
    const QString path = reply.arguments().value(0).value<QDBusObjectPath>().path();
    if (path.isEmpty())
        throw FingerprintPlatformError(u"NotAvailable"_s, u"no fingerprint device"_s);
    co_return path;
}

QCoro::Task<bool> FprintdAuthenticator::canAuthenticate()
{
    const QString device = co_await defaultDevice();
    const QVariantList user { kCurrentUser };
    const QDBusMessage reply = co_await call(bus(), device, kDevice, kListEnrolledFingers, user);
    // The outcome is either true or an exception: an empty list becomes NotEnrolled, just like the
    // service's own NoEnrolledPrints error.
    if (reply.arguments().value(0).toStringList().isEmpty())
        throw FingerprintPlatformError(u"NotEnrolled"_s, u"no enrolled finger"_s);
    co_return true;
}

QCoro::Task<bool> FprintdAuthenticator::authenticate(QString)
{
    // The object can be destroyed during any co_await below, so self is checked after each one
    // before a member is touched.
    QPointer<FprintdAuthenticator> self(this);
    if (m_verifying)
        co_return false;
    const QString device = co_await defaultDevice();
    if (!self)
        co_return false;
    const QVariantList user { kCurrentUser };
    co_await call(bus(), device, kDevice, kClaim, user);
    if (!self)
        co_return false;
    // endVerify() also runs from slots that do not know the local path, so the device is stored.
    // Clearing both results keeps an earlier outcome from passing for this one.
    m_verifyDevice = device;
    m_verifying = true;
    m_matched.reset();
    m_failure.reset();
    // Connected before VerifyStart, so a status that arrives while that call is still awaited is
    // not lost.
    bus().connect(kService, device, kDevice, u"VerifyStatus"_s, this, SLOT(onVerifyStatus(QString, bool)));
    // The service going away mid-verify (stopped, crashed, reader unplugged) ends the verify.
    QDBusServiceWatcher vanished(kService, bus(), QDBusServiceWatcher::WatchForUnregistration);
    connect(&vanished, &QDBusServiceWatcher::serviceUnregistered, this, [this] {
        endVerify(std::nullopt,
            FingerprintPlatformError(u"NotAvailable"_s, u"the fingerprint service went away"_s));
    });
    // A failed start is kept and handled after the self check, since endVerify() touches members.
    std::optional<FingerprintPlatformError> startFailure;
    try {
        const QVariantList anyFinger { u"any"_s };
        co_await call(bus(), device, kDevice, kVerifyStart, anyFinger);
    } catch (const FingerprintPlatformError& e) {
        startFailure = e;
    }
    if (!self)
        co_return false;
    if (startFailure)
        endVerify(std::nullopt, startFailure);
    // A quick status can end the verify while VerifyStart is awaited. verifyEnded has then already
    // fired, and waiting for it would last the whole m_verifyLimit.
    if (m_verifying)
        co_await qCoro(this, &FprintdAuthenticator::verifyEnded, m_verifyLimit);
    if (!self)
        co_return false;
    // endVerify() clears the flag, so if it is still set the wait ran into the limit, 60 seconds
    // by default.
    if (m_verifying)
        endVerify(false, std::nullopt); // no answer in time
    const std::optional<FingerprintPlatformError> failure = m_failure;
    const bool matched = m_matched.value_or(false);
    m_failure.reset();
    m_matched.reset();
    if (failure)
        throw *failure;
    co_return matched;
}

void FprintdAuthenticator::onVerifyStatus(const QString& result, bool done)
{
    if (!m_verifying)
        return;
    // A match ends the verify whatever done says. "verify-no-match" with done true ends it as
    // false, and "verify-retry-scan" with done false leaves it running.
    if (result == "verify-match"_L1)
        endVerify(true, std::nullopt);
    else if (result == "verify-disconnected"_L1)
        endVerify(
            std::nullopt, FingerprintPlatformError(u"NotAvailable"_s, u"the reader was disconnected"_s));
    else if (done)
        endVerify(false, std::nullopt);
    // Otherwise a retry hint (swipe too short, finger not centred): the verify goes on.
}

void FprintdAuthenticator::cancel()
{
    if (m_verifying)
        endVerify(false, std::nullopt);
}

void FprintdAuthenticator::endVerify(
    std::optional<bool> matched, std::optional<FingerprintPlatformError> failure)
{
    if (!m_verifying)
        return;
    // Clearing the flag first makes the first end the only one that counts: a cancel() after a
    // match returns above and cannot overwrite the result.
    m_verifying = false;
    m_matched = matched;
    m_failure = failure;
    bus().disconnect(
        kService, m_verifyDevice, kDevice, u"VerifyStatus"_s, this, SLOT(onVerifyStatus(QString, bool)));
    // Stop and release without waiting: the service may already be gone.
    if (!failure) {
        bus().asyncCall(QDBusMessage::createMethodCall(kService, m_verifyDevice, kDevice, u"VerifyStop"_s));
        bus().asyncCall(QDBusMessage::createMethodCall(kService, m_verifyDevice, kDevice, u"Release"_s));
    }
    // Emitted last, because the waiting authenticate() reads m_matched and m_failure once it
    // resumes.
    Q_EMIT verifyEnded();
}
