#pragma once

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <exception>
#include <memory>
#include <optional>

class RpcClient;

// The program's entry for one venue: its mode and status there.
struct VenueQuarnEntry {
    // "write" while the program is in use; a missing or unknown mode reads as "none".
    QString mode = QStringLiteral("none");
    std::optional<QString> status;

    // The program has never been set up at the venue.
    bool notSetUp() const { return mode == u"none" && !status; }
    bool operator==(const VenueQuarnEntry&) const = default;
};

// One venue of an organisation, as the venue list gives it.
struct VenueRecord {
    QString venueId;
    QString name;
    bool isHome = false;
    // False: the program is switched off at the venue.
    bool enabled = true;
    std::optional<VenueQuarnEntry> quarn;
    std::optional<QString> canEnableError;

    // The venue's entry says the program is not set up there.
    bool programNotSetUp() const { return quarn && quarn->notSetUp(); }
    bool operator==(const VenueRecord&) const = default;
};

// The venues a user may open in one organisation, with the user's rank there (0: none).
struct VenueList {
    qint64 rank = 0;
    QList<VenueRecord> venues;
    // The server withheld the list until the session proves the second factor (again).
    bool secondFactorRefused = false;
};

// The organisation record handed to the pages that print its name.
struct VenueOrganisation {
    QString id;
    QString name;
    QString kind = QStringLiteral("club");
    bool isDemo = false;
    // The club's short name, when it has one: the printouts' file names use it.
    std::optional<QString> shortName;
};

VenueRecord readVenueRecord(const QJsonObject& map);
VenueList readVenueList(const QJsonObject& reply);

// The refusals that mean "no access to this organisation's venues" rather than a failure.
bool isVenueAccessError(const std::exception& error);
// The access refusals that a proven second factor would lift.
bool isSecondFactorRefusal(const std::exception& error);

// lodan_venue_list for the organisation; an access refusal gives rank 0 without venues, any other
// failure travels on.
QCoro::Task<VenueList> loadVenueList(std::shared_ptr<const RpcClient> client, QString orgId);

// The venue a shell opens when the user chose none: the home venue, else the first that is
// switched on, else the first. None for an empty list.
std::optional<VenueRecord> defaultVenue(const QList<VenueRecord>& venues);
