#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

// A one-time code that registers a computer as a station of the venue.
struct VenueStationCode {
    QString code;
    QString label;
    std::optional<QDateTime> expiresAt;
    qint64 ttlMin = 5;
    QString qr; // the text the code's QR image encodes

    friend bool operator==(const VenueStationCode&, const VenueStationCode&) = default;
};

VenueStationCode readStationCode(const QJsonObject& reply);
