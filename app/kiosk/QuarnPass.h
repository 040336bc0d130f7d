#pragma once

#include "core/rpc/KioskErrors.h"

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <optional>

// The device's kiosk pass and the entrance form configuration it carries.

enum class KioskMode { axis, entrance };

QString kioskModeName(KioskMode mode);

struct QuarnEntranceConfig {
    QStringList requiredFields;
    QString regulationsVersion;
    QStringList bases = defaultBases();

    static QStringList defaultBases();
    friend bool operator==(const QuarnEntranceConfig&, const QuarnEntranceConfig&) = default;
};

struct QuarnPass {
    QString token; // never empty; sent as p_pass
    KioskMode mode = KioskMode::entrance;
    QString venueName;
    std::optional<QString> personName;
    QDateTime validUntil;
    std::optional<QString> actorId;
    std::optional<QString> venueId;
    QuarnEntranceConfig entranceConfig;

    friend bool operator==(const QuarnPass&, const QuarnPass&) = default;
};

// Why a pass ended or a code was refused, as the start screen tells it.
enum class PassEndNotice {
    expired,
    revoked,
    replaced,
    disabled,
    inactive,
    badCode,
    helperCodeDisabled,
    offline,
    // The connection failed its certificate check.
    notSecure,
    error
};

PassEndNotice passNoticeOf(PassRefusalReason reason);

// Expired when the validity ends at or before `now`.
bool isPassExpired(const QuarnPass& pass, const QDateTime& now);

// A pass reply of the server. Throws KioskServerError "bad_kind" or "no_pass", or
// FieldDecodeError "quarn_session.<key>" for a missing venue name or validity end.
QuarnPass decodeQuarnPass(
    const QJsonObject& reply, const std::optional<QString>& fallbackToken = std::nullopt);

// The stored form, keys in a fixed order, the validity end as UTC with milliseconds and "Z".
QString passToJson(const QuarnPass& pass);
QJsonObject entranceConfigToJson(const QuarnEntranceConfig& config);
// None for anything that is not a complete stored pass.
std::optional<QuarnPass> decodeStoredPass(const QJsonValue& value);
QuarnEntranceConfig decodeEntranceConfig(const QJsonValue& value);
