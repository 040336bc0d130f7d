#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// A device that a kiosk, a helper or a staff member works on at the venue.
struct VenuePass {
    QString id;
    QString kind; // "kiosk", "staff"; anything else is a helper's pass
    QString label;
    QString deviceLabel;
    std::optional<QString> helperId;
    std::optional<QString> personId;
    std::optional<QDateTime> issuedAt;
    std::optional<QDateTime> lastSeenAt;
    bool stale = false;

    friend bool operator==(const VenuePass&, const VenuePass&) = default;
};

// A helper of the club.
struct VenueHelper {
    QString id;
    QString firstName;
    QString lastName;
    std::optional<QDateTime> validFrom;
    std::optional<QDateTime> validTo;
    bool active = true;
    bool authorizedToday = false;

    friend bool operator==(const VenueHelper&, const VenueHelper&) = default;
};

struct VenueHelperPinState {
    QString helperId;
    bool hasPin = false;
    bool held = false;
    std::optional<QDateTime> codeExpiresAt;

    friend bool operator==(const VenueHelperPinState&, const VenueHelperPinState&) = default;
};

struct VenueHelperPinList {
    bool canManage = false;
    QList<VenueHelperPinState> helpers;

    friend bool operator==(const VenueHelperPinList&, const VenueHelperPinList&) = default;
};

// A one-time code that lets a kiosk or a helper in. Its validity counts from the reply's arrival.
struct VenuePassCode {
    QString code;
    QString qr;
    qint64 ttlMin = 5;

    friend bool operator==(const VenuePassCode&, const VenuePassCode&) = default;
};

// One pass of a day's pass log.
struct VenuePassLogEntry {
    QString kind;
    QString label;
    QString deviceLabel;
    std::optional<QDateTime> issuedAt;
    std::optional<QDateTime> lastSeenAt;
    std::optional<QDateTime> endedAt;
    QString endKind = QStringLiteral("active");
    std::optional<QString> endedByName;

    friend bool operator==(const VenuePassLogEntry&, const VenuePassLogEntry&) = default;
};

VenuePass readVenuePass(const QJsonObject& map);
VenueHelper readVenueHelper(const QJsonObject& map);
VenueHelperPinState readHelperPinState(const QJsonObject& map);
// Throws JsonFormatError when `helpers` is there but not a list.
VenueHelperPinList readHelperPinList(const QJsonObject& reply);
VenuePassCode readVenuePassCode(const QJsonObject& reply);
VenuePassLogEntry readVenuePassLogEntry(const QJsonObject& map);

// Every map of the reply's list `key`; a missing list is empty, a value that is not a list throws
// JsonFormatError.
QList<QJsonObject> requireReplyList(const QJsonObject& reply, const QString& key);
