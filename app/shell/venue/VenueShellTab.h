#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// The tabs of the venue side, in the order they are offered.
enum class VenueShellTab { pool, schedule, pass, report, book, prices, catalog, staff, settings };

const QList<VenueShellTab>& allVenueShellTabs();

// The member's name: "pool", "schedule" …
QString venueShellTabName(VenueShellTab tab);
// "VenueTab." followed by the member's name, the way the venue side prints a tab.
QString toString(VenueShellTab tab);

// The tabs a rank may see, kept only where allowed: 1 the pool; 2 adds schedule, passes and
// reports; 3 and above all nine; 0 or below none.
QList<VenueShellTab> venueTabsForRank(qint64 rank, const QSet<VenueShellTab>& allowed);

inline size_t qHash(VenueShellTab tab, size_t seed = 0)
{
    return ::qHash(static_cast<int>(tab), seed);
}
