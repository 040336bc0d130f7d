#pragma once

#include "core/config/PlatformName.h"
#include "core/errors/AppError.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

class BackendClient;

enum class SupportMessageKind { bug, problem, other };
// notSecure: the connection failed its certificate check.
enum class SupportSendFailureKind { tooMany, other, offline, notSecure };

QString supportMessageKindValue(SupportMessageKind kind);

// Why a support message did not go out.
class SupportSendFailure : public AppError {
public:
    explicit SupportSendFailure(SupportSendFailureKind kind)
        : m_kind(kind)
    {
    }
    SupportSendFailureKind kind() const { return m_kind; }
    QString typeName() const override { return QStringLiteral("SupportSendFailure"); }
    QString text() const override;

private:
    SupportSendFailureKind m_kind;
};

struct SupportMessage {
    SupportMessageKind kind = SupportMessageKind::bug;
    QString message;
    std::optional<QString> appVersion;
    QString platform;
    std::optional<QString> orgId;
    std::optional<QString> venueId;
};

// The edge function's payload: texts only; a value that is none is left out.
QJsonObject supportMessagePayload(const SupportMessage& message);

inline constexpr std::chrono::seconds supportSendTimeout { 20 };

// Sends the message through the support-message edge function. Success is a 2xx reply without
// x-relay-error: true; 429 fails as tooMany, any other reply as other, a connection that failed
// its certificate check as notSecure, no reply within the time limit or any other failure as offline.
QCoro::Task<void> sendSupportMessage(std::shared_ptr<BackendClient> client, SupportMessage message,
    std::chrono::milliseconds timeout = supportSendTimeout);
