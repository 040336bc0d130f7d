/*
 * Names the tabs and works out which of them a rank may see, taking the rank limits and the order
 * from the page table.
 */
#include "shell/venue/VenueShellTab.h"

#include "shell/venue/VenueTabPages.h"

const QList<VenueShellTab>& allVenueShellTabs()
{
    static const QList<VenueShellTab> tabs { VenueShellTab::pool, VenueShellTab::schedule,
        VenueShellTab::pass, VenueShellTab::report, VenueShellTab::book, VenueShellTab::prices,
        VenueShellTab::catalog, VenueShellTab::staff, VenueShellTab::settings };
    return tabs;
}

QString venueShellTabName(VenueShellTab tab)
{
    switch (tab) {
    case VenueShellTab::pool:
        return QStringLiteral("pool");
    case VenueShellTab::schedule:
        return QStringLiteral("schedule");
    case VenueShellTab::pass:
        return QStringLiteral("pass");
    case VenueShellTab::report:
        return QStringLiteral("report");
    case VenueShellTab::book:
        return QStringLiteral("book");
    case VenueShellTab::prices:
        return QStringLiteral("prices");
    case VenueShellTab::catalog:
        return QStringLiteral("catalog");
    case VenueShellTab::staff:
        return QStringLiteral("staff");
    case VenueShellTab::settings:
        return QStringLiteral("settings");
    }
    // Reached only by a value outside the enumeration, since the cases cover all nine members.
    return {};
}

QString toString(VenueShellTab tab)
{
    return QStringLiteral("VenueTab.") + venueShellTabName(tab);
}

QList<VenueShellTab> venueTabsForRank(qint64 rank, const QSet<VenueShellTab>& allowed)
{
    QList<VenueShellTab> tabs;
    // The table's order decides the result, not the unordered set. Rank 2 with pool, report and
    // prices allowed gives pool and report, as prices starts at 3. A row with a lowest rank below
    // 1 is offered to nobody.
    for (const VenueTabPageEntry& row : venueTabPages())
        if (row.lowestRank >= 1 && rank >= row.lowestRank && allowed.contains(row.tab))
            tabs.append(row.tab);
    return tabs;
}
