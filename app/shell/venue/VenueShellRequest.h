#pragma once

#include "core/venue/VenueList.h"
#include "shell/venue/VenueShellModel.h"
#include "shell/venue/VenueShellTab.h"

#include <QSet>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

// How an owner asks for a venue shell: the organisation, the tabs it allows and the frames
// around what the shell shows. The shell itself is built at the top of the program; a screen of a
// feature receives a VenueShellBuilder from there and never names the shell's view.
struct VenueShellRequest {
    QString orgId;
    // Handed unchanged to the book and report pages.
    VenueOrganisation organisation;
    QSet<VenueShellTab> allowedTabs;
    // Around the loading indicator and the load failure.
    std::function<QWidget*(QWidget* child)> errorFrame;
    // Shown alone when the rank offers no tab.
    std::function<QWidget*()> noTabs;
    // Around the chosen page, with the description of the tabs and venues.
    std::function<QWidget*(const VenueShellModel& model, QWidget* content)> pageFrame;
    // Only this venue is offered.
    std::optional<QString> fixedVenueId;
    // Shown while the list loads; the error frame around a spinner when unset.
    std::function<QWidget*()> loadingView;
};

using VenueShellBuilder = std::function<QWidget*(VenueShellRequest spec, QWidget* parent)>;
