#pragma once

#include "kit/paint/ScheduleGridPainters.h"
#include "schedule/BookingDrag.h"
#include "schedule/DayGridGeometry.h"
#include "schedule/DayGridTileText.h"

#include <QCoroTask>
#include <QPixmap>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;
class DayGridHead;
class DayGridCanvas;

// What the tab shows on the day grid.
struct DayGridInputs {
    ScheduleDay day;
    SchedulePersonNames names;
    QSet<QString> hiddenKinds;
    std::optional<QString> focusPerson;
    std::optional<QString> selectedBooking;
    bool readOnly = false; // a day before today: no new bookings or drags from the grid

    friend bool operator==(const DayGridInputs&, const DayGridInputs&) = default;
};

namespace kit {
struct LodanColors;
}

// What the grid under the tiles is drawn from: the staff columns (by person), the hour height, the
// first minute, the opening hours, the lanes, the slot length and the four line and shade colours.
using DayGridBackground = kit::DayGridPainterSettings<QString, int>;
DayGridBackground dayGridBackground(const DayGridGeometry& grid, const kit::LodanColors& colors);

// What a tap on the grid leads to; the tab decides.
struct DayGridCallbacks {
    std::function<void(const ScheduleBooking&)> onBookingTap;
    std::function<void(const ScheduleStaffRow&)> onStaffHeadTap;
    std::function<void(const ScheduleStaffRow&, const ScheduleShift&)> onShiftTap;
    std::function<void(const ScheduleBlock&)> onBlockTap;
    std::function<void(const NewBookingRequest&)> onNewBooking;
    // A finished drag of a booking; the grid keeps its ghost until this returns.
    std::function<QCoro::Task<void>(BookingChange)> applyChange;
};

// One painted thing of the grid that a tap or the keyboard can reach.
struct DayGridItem {
    enum class Kind { booking, block, shift, assignment };
    Kind kind = Kind::booking;
    int index = 0; // into the day's bookings or blocks, or the shift's index in its row
    int row = -1; // staff row of a shift or an assignment
    QRectF box;
    QString key;
    QString accessibleName;
    QList<DayGridTileText> lines; // what a booking or assignment tile shows
};

// The day grid "sch-grid": the head row of lanes and staff over the body, painted by one canvas.
// The body scrolls down, and head and body scroll sideways together when the lanes need more
// width than there is.
class ScheduleDayGrid : public QWidget {
    Q_OBJECT
public:
    ScheduleDayGrid(DayGridInputs inputs, DayGridCallbacks callbacks, QWidget* parent = nullptr);

    void setInputs(DayGridInputs inputs);
    const DayGridInputs& inputs() const { return m_inputs; }
    const std::optional<DayGridGeometry>& geometry() const { return m_geometry; }
    const QList<DayGridItem>& items() const { return m_items; }
    const DayGridItem* item(const QString& key) const;
    DayGridCanvas* canvas() const { return m_canvas; }
    DayGridHead* head() const { return m_head; }
    QScrollArea* scrollArea() const { return m_scroll; }
    const DayGridCallbacks& callbacks() const { return m_callbacks; }
    // The drag of a booking under way, if any.
    const std::optional<DayDragState>& drag() const { return m_drag; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout();

    friend class DayGridCanvas;
    DayGridInputs m_inputs;
    DayGridCallbacks m_callbacks;
    std::optional<DayDragState> m_drag;
    std::optional<DayGridGeometry> m_geometry;
    QList<DayGridItem> m_items;
    DayGridHead* m_head;
    QScrollArea* m_scroll;
    DayGridCanvas* m_canvas;
};

// The head row: one cell per lane, then one per staff row; a staff head takes taps.
class DayGridHead : public QWidget {
    Q_OBJECT
public:
    explicit DayGridHead(ScheduleDayGrid* grid);
    void setOffset(int x);
    // The staff head's box, in the head's coordinates.
    QRectF staffHeadBox(int row) const;
    // Its name, the labels of its roles and whether the person is present.
    QString staffHeadAccessibleName(int row) const;
    // A lane's head cell and what it says: the name, and the lane's kind or that it is disabled.
    QRectF laneHeadBox(int lane) const;
    QString laneHeadAccessibleName(int lane) const;
    // The icons of the roles of the row's shifts under its name, each with its label as tooltip.
    struct RoleIcon {
        QString role;
        QString label;
        QRectF box; // in the head's coordinates
    };
    QList<RoleIcon> staffHeadRoleIcons(int row) const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ScheduleDayGrid* m_grid;
    int m_offset = 0;
};

// The body: the painted grid, the tiles, the now line, the selection and the drag ghost. Keyboard:
// the arrows walk the tiles as they are drawn (lanes left and right, time up and down), Home and End
// go to the day's first and last booking, Enter or Space opens the tile in focus.
class DayGridCanvas : public QWidget {
    Q_OBJECT
public:
    explicit DayGridCanvas(ScheduleDayGrid* grid);

    const std::optional<DaySelection>& selection() const { return m_selection; }
    int focusedItem() const { return m_focused; }
    // The area the selection box or ghost covers, which is all a move repaints.
    QRect overlayRegion() const;
    // How often the grid under the tiles was drawn.
    int backgroundRenders() const { return m_backgroundRenders; }
    // What the first box of the drag ghost says; empty while nothing is dragged.
    QStringList ghostLines() const;
    // Whether a tap on the tile leads somewhere, and that tap done for the tile with this key.
    bool canOpen(const DayGridItem& item) const;
    void openItem(const QString& key);

    static constexpr int kLongPressMs = 500;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    friend class ScheduleDayGrid;
    void reset();
    const DayGridItem* itemAt(QPointF point) const;
    bool inEmptyArea(QPointF point) const;
    QPointF emptyAreaPoint(QPointF point) const;
    void setSelection(std::optional<DaySelection> selection);
    void activate(const DayGridItem& item);
    void focusItem(int index);
    void announceFocusedItem();
    void beginDrag(QPointF at);
    void setDrag(std::optional<DayDragState> drag);
    QRect dragRegion() const;
    QCoro::Task<void> finishDrag();
    void renderBackground(const DayGridGeometry& grid, const kit::LodanColors& colors);

    ScheduleDayGrid* m_grid;
    QPixmap m_background;
    std::optional<DayGridBackground> m_backgroundSettings;
    int m_backgroundRenders = 0;
    std::optional<QPointF> m_pressAt;
    const DayGridItem* m_pressedItem = nullptr;
    bool m_pressInEmpty = false;
    std::optional<BookingDragKind> m_pendingDrag; // pressed on a tile: the drag it would start
    int m_grabLane = 0;
    int m_grabOffset = 0;
    bool m_touch = false;
    std::optional<DaySelection> m_selection;
    QTimer m_longPress;
    int m_focused = -1;
};
