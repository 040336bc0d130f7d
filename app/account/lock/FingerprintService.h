#pragma once

#include "core/errors/AppError.h"

#include <QCoroTask>
#include <QString>

#include <memory>

// A failure of the platform authenticator that carries the platform's code ("NotAvailable",
// "NotEnrolled", "PasscodeNotSet", or the platform's own name of the error).
class FingerprintPlatformError : public AppError {
public:
    FingerprintPlatformError(QString code, QString message = {})
        : m_code(std::move(code))
        , m_message(std::move(message))
    {
    }
    QString typeName() const override { return QStringLiteral("FingerprintPlatformError"); }
    QString text() const override { return QStringLiteral("FingerprintPlatformError(%1)").arg(m_code); }
    QString property(QLatin1StringView name) const override
    {
        return name == QLatin1StringView("code") ? m_code : QString();
    }
    const QString& code() const { return m_code; }
    const QString& message() const { return m_message; }

private:
    QString m_code;
    QString m_message;
};

// The authenticator has no implementation on this system at all.
class FingerprintMissingPlatformError : public AppError {
public:
    QString typeName() const override { return QStringLiteral("FingerprintMissingPlatformError"); }
};

// True for the codes that only say this device cannot authenticate (no reader, no enrolled
// finger, no device password): an ordinary state, not a failure worth a report.
bool isFingerprintUnusableError(const FingerprintPlatformError& error);

// The operating system's biometric authenticator, as the platform offers it.
class FingerprintAuthenticator {
public:
    virtual ~FingerprintAuthenticator() = default;
    // Whether the user can authenticate on this device now.
    virtual QCoro::Task<bool> canAuthenticate() = 0;
    // Runs one authentication; true when the user was recognised. `reason` is what the prompt
    // shows where the platform shows one.
    virtual QCoro::Task<bool> authenticate(QString reason) = 0;
    // Ends an authentication in progress; it then answers false.
    virtual void cancel() { }
};

// The application's access to the authenticator. Both operations answer false for every platform
// failure: one that carries a code is reported unless it only says the device cannot
// authenticate; a missing platform implementation gives false without a report; anything else
// reaches the caller.
class FingerprintService {
public:
    explicit FingerprintService(std::shared_ptr<FingerprintAuthenticator> authenticator);

    // Whether this system has an authenticator at all, and whether it can authenticate now.
    struct Answer {
        bool offered = false;
        bool available = false;
    };
    QCoro::Task<Answer> queryFingerprint();
    QCoro::Task<bool> isFingerprintAvailable();
    // An empty reason shows the program's title.
    QCoro::Task<bool> verifyFingerprint(QString reason);
    void cancelVerify();

private:
    std::shared_ptr<FingerprintAuthenticator> m_authenticator;
};
