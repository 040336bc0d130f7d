#pragma once

#include "core/scope/AppScope.h"
#include "core/venue/VenueList.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QObject;
class QWidget;

// The signed-in user's clubs as the rail needs them.
struct ShellClubs {
    // Empty while they load or when they are unknown.
    QList<VenueOrganisation> clubs;
    std::optional<QString> selectedClubId;
};

// What the rail takes from the account, cash desk and station screens that are not the shell's
// own. Each is optional: an entry whose source is missing is shown disabled (or not at all where
// its condition cannot hold without it).
struct ShellRailSources {
    std::function<ShellClubs()> clubs;
    std::function<void()> clearSelectedClub;
    // Fingerprint available and enabled: the cash desk can be locked.
    std::function<bool()> cashierLockOffered;
    std::function<void()> lockCashier;
    // The staff's way to register this computer as a station of the organisation's venue.
    std::function<void(QWidget* context, QString orgId, QString venueId)> openStaffStationRegister;
    // The staff PIN set-up page, with its done and cancel actions.
    std::function<QWidget*(std::function<void()> done, std::function<void()> cancel)> buildStaffPinSetup;
    // Calls back whenever one of the sources above changes, while the context lives.
    std::function<void(QObject* context, std::function<void()> changed)> watch;
};

extern const Provider<ShellRailSources> shellRailSourcesProvider;
