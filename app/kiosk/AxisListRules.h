#pragma once

#include "kiosk/AxisState.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// What the firing-line screens list and in which order, derived from the controller's state.

// The visits to list: those matching the search by first or last name; with myLaneOnly, only the
// visits on the device's lane, the most recent activity first.
QList<QuarnAxisVisit> filterAxisVisits(const QuarnAxisState& state, const QString& search, bool myLaneOnly);
// The later of the server's last entry and this device's last entry for the visit.
std::optional<QDateTime> latestVisitActivity(const QuarnAxisState& state, const QuarnAxisVisit& visit);
// The shots shown for the visit over all ammunition types, unsent own entries included.
qint64 visitShotTotal(const QuarnAxisState& state, const QString& visitId);
// The catalogue's ammunition types, the ones used on this device first, most recent on top.
QList<QuarnAmmoType> orderAmmoByRecent(const QuarnAxisState& state);

// The foreign entries of one earlier person.
struct QueuedEntriesGroup {
    QString ownerKey;
    QString ownerName; // the last non-empty name among the entries
    int count = 0;
    bool operator==(const QueuedEntriesGroup&) const = default;
};
// In the order their keys first appear in the queue.
QList<QueuedEntriesGroup> groupQueuedEntriesByPerson(const QuarnAxisState& state);
