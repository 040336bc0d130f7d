#pragma once

#include "kit/paint/ScheduleGridPainters.h"
#include "schedule/WeekGridGeometry.h"

#include <QCoroTask>
#include <QPixmap>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;
class ScheduleWeekDayCell;
class WeekGridBody;
class WeekGridHead;

namespace kit {
struct LodanColors;
}

// What the grid under the tiles is drawn from: each day's date and opening hours, the day width,
// the hour height, the lane width (derived from the two before, not compared), the lane count, the
// visible range, and the line and shade colours (not compared: a new theme draws the grid again).
using WeekGridBackground = kit::WeekGridPainterSettings<QString, int, QString, QString>;
WeekGridBackground weekGridBackground(const WeekGridGeometry& grid, const kit::LodanColors& colors);

struct WeekGridCallbacks {
    std::function<void(const QString& day)> onDayTap;
    std::function<void(const QString& day, const QString& bookingId)> onBookingTap;
    std::function<void(const NewBookingRequest&)> onNewBooking;
    std::function<QCoro::Task<void>(BookingChange)> applyChange;
};

// The week grid "sch-week-grid": a header per day over the day columns with a sub-column per lane,
// painted by one widget. Bookings open, picked cells propose bookings, and bookings are dragged to
// another day, time or lane.
class ScheduleWeekGrid : public QWidget {
    Q_OBJECT
public:
    ScheduleWeekGrid(ScheduleWeek week, QString today, QSet<QString> hiddenKinds, WeekGridCallbacks callbacks,
        QWidget* parent = nullptr);

    void setWeek(ScheduleWeek week, QString today, QSet<QString> hiddenKinds);
    // The day the tab has selected, whose head cell carries the accent border.
    void setSelectedDay(QString day);
    const QString& selectedDay() const { return m_selectedDay; }
    const std::optional<WeekGridGeometry>& geometry() const { return m_geometry; }
    const QList<WeekTilePlace>& tiles() const { return m_tiles; }
    const WeekTilePlace* tile(const QString& key) const;
    QString tileAccessibleName(const WeekTilePlace& tile) const;
    WeekGridBody* body() const { return m_body; }
    WeekGridHead* head() const { return m_head; }
    const QSet<QString>& hiddenKinds() const { return m_hidden; }
    const WeekGridCallbacks& callbacks() const { return m_callbacks; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout();

    ScheduleWeek m_week;
    QString m_today;
    QString m_selectedDay;
    QSet<QString> m_hidden;
    WeekGridCallbacks m_callbacks;
    std::optional<WeekGridGeometry> m_geometry;
    QList<WeekTilePlace> m_tiles;
    QScrollArea* m_headScroll;
    WeekGridHead* m_head;
    QScrollArea* m_scroll;
    WeekGridBody* m_body;
};

// The row of day cells over the columns, as wide as the body, whose sideways scroll it follows.
class WeekGridHead : public QWidget {
    Q_OBJECT
public:
    explicit WeekGridHead(ScheduleWeekGrid* grid);
    void setDays(const QList<ScheduleWeekDay>& days, const QString& selectedDay);
    const QList<ScheduleWeekDayCell*>& cells() const { return m_cells; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void placeCells();

    ScheduleWeekGrid* m_grid;
    QList<ScheduleWeekDay> m_days;
    QString m_selectedDay;
    QLocale m_locale;
    QList<ScheduleWeekDayCell*> m_cells;
};

class WeekGridBody : public QWidget {
    Q_OBJECT
public:
    explicit WeekGridBody(ScheduleWeekGrid* grid);
    const std::optional<WeekSelection>& selection() const { return m_selection; }
    const std::optional<WeekDragState>& drag() const { return m_drag; }
    void reset();
    // How often the grid under the tiles was drawn.
    int backgroundRenders() const { return m_backgroundRenders; }
    // The label over the drag ghost: the times it would take and, while the change waits for the
    // server, that it waits; empty while nothing is dragged.
    QString ghostLabel() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const WeekTilePlace* tileAt(QPointF at) const;
    void setDrag(std::optional<WeekDragState> drag);
    QCoro::Task<void> drop();
    void renderBackground(const WeekGridGeometry& grid, const kit::LodanColors& colors);

    ScheduleWeekGrid* m_grid;
    QPixmap m_background;
    std::optional<WeekGridBackground> m_backgroundSettings;
    int m_backgroundRenders = 0;
    std::optional<QPointF> m_pressAt;
    const WeekTilePlace* m_pressedTile = nullptr;
    bool m_touch = false;
    std::optional<WeekSelection> m_selection;
    std::optional<WeekDragState> m_drag;
    QTimer m_longPress;
};
