/*
 * Holds the fixed order of the tabs and their text names, and picks the tabs to show: a tab must
 * belong to the rank and also be in the allowed set.
 */
#include "core/venue/VenueShellTab.h"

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
    // Reached only by a value outside the cases above; toString then gives the bare prefix.
    return {};
}

QString toString(VenueShellTab tab)
{
    return QStringLiteral("VenueTab.") + venueShellTabName(tab);
}

QList<VenueShellTab> venueTabsForRank(qint64 rank, const QSet<VenueShellTab>& allowed)
{
    QList<VenueShellTab> byRank;
    // Rank 0 and below leaves the list empty. For rank 2 with pool, report and staff allowed, the
    // result is pool and report.
    if (rank >= 3)
        byRank = allVenueShellTabs();
    else if (rank == 2)
        byRank = { VenueShellTab::pool, VenueShellTab::schedule, VenueShellTab::pass, VenueShellTab::report };
    else if (rank == 1)
        byRank = { VenueShellTab::pool };
    QList<VenueShellTab> tabs;
    // Walks the list and not the set, because a QSet has no dependable order.
    for (VenueShellTab tab : byRank)
        if (allowed.contains(tab))
            tabs.append(tab);
    return tabs;
}
