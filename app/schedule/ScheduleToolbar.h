#pragma once

#include "schedule/ScheduleRecords.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QWidget>

class QVBoxLayout;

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
// free-now line and the actions. Nothing in it is cut: see Arrangement.
class ScheduleToolbar : public QWidget {
    Q_OBJECT
public:
    ScheduleToolbar(ScheduleToolbarInputs inputs, ScheduleToolbarActions actions, QWidget* parent = nullptr);

    static constexpr int kCompactChipsBelow = 1500;
    static constexpr int kFreeNowFrom = 1250;
    static constexpr int kDateLabelFrom = 1100;

    // How the toolbar stands at its width, so that nothing in it is cut: all in one row; the first
    // group and the actions above the chips and the free-now line; the first group above the
    // actions with the chips; the first group, the actions and the chips each in a row of their
    // own; one row that scrolls sideways only where not even the first group has room.
    enum class Arrangement { oneRow, twoRows, firstAbove, stacked, scrolling };
    Arrangement arrangement() const { return m_arrangement.value_or(Arrangement::oneRow); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Arrangement arrangementFor(int width) const;
    void arrange(int width);
    int stripWidth() const;

    QWidget* m_first = nullptr;
    QWidget* m_strip = nullptr;
    QWidget* m_acts = nullptr;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_chips = nullptr;
    QWidget* m_freeNow = nullptr;
    std::optional<Arrangement> m_arrangement;
};
