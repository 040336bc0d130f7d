#pragma once

#include "admin/PassStatusList.h"
#include "kit/venue/LodanActionNoteController.h"

#include <QWidget>

#include <functional>
#include <optional>

class VenueLocalizations;

// What the tiles need for their PIN menus and pills.
struct PassBoardPins {
    QString orgId;
    QString venueId;
    bool canManageStations = false; // the station list is loaded and may be managed
    std::optional<VenueHelperPinList> helperPins;
    kit::LodanActionNoteControllerPtr note;
    std::function<void()> reloadHelperPins;
};

struct PassBoardActions {
    std::function<void(const VenuePass&)> revoke;
    // The kiosk's code, or a helper's (id and name).
    std::function<void()> admitKiosk;
    std::function<void(const QString& id, const QString& name)> admitHelper;
    PassBoardPins pins;
};

// The line of today's shifts of a planned entry, or the no-plan text.
QString planLine(
    const VenueLocalizations& texts, const VenueStatusEntry& entry, const VenuePlanByPerson& plan);
// What one pass row of a tile says: its device, since when, and its last signal.
QString passRowText(const VenueLocalizations& texts, const VenuePass& pass);

// One holder of the passes board: name, presence, plan, passes with their disconnect buttons, and
// the let-in button while the holder is off.
QWidget* buildStaffTile(const VenueStatusEntry& entry, const std::optional<VenuePlanByPerson>& plan,
    bool issuing, const PassBoardActions& actions, QWidget* parent);

// The tiles in wraps, the planned people who are not yet in above the rest.
QWidget* layoutPassesBoard(const VenueStatusList& entries, const std::optional<VenuePlanByPerson>& plan,
    bool issuing, const PassBoardActions& actions, int width, QWidget* parent);
