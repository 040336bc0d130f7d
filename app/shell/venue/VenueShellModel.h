#pragma once

#include "core/venue/VenueList.h"
#include "shell/venue/VenueShellTab.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// What a venue shell tells the frame around its page: the venue, the tabs it offers with their
// labels, which is chosen, and the actions that choose another tab or venue.
struct VenueShellModel {
    std::optional<QString> venueName;
    QList<VenueShellTab> tabs;
    QStringList labels;
    int selectedIndex = 0;
    std::function<void(int index)> selectTab;
    QList<VenueRecord> candidates;
    std::optional<QString> selectedVenueId;
    std::function<void(const QString& venueId)> selectVenue;

    // The same picture: everything but the actions.
    bool sameView(const VenueShellModel& other) const
    {
        return venueName == other.venueName && tabs == other.tabs && labels == other.labels
            && selectedIndex == other.selectedIndex && candidates == other.candidates
            && selectedVenueId == other.selectedVenueId;
    }
};
