#pragma once

// A fingerprint service of our own on a private message bus (a dbus-daemon of its own, so tests
// running side by side never meet), answering as fprintd does
// ("net.reactivated.Fprint"): a default device, the user's enrolled fingers, claim, verify with its
// status signal, release. Each case sets how it answers; it can also leave the bus mid-verify.

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusObjectPath>
#include <QObject>
#include <QProcess>
#include <QStringList>

#include <memory>

class FakeFprintDevice;

class FakeFprintService : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "net.reactivated.Fprint.Manager")
public:
    enum class Verify { match, noMatch, never };

    FakeFprintService();
    ~FakeFprintService() override;

    // A connection of a client to the private bus this service lives on.
    QDBusConnection clientBus() const;

    bool hasDevice = true;
    QStringList enrolledFingers { QStringLiteral("right-index-finger") };
    Verify verify = Verify::match;
    int verifyStarts = 0;
    int claims = 0;
    int releases = 0;
    bool claimed = false;

    // Gives up the service's name, as a stopped fprintd does.
    void vanish();

public Q_SLOTS:
    QDBusObjectPath GetDefaultDevice();

private:
    friend class FakeFprintDevice;
    std::unique_ptr<QProcess> m_daemon;
    QString m_address;
    QDBusConnection m_bus;
    std::unique_ptr<FakeFprintDevice> m_device;
};

class FakeFprintDevice : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "net.reactivated.Fprint.Device")
public:
    explicit FakeFprintDevice(FakeFprintService& service)
        : m_service(service)
    {
    }

public Q_SLOTS:
    QStringList ListEnrolledFingers(const QString& username);
    void Claim(const QString& username);
    void Release();
    void VerifyStart(const QString& finger);
    void VerifyStop();

Q_SIGNALS:
    void VerifyStatus(const QString& result, bool done);

private:
    FakeFprintService& m_service;
};
