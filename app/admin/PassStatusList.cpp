/*
 * Builds the sorted holder list of the passes board from helpers and passes, and matches it with
 * today's plan. buildVenueStatusList sorts the passes into groups, makes one entry per holder and
 * orders them; addPlannedPeople then adds the planned people who have no entry and sorts again by
 * the same comparison. Both sides meet through planKeyOf, which must give the same key for an
 * entry and for the plan row of the same person.
 */
#include "admin/PassStatusList.h"

#include "admin/VenueStationRecords.h"

#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Groups of passes in the order their first pass came.
struct PassGroups {
    // Holds each key once, in order of arrival, because a QHash has no dependable order of its
    // own.
    QStringList order;
    QHash<QString, QList<VenuePass>> passes;

    void add(const QString& key, const VenuePass& pass)
    {
        if (!passes.contains(key))
            order.append(key);
        passes[key].append(pass);
    }
};

QString labelKey(const VenuePass& pass)
{
    // Groups passes that carry no holder id: " Anna " and "anna" both give "label:anna". The
    // prefix keeps a label apart from an id with the same text.
    return u"label:"_s + pass.label.trimmed().toLower();
}

VenueStatusEntry entryOfGroup(PassHolderKind kind, const QList<VenuePass>& passes)
{
    // The group must not be empty, as its first pass supplies the id and the name. PassGroups
    // creates a group only together with a pass.
    return VenueStatusEntry { .id = passes.first().id,
        .kind = kind,
        .name = passes.first().label,
        .presence = presenceOf(passes),
        .passes = passes,
        .record = std::nullopt };
}

} // namespace

PassHolderPresence presenceOf(const QList<VenuePass>& passes)
{
    if (passes.isEmpty())
        return PassHolderPresence::off;
    // One pass that still reports is enough for working; noSignal means that all of them are
    // stale.
    const bool reporting
        = std::any_of(passes.begin(), passes.end(), [](const VenuePass& p) { return !p.stale; });
    return reporting ? PassHolderPresence::working : PassHolderPresence::noSignal;
}

QString statusSortKey(const VenueStatusEntry& entry)
{
    if (entry.kind == PassHolderKind::kiosk)
        return QString(QChar(0xFFFF)) + entry.id;
    const QString name = entry.name.trimmed();
    QString surname;
    if (entry.record) {
        surname = entry.record->lastName.trimmed();
    } else {
        // Without a helper record the last word counts as the surname: "Anna van Berg" sorts under
        // "berg", and a single word is used whole.
        const qsizetype blank = name.lastIndexOf(u' ');
        surname = blank < 0 ? name : name.mid(blank + 1);
    }
    // The full name and then the id settle equal surnames, so the order does not hang on the order
    // of the input.
    return surname.toLower() + u' ' + name.toLower() + u' ' + entry.id;
}

bool compareStatusEntries(const VenueStatusEntry& a, const VenueStatusEntry& b)
{
    // Relies on the order in which PassHolderPresence declares its values; reordering them
    // reorders the board.
    if (a.presence != b.presence)
        return static_cast<int>(a.presence) < static_cast<int>(b.presence);
    return statusSortKey(a) < statusSortKey(b);
}

VenueStatusList buildVenueStatusList(const QList<VenueHelper>& helpers, const QList<VenuePass>& passes)
{
    QSet<QString> helperIds;
    for (const VenueHelper& helper : helpers)
        helperIds.insert(helper.id);

    QList<VenuePass> kiosks;
    PassGroups staff;
    PassGroups ofHelpers;
    PassGroups loose;
    for (const VenuePass& pass : passes) {
        if (pass.kind == u"kiosk"_s)
            kiosks.append(pass);
        else if (pass.kind == u"staff"_s)
            staff.add(pass.personId.value_or(labelKey(pass)), pass);
        else if (pass.helperId && helperIds.contains(*pass.helperId))
            ofHelpers.add(*pass.helperId, pass);
        else
            loose.add(pass.helperId.value_or(labelKey(pass)), pass);
    }

    VenueStatusList list;
    // Every helper passed in gets an entry, with or without passes; the active flag is not looked
    // at here.
    for (const VenueHelper& helper : helpers) {
        const QList<VenuePass> own = ofHelpers.passes.value(helper.id);
        list.append(VenueStatusEntry { .id = helper.id,
            .kind = PassHolderKind::helper,
            .name = joinFirstLast(helper.firstName, helper.lastName),
            .presence = presenceOf(own),
            .passes = own,
            .record = helper });
    }
    for (const QString& key : loose.order)
        list.append(entryOfGroup(PassHolderKind::helper, loose.passes.value(key)));
    for (const QString& key : staff.order)
        list.append(entryOfGroup(PassHolderKind::staff, staff.passes.value(key)));
    for (const VenuePass& pass : kiosks)
        list.append(VenueStatusEntry { .id = pass.id,
            .kind = PassHolderKind::kiosk,
            .name = QString(),
            .presence = pass.stale ? PassHolderPresence::noSignal : PassHolderPresence::working,
            .passes = { pass },
            .record = std::nullopt });
    // Keeps a kiosk tile on the board when no kiosk has a pass, so that there is a place to let
    // one in.
    if (kiosks.isEmpty())
        list.append(VenueStatusEntry { .id = u"kiosk"_s,
            .kind = PassHolderKind::kiosk,
            .name = QString(),
            .presence = PassHolderPresence::off,
            .passes = {},
            .record = std::nullopt });
    std::stable_sort(list.begin(), list.end(), compareStatusEntries);
    return list;
}

QString planKeyOf(const VenueStatusEntry& entry)
{
    switch (entry.kind) {
    case PassHolderKind::kiosk:
        return QString();
    case PassHolderKind::staff:
        if (!entry.passes.isEmpty() && entry.passes.first().personId)
            return *entry.passes.first().personId;
        // An entry made by addPlannedPeople has no passes, but its id is the plan key itself, so
        // it is found again.
        return entry.id;
    case PassHolderKind::helper:
        return entry.record ? entry.record->id : entry.id;
    }
    return entry.id;
}

QString planKeyOf(const ScheduleStaffRow& row)
{
    return row.personId.value_or(row.helperId.value_or(QString()));
}

std::optional<VenuePlanByPerson> planByPersonOf(const QList<ScheduleStaffRow>& staff)
{
    VenuePlanByPerson plan;
    for (const ScheduleStaffRow& row : staff) {
        // People without a shift are left out, so having a key in the plan means being planned
        // today. Of two rows with the same key the later one stays.
        if (!row.shifts.isEmpty())
            plan.insert(planKeyOf(row), row);
    }
    if (plan.isEmpty())
        return std::nullopt;
    return plan;
}

VenueStatusList addPlannedPeople(VenueStatusList list, const std::optional<VenuePlanByPerson>& plan)
{
    if (!plan)
        return list;
    QSet<QString> present;
    for (const VenueStatusEntry& entry : list)
        present.insert(planKeyOf(entry));
    bool added = false;
    for (auto it = plan->begin(); it != plan->end(); ++it) {
        if (present.contains(it.key()))
            continue;
        const ScheduleStaffRow& row = it.value();
        list.append(VenueStatusEntry { .id = it.key(),
            .kind = row.personId ? PassHolderKind::staff : PassHolderKind::helper,
            .name = joinFirstLast(row.firstName, row.lastName),
            .presence = PassHolderPresence::off,
            .passes = {},
            .record = std::nullopt });
        present.insert(it.key());
        added = true;
    }
    if (added)
        std::stable_sort(list.begin(), list.end(), compareStatusEntries);
    return list;
}

bool isPlannedAndOff(const VenueStatusEntry& entry, const std::optional<VenuePlanByPerson>& plan)
{
    // The kind is checked because a kiosk's key is empty, and so is the key of a plan row with
    // neither a person nor a helper id.
    return plan && entry.kind != PassHolderKind::kiosk && entry.presence == PassHolderPresence::off
        && plan->contains(planKeyOf(entry));
}
