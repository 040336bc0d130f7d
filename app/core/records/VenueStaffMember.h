#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

// A staff member of the club, as listed for a venue.
struct VenueStaffMember {
    QString personId;
    QString firstName;
    QString lastName;
    QString role;
    QStringList capabilities;

    friend bool operator==(const VenueStaffMember&, const VenueStaffMember&) = default;
};

VenueStaffMember readVenueStaffMember(const QJsonObject& map);
