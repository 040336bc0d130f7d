#pragma once

#include "admin/VenueStationRecords.h"
#include "kit/theme/KitEnums.h"

#include <QWidget>

#include <functional>

class VenueLocalizations;

kit::LodanPillTone stationStateTone(StationAdminState state);
QString stationStateLabel(const VenueLocalizations& texts, StationAdminState state);

// One station: its name, state and kind, what is going on there, and the manager's actions.
class VenueStationTile : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> resume;
        std::function<void()> extend;
        std::function<void()> revoke;
    };
    VenueStationTile(
        const VenueStationRow& row, bool canManage, bool busy, Actions actions, QWidget* parent = nullptr);
};
