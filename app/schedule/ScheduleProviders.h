#pragma once

#include "core/records/VenueCatalog.h"
#include "core/scope/AppScope.h"
#include "core/scope/KeyedLoad.h"
#include "schedule/ScheduleRecords.h"

#include <QString>

#include <compare>
#include <memory>
#include <tuple>

// The key of a day or a week: its day text (the week's Monday for a week), organisation and venue.
struct ScheduleDayKey {
    QString day;
    QString org;
    QString venue;

    friend bool operator==(const ScheduleDayKey&, const ScheduleDayKey&) = default;
    friend bool operator<(const ScheduleDayKey& a, const ScheduleDayKey& b)
    {
        return std::tie(a.day, a.org, a.venue) < std::tie(b.day, b.org, b.venue);
    }
};

struct ScheduleVenueKey {
    QString org;
    QString venue;

    friend bool operator==(const ScheduleVenueKey&, const ScheduleVenueKey&) = default;
    friend bool operator<(const ScheduleVenueKey& a, const ScheduleVenueKey& b)
    {
        return std::tie(a.org, a.venue) < std::tie(b.org, b.venue);
    }
};

using ScheduleDayLoads = KeyedLoadFamily<ScheduleDayKey, ScheduleDay>;
using ScheduleWeekLoads = KeyedLoadFamily<ScheduleDayKey, ScheduleWeek>;
using SchedulePeopleLoads = KeyedLoadFamily<ScheduleVenueKey, SchedulePeople>;
using BookablePriceItemLoads = KeyedLoadFamily<ScheduleVenueKey, QList<VenuePriceItem>>;

// The app-wide families of the schedule's data. Each load reads the scope's server-call client when
// it starts.
extern const Provider<std::shared_ptr<ScheduleDayLoads>> scheduleDayProvider;
extern const Provider<std::shared_ptr<ScheduleWeekLoads>> scheduleWeekProvider;
extern const Provider<std::shared_ptr<SchedulePeopleLoads>> schedulePeopleProvider;
extern const Provider<std::shared_ptr<BookablePriceItemLoads>> bookablePriceItemsProvider;
