#pragma once

#include "admin/PassRecords.h"
#include "schedule/ScheduleRecords.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

enum class PassHolderKind { kiosk, staff, helper };
// In sort order.
enum class PassHolderPresence { working, noSignal, off };

// One tile of the passes board: a holder with its passes.
struct VenueStatusEntry {
    QString id;
    PassHolderKind kind = PassHolderKind::helper;
    QString name;
    PassHolderPresence presence = PassHolderPresence::off;
    QList<VenuePass> passes;
    std::optional<VenueHelper> record;

    friend bool operator==(const VenueStatusEntry&, const VenueStatusEntry&) = default;
};

using VenueStatusList = QList<VenueStatusEntry>;
// Today's planned staff with at least one shift, keyed by person id, else helper id.
using VenuePlanByPerson = QMap<QString, ScheduleStaffRow>;

PassHolderPresence presenceOf(const QList<VenuePass>& passes);
bool compareStatusEntries(const VenueStatusEntry& a, const VenueStatusEntry& b);
QString statusSortKey(const VenueStatusEntry& entry);

// The venue's holders: the active helpers, then passes of unknown helpers, staff and kiosks (one
// kiosk tile even without a kiosk pass), sorted by presence and surname.
VenueStatusList buildVenueStatusList(const QList<VenueHelper>& helpers, const QList<VenuePass>& passes);

// The key under which an entry is looked up in today's plan.
QString planKeyOf(const VenueStatusEntry& entry);
QString planKeyOf(const ScheduleStaffRow& row);
// The plan of a loaded day; none when nobody on it has a shift.
std::optional<VenuePlanByPerson> planByPersonOf(const QList<ScheduleStaffRow>& staff);
// The list with an off entry for every planned person it lacks.
VenueStatusList addPlannedPeople(VenueStatusList list, const std::optional<VenuePlanByPerson>& plan);
bool isPlannedAndOff(const VenueStatusEntry& entry, const std::optional<VenuePlanByPerson>& plan);
