#pragma once

#include "schedule/ScheduleRecords.h"

#include <QAbstractButton>
#include <QLocale>

#include <functional>

// The head of one day in the week grid, "sch-week-day-<day>": its short label, a badge with the
// number of problems, the first three shifts and "+n" for the others, or that the day is closed.
// The selected day has the accent border; a tap hands the day text to the grid.
class ScheduleWeekDayCell : public QAbstractButton {
    Q_OBJECT
public:
    ScheduleWeekDayCell(ScheduleWeekDay day, QLocale locale, bool selected,
        std::function<void(const QString& day)> onTap, QWidget* parent = nullptr);

    const ScheduleWeekDay& day() const { return m_day; }
    bool isSelectedDay() const { return m_selected; }
    QString label() const { return m_label; }
    // The lines under the label, as shown before eliding.
    const QStringList& lines() const { return m_lines; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeBadge();

    ScheduleWeekDay m_day;
    bool m_selected;
    QString m_label;
    QStringList m_lines;
    QWidget* m_badge = nullptr;
};
