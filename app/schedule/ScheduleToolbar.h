#pragma once

#include "schedule/ScheduleRecords.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QWidget>

#include <functional>
#include <optional>

struct ScheduleMenuEntry {
    QString key;
    QString label;
    std::function<void()> action;
};

// What the toolbar shows; the day view asks for the add button, the problems and free-now counts.
struct ScheduleToolbarInputs {
    bool weekMode = false;
    QDate selectedDay;
    QDate today;
    QList<ScheduleBookingKind> kinds; // the active ones are offered
    QSet<QString> hiddenKinds;
    QList<ScheduleMenuEntry> menu;
    bool addShown = false;
    bool addEnabled = false;
    int problems = 0;
    std::optional<ScheduleFreeNow> freeNow;
    int screenWidth = 1280; // the window's width
    // The width the toolbar gets (the window less the rail); 0: the window's width.
    int availableWidth = 0;
};

struct ScheduleToolbarActions {
    std::function<void(bool week)> setWeekMode;
    std::function<void(QDate)> selectDay;
    std::function<void(const QString& kindId, bool hidden)> setKindHidden;
    std::function<void()> openProblems;
    std::function<void()> addBooking;
};

// The schedule's toolbar: day/week switch, previous, today, next, the date, the kind chips, the
// free-now line and the actions. One scrolling row below 900 px; wider, the chips scroll between
// the first group and the actions.
class ScheduleToolbar : public QWidget {
    Q_OBJECT
public:
    ScheduleToolbar(ScheduleToolbarInputs inputs, ScheduleToolbarActions actions, QWidget* parent = nullptr);

    static constexpr int kOneRowBelow = 900;
    static constexpr int kCompactChipsBelow = 1500;
    static constexpr int kFreeNowFrom = 1250;
    static constexpr int kDateLabelFrom = 1100;
};
