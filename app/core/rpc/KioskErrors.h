#pragma once

#include "core/errors/AppError.h"

#include <optional>

// Failures of kiosk calls (entrance and firing line). Their text forms carry the code.

// Why the server refused the device's kiosk pass.
enum class PassRefusalReason {
    revoked,
    expired,
    replaced,
    disabled,
    inactive,
    afterHours,
    shiftEnded,
    stationLocked,
    stationBlocked
};

QString passRefusalReasonName(PassRefusalReason reason);
// The pass refusal for a server code; the code must equal a table key.
std::optional<PassRefusalReason> passRefusalReasonFromCode(const QString& code);

// The call did not reach the server or took longer than its time-out.
class KioskOfflineError : public AppError {
public:
    QString typeName() const override { return QStringLiteral("KioskOfflineError"); }
};

// The code of a kiosk call whose connection failed its certificate check.
inline constexpr QLatin1StringView kInsecureConnectionCode("insecure_connection");

// A failure the kiosk may retry or show as it comes: a server code, the message of a database or
// authentication error, "unexpected", "insecure_connection", or "bad_response:" and the function's
// name.
class KioskServerError : public AppError {
public:
    explicit KioskServerError(QString code)
        : m_code(std::move(code))
    {
    }
    QString typeName() const override { return QStringLiteral("KioskServerError"); }
    QString text() const override { return QStringLiteral("QuarnServerException(%1)").arg(m_code); }
    QString property(QLatin1StringView name) const override
    {
        return name == QLatin1StringView("code") ? m_code : QString();
    }
    const QString& code() const { return m_code; }

private:
    QString m_code;
};

// A business refusal: a code, optionally followed by ":" and a detail naming a field.
class KioskRequestRefusedError : public AppError {
public:
    explicit KioskRequestRefusedError(QString code)
        : m_code(std::move(code))
    {
    }
    QString typeName() const override { return QStringLiteral("KioskRequestRefusedError"); }
    QString text() const override { return QStringLiteral("QuarnRejectedException(%1)").arg(m_code); }
    QString property(QLatin1StringView name) const override
    {
        return name == QLatin1StringView("code") ? m_code : QString();
    }
    const QString& code() const { return m_code; }

private:
    QString m_code;
};

// The server refused a one-time code; helperCodeDisabled is true for a disabled helper code.
class KioskBadCodeError : public AppError {
public:
    explicit KioskBadCodeError(bool helperCodeDisabled)
        : m_helperCodeDisabled(helperCodeDisabled)
    {
    }
    QString typeName() const override { return QStringLiteral("KioskBadCodeError"); }
    QString text() const override
    {
        return QStringLiteral("KioskBadCodeError(%1)")
            .arg(m_helperCodeDisabled ? QStringLiteral("helper_code_disabled") : QStringLiteral("bad_code"));
    }
    bool helperCodeDisabled() const { return m_helperCodeDisabled; }

private:
    bool m_helperCodeDisabled;
};

// The server refused the device's kiosk pass.
class PassRefusedError : public AppError {
public:
    explicit PassRefusedError(PassRefusalReason reason)
        : m_reason(reason)
    {
    }
    QString typeName() const override { return QStringLiteral("PassRefusedError"); }
    QString text() const override
    {
        return QStringLiteral("QuarnPassRejected(%1)").arg(passRefusalReasonName(m_reason));
    }
    PassRefusalReason reason() const { return m_reason; }

private:
    PassRefusalReason m_reason;
};

// True for a KioskServerError whose code asks to wait and retry.
bool isRetryLaterCode(const std::exception& error);
