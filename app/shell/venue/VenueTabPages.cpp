/*
 * Holds the table that ties each tab to its label, lowest rank, object name prefix and page
 * builder, and makes pages from it. The shell's tab list, the labels and the pages all come from
 * this one table, so a row's rank or position changes what users see and in which order.
 * buildVenueTabPage() finds the row, strips the context of hooks the page is not meant to have,
 * runs the builder and then names the page.
 */
#include "shell/venue/VenueTabPages.h"

#include "admin/VenueCatalogTab.h"
#include "admin/VenuePassesTab.h"
#include "admin/VenuePriceTab.h"
#include "admin/VenueSettingsForm.h"
#include "admin/VenueStaffTab.h"
#include "book/ReportsTab.h"
#include "book/VenueBookTab.h"
#include "cashier/PoolView.h"
#include "kit/theme/LodanColors.h"
#include "kit/theme/ThemeContext.h"
#include "schedule/ScheduleSettingsForm.h"
#include "schedule/ScheduleTab.h"

#include <algorithm>
#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

QWidget* buildPoolPage(const VenueTabPageContext& context, QWidget* parent)
{
    // Below rank 2 the pool shows the visits' labels only.
    return new VenuePoolTab(context.orgId, context.venue.venueId, context.rank < 2, parent);
}

QWidget* buildPassesPage(const VenueTabPageContext& context, QWidget* parent)
{
    VenuePassesTabController::Inputs inputs;
    // The pass row of the table also says 10 s, but this builder does not read the row, so the two
    // values have to be changed together.
    inputs.refresh = 10s;
    return new VenuePassesTab(context.orgId, context.venue.venueId, parent, std::move(inputs));
}

QWidget* buildStaffPage(const VenueTabPageContext& context, QWidget* parent)
{
    return new VenueStaffTab(context.orgId, context.venue.venueId, parent);
}

QWidget* buildBookPage(const VenueTabPageContext& context, QWidget* parent)
{
    return new VenueBookTab({ context.orgId, context.organisation.name, context.organisation.shortName },
        context.venue.venueId, context.venue.name, parent);
}

QWidget* buildReportsPage(const VenueTabPageContext& context, QWidget* parent)
{
    return new VenueReportsTab(context.orgId, context.venue.venueId,
        { .organisationName = context.organisation.name,
            .organisationShortName = context.organisation.shortName,
            .venueName = context.venue.name },
        parent);
}

QWidget* buildSchedulePage(const VenueTabPageContext& context, QWidget* parent)
{
    // The openSettings passed on is empty when the settings tab is not offered.
    return new ScheduleTab(ScheduleTabContext { context.orgId, context.venue.venueId, context.venue.name,
                               static_cast<int>(context.rank), context.openSettings },
        parent);
}

QWidget* buildPricesPage(const VenueTabPageContext& context, QWidget* parent)
{
    return new VenuePriceTab(context.orgId, context.venue.venueId, parent);
}

QWidget* buildCatalogPage(const VenueTabPageContext& context, QWidget* parent)
{
    return new VenueCatalogTab(context.orgId, context.venue.venueId, parent);
}

QWidget* buildSettingsPage(const VenueTabPageContext& context, QWidget* parent)
{
    VenueSettingsForm::Hooks hooks;
    hooks.reloadVenueList = context.reloadVenueList;
    // The identifiers are copied because the context is a local of buildVenueTabPage() and is gone
    // by the time the form may still call this.
    hooks.bottomSection
        = [orgId = context.orgId, venueId = context.venue.venueId](
              QWidget* host) -> QWidget* { return new ScheduleSettingsForm(orgId, venueId, host); };
    return new VenueSettingsForm(context.orgId, context.venue.venueId, std::move(hooks), parent);
}

} // namespace

const QList<VenueTabPageEntry>& venueTabPages()
{
    using G = kit::LodanGlyph;
    using T = VenueLocalizations;
    // Row order is tab order, so the first row a user may see is the tab the shell opens with. The
    // label is a pointer to a member function, which keeps the table free of any one language. The
    // list is static because venueTabPage() hands out references into it.
    static const QList<VenueTabPageEntry> pages {
        { VenueShellTab::pool, G::people, &T::cashDesk, 1, "VenuePoolTab", "venue-pool-", std::nullopt,
            buildPoolPage },
        { VenueShellTab::schedule, G::weekCalendar, &T::agenda, 2, "ScheduleTab", "venue-schedule-tab-", 20s,
            buildSchedulePage },
        { VenueShellTab::pass, G::personCheck, &T::passesTab, 2, "VenuePassesTab", "venue-pass-tab-", 10s,
            buildPassesPage },
        { VenueShellTab::report, G::summarySheet, &T::reportsTab, 2, "VenueReportsTab", "venue-report-tab-",
            std::nullopt, buildReportsPage },
        { VenueShellTab::book, G::openBook, &T::visitBook, 3, "VenueBookTab", "venue-book-tab-", std::nullopt,
            buildBookPage },
        { VenueShellTab::prices, G::priceTag, &T::priceList, 3, "VenuePriceTab", "venue-price-tab-",
            std::nullopt, buildPricesPage },
        { VenueShellTab::catalog, G::list, &T::items, 3, "VenueCatalogTab", "venue-catalog-tab-",
            std::nullopt, buildCatalogPage },
        { VenueShellTab::staff, G::nameBadge, &T::staff, 3, "VenueStaffTab", "venue-staff-tab-", std::nullopt,
            buildStaffPage },
        { VenueShellTab::settings, G::gear, &T::settings, 3, "VenueSettingsForm", "venue-settings-tab-",
            std::nullopt, buildSettingsPage },
    };
    return pages;
}

const VenueTabPageEntry& venueTabPage(VenueShellTab tab)
{
    const QList<VenueTabPageEntry>& pages = venueTabPages();
    const auto row = std::find_if(
        pages.begin(), pages.end(), [tab](const VenueTabPageEntry& entry) { return entry.tab == tab; });
    // A tab added to the enumeration without a row ends here, as there is nothing to return a
    // reference to.
    if (row == pages.end())
        throw std::logic_error("a venue tab without a row in the page table");
    return *row;
}

QString venueTabLabel(const VenueLocalizations& texts, VenueShellTab tab)
{
    // Calls the row's member function on the given texts; for pool this is texts.cashDesk().
    return (texts.*venueTabPage(tab).label)();
}

QWidget* buildVenueTabPage(const VenueTabPageContext& context, QWidget* parent)
{
    const VenueTabPageEntry& entry = venueTabPage(context.tab);
    VenueTabPageContext given = context;
    // Schedule starts at rank 2 and settings at 3, so a user of rank 2 gets the schedule without a
    // way to the settings.
    if (context.tab == VenueShellTab::schedule && !context.tabs.contains(VenueShellTab::settings))
        given.openSettings = nullptr;
    if (context.tab != VenueShellTab::schedule)
        given.openSettings = nullptr;
    if (context.tab != VenueShellTab::settings)
        given.reloadVenueList = nullptr;
    QWidget* page = entry.build(given, parent);
    // Set after building, so it replaces a name the builder gave; venue v7 on the pool tab gives
    // venue-pool-v7.
    if (entry.keyPrefix)
        page->setObjectName(QString::fromLatin1(*entry.keyPrefix) + context.venue.venueId);
    return page;
}
