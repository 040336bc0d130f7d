#pragma once

#include "core/venue/VenueList.h"
#include "kit/venue/LodanGlyph.h"
#include "l10n/VenueLocalizations.h"
#include "shell/venue/VenueShellTab.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

class QWidget;

// Everything a tab page may be given.
struct VenueTabPageContext {
    VenueShellTab tab = VenueShellTab::pool;
    QString orgId;
    VenueOrganisation organisation;
    VenueRecord venue;
    qint64 rank = 0;
    QList<VenueShellTab> tabs;
    // Chooses the settings tab; the schedule page gets it only when settings is offered.
    std::function<void()> openSettings;
    // Loads the organisation's venue list again (after the program was switched on or off); ends
    // when the new list is in place and fails when it could not be loaded.
    std::function<QCoro::Task<void>()> reloadVenueList;
};

// One row of the tab table: the tab, its rail icon and label, the lowest rank that sees it, the
// page's name, the key prefix its object name takes (followed by the venue's identifier), the
// refresh period it is given and its builder.
struct VenueTabPageEntry {
    VenueShellTab tab;
    kit::LodanGlyph icon;
    QString (VenueLocalizations::*label)() const;
    qint64 lowestRank;
    const char* pageName;
    std::optional<const char*> keyPrefix;
    std::optional<std::chrono::seconds> refresh;
    std::function<QWidget*(const VenueTabPageContext& context, QWidget* parent)> build;
};

// The table of the pages behind the tabs, one row per tab in the tabs' order. A feature plugs its
// page in here.
const QList<VenueTabPageEntry>& venueTabPages();
const VenueTabPageEntry& venueTabPage(VenueShellTab tab);
QString venueTabLabel(const VenueLocalizations& texts, VenueShellTab tab);

// The page of the context's tab, its object name set to its key when it has one.
QWidget* buildVenueTabPage(const VenueTabPageContext& context, QWidget* parent);
