#pragma once

#include "account/lock/FingerprintService.h"

#include <QDBusConnection>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <optional>

// The fingerprint reader through the fprintd service ("net.reactivated.Fprint") over D-Bus: the
// default device, the user's enrolled fingers, claim, verify with its status signal, release.
// fprintd shows no prompt of its own; the lock screen shows the reason while a verify runs.
// Available means: the service answers, a device exists and the user has an enrolled finger.
class FprintdAuthenticator : public QObject, public FingerprintAuthenticator {
    Q_OBJECT
public:
    // The system bus in the program, connected to at the first call; tests hand in a private
    // session bus.
    explicit FprintdAuthenticator(std::optional<QDBusConnection> bus = std::nullopt,
        std::chrono::milliseconds verifyLimit = std::chrono::seconds(60));
    ~FprintdAuthenticator() override;

    QCoro::Task<bool> canAuthenticate() override;
    QCoro::Task<bool> authenticate(QString reason) override;
    void cancel() override;

Q_SIGNALS:
    // Internal: a verify ended (its result, or the service gone, or cancelled).
    void verifyEnded();

private Q_SLOTS:
    void onVerifyStatus(const QString& result, bool done);

private:
    // A computer where nobody signs in at the cash desk never connects to the system bus.
    QDBusConnection bus();
    QCoro::Task<QString> defaultDevice();
    void endVerify(std::optional<bool> matched, std::optional<FingerprintPlatformError> failure);

    std::optional<QDBusConnection> m_bus;
    std::chrono::milliseconds m_verifyLimit;
    QString m_verifyDevice;
    bool m_verifying = false;
    std::optional<bool> m_matched;
    std::optional<FingerprintPlatformError> m_failure;
};
