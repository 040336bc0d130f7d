/*
 * Starts a private dbus-daemon, connects to it and exports a manager object and one device object
 * whose answers come from the public fields a test sets. A client asks the manager for the
 * device's path and then calls the device, whose slots read and update the service's shared
 * fields; verify results follow later as signals sent from timers. The constructor relies on the
 * order of the members: daemon, address, connection, device.
 */
#include "support/FakeFprintService.h"

#include <QDBusConnectionInterface>
#include <QDBusObjectPath>
#include <QTimer>

namespace {

using namespace Qt::StringLiterals;

const QString kService = u"net.reactivated.Fprint"_s;
const QString kDevicePath = u"/net/reactivated/Fprint/Device/0"_s;

} // namespace

namespace {

// Starts a dbus-daemon of its own and answers its address.
QString startPrivateBus(QProcess& daemon)
{
    daemon.start(u"dbus-daemon"_s, { u"--session"_s, u"--nofork"_s, u"--nopidfile"_s, u"--print-address"_s });
    if (!daemon.waitForStarted(5000))
        return {};
    QByteArray line;
    // The daemon ends its address with a newline, so reading goes on until one has come. A wait of
    // 5 s without output ends the loop with what was read so far, possibly nothing.
    while (!line.contains('\n') && daemon.waitForReadyRead(5000))
        line += daemon.readAllStandardOutput();
    return QString::fromLocal8Bit(line).trimmed();
}

} // namespace

FakeFprintService::FakeFprintService()
    : m_daemon(std::make_unique<QProcess>())
    , m_address(startPrivateBus(*m_daemon))
    , m_bus(QDBusConnection::connectToBus(m_address, u"quarn-fake-fprint"_s))
    , m_device(std::make_unique<FakeFprintDevice>(*this))
{
    m_bus.registerObject(u"/net/reactivated/Fprint/Manager"_s, this, QDBusConnection::ExportAllSlots);
    m_bus.registerObject(
        kDevicePath, m_device.get(), QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals);
    // The name is taken last, so a client that sees it on the bus finds both objects exported.
    m_bus.registerService(kService);
}

FakeFprintService::~FakeFprintService()
{
    vanish();
    m_bus.unregisterObject(kDevicePath);
    m_bus.unregisterObject(u"/net/reactivated/Fprint/Manager"_s);
    QDBusConnection::disconnectFromBus(u"quarn-fake-fprint"_s);
    QDBusConnection::disconnectFromBus(u"quarn-fprint-client"_s);
    m_daemon->terminate();
    m_daemon->waitForFinished(5000);
}

QDBusConnection FakeFprintService::clientBus() const
{
    // Qt keeps connections by name, so a second call gives the same connection until the
    // destructor drops it.
    return QDBusConnection::connectToBus(m_address, u"quarn-fprint-client"_s);
}

void FakeFprintService::vanish()
{
    m_bus.unregisterService(kService);
}

QDBusObjectPath FakeFprintService::GetDefaultDevice()
{
    if (!hasDevice) {
        // An error reply counts as the answer to the call, so the empty path returned next is not
        // sent.
        sendErrorReply(u"net.reactivated.Fprint.Error.NoSuchDevice"_s, u"No devices available"_s);
        return {};
    }
    return QDBusObjectPath(kDevicePath);
}

QStringList FakeFprintDevice::ListEnrolledFingers(const QString&)
{
    if (m_service.enrolledFingers.isEmpty())
        sendErrorReply(u"net.reactivated.Fprint.Error.NoEnrolledPrints"_s, u"No fingers enrolled"_s);
    return m_service.enrolledFingers;
}

void FakeFprintDevice::Claim(const QString&)
{
    if (m_service.claimed) {
        sendErrorReply(u"net.reactivated.Fprint.Error.AlreadyInUse"_s, u"Device was already claimed"_s);
        return;
    }
    m_service.claimed = true;
    ++m_service.claims;
}

void FakeFprintDevice::Release()
{
    m_service.claimed = false;
    ++m_service.releases;
}

void FakeFprintDevice::VerifyStart(const QString&)
{
    ++m_service.verifyStarts;
    // Copied now, so a test that changes the field within the next 40 ms does not alter this
    // answer.
    const FakeFprintService::Verify verify = m_service.verify;
    if (verify == FakeFprintService::Verify::never)
        return;
    // A finger on the reader a moment later, after a hint to swipe again.
    QTimer::singleShot(20, this, [this] { Q_EMIT VerifyStatus(u"verify-retry-scan"_s, false); });
    QTimer::singleShot(40, this, [this, verify] {
        Q_EMIT VerifyStatus(
            verify == FakeFprintService::Verify::match ? u"verify-match"_s : u"verify-no-match"_s, true);
    });
}

void FakeFprintDevice::VerifyStop() { }
