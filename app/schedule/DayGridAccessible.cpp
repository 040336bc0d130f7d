/*
 * Presents the painted day grid to assistive technology as widgets with child parts. A factory
 * gives the canvas and the head row an interface each, and these derive their children from a list
 * of string keys built from the grid's current layout. A part stores just its owner widget and its
 * key, and works out name, box and state afresh for every question. Parts are created on demand,
 * kept by key and deleted together with their parent's interface. A press travels back by key to
 * the handler that opens a tile or reports a staff head, after the reader's call has returned.
 */
#include "schedule/DayGridAccessible.h"

#include "kit/widgets/CallOut.h"
#include "l10n/LocalizationScope.h"
#include "schedule/ScheduleDayGrid.h"
#include "schedule/ScheduleTime.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

namespace {

// One painted part of the grid, found again by its key on every question, so a new layout of the
// same day keeps the part a screen reader holds.
class GridPartAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    GridPartAccessible(QWidget* owner, QString key)
        : m_owner(owner)
        , m_key(std::move(key))
    {
    }

    // A part turns invalid when its widget is gone or its key is not in the current layout. The
    // interface itself stays stored, so it becomes valid again if a later layout brings the key
    // back.
    bool isValid() const override { return m_owner && part().has_value(); }
    // Painted parts have no QObject. Parent and window are therefore answered through the owner,
    // and the interface has to be registered and deleted by id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override
    {
        return m_owner && m_owner->window() ? m_owner->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override
    {
        return m_owner ? QAccessible::queryAccessibleInterface(m_owner) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override { }

    QString text(QAccessible::Text t) const override
    {
        const auto found = part();
        return found && t == QAccessible::Name ? found->name : QString();
    }
    QAccessible::Role role() const override
    {
        const auto found = part();
        return found ? found->role : QAccessible::NoRole;
    }
    QRect rect() const override
    {
        const auto found = part();
        if (!found || !m_owner)
            return {};
        // Rounds outwards to whole pixels so that the reported place covers the painted one: a
        // left edge of 10.4 with a width of 20.2 becomes 10 to 31, a width of 21.
        const QRect box = found->box.toAlignedRect();
        return QRect(m_owner->mapToGlobal(box.topLeft()), box.size());
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        const auto found = part();
        if (!found || !m_owner) {
            s.invalid = true;
            return s;
        }
        // The visible region is already clipped by the widgets around the owner, so a part
        // scrolled out of view is reported as offscreen while the owner itself stays visible.
        const QRect seen = m_owner->visibleRegion().boundingRect();
        s.invisible = !m_owner->isVisible();
        s.offscreen = !seen.intersects(found->box.toAlignedRect());
        s.focusable = found->focusable;
        s.focused = found->focused;
        s.selectable = found->selectable;
        s.selected = found->selected;
        s.checkable = found->checkable;
        s.checked = found->checked;
        s.disabled = !m_owner->isEnabled();
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The result is an untyped pointer, so it has to be cast to the action base first. With
        // two base classes, that base does not start at the same address as the object.
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }
    QStringList actionNames() const override
    {
        const auto found = part();
        return found && found->pressable ? QStringList { pressAction() } : QStringList {};
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    void doAction(const QString& name) override
    {
        // The part is looked up again because the layout may have changed since the actions were
        // listed. A found part also means that the owner is alive, as both part() overrides give
        // none without it, so m_owner can be used below. The deferred call takes copies of the
        // owner pointer and the key instead of this, because the part may be deleted before it
        // runs.
        const auto found = part();
        if (!found || !found->pressable || name != pressAction() || !m_owner->isEnabled())
            return;
        // As a tap does, once the reader's own call has returned: what it opens may rebuild the grid.
        kit::callOutLater(m_owner, [owner = m_owner, key = m_key] {
            if (owner)
                press(owner, key);
        });
    }

protected:
    // What a part is at the moment of asking. Flags that a part() override leaves out stay false,
    // so hour labels and lane heads can be neither focused nor pressed.
    struct Part {
        QAccessible::Role role = QAccessible::NoRole;
        QString name;
        QRectF box; // in the owner's coordinates
        bool focusable = false;
        bool focused = false;
        bool selectable = false;
        bool selected = false;
        bool checkable = false;
        bool checked = false;
        bool pressable = false;
    };
    // Finds the key in the current layout, and gives none when nothing there carries it. All the
    // answers above rest on this.
    virtual std::optional<Part> part() const = 0;
    // Static, so that the deferred press needs no living part.
    static void press(QWidget* owner, const QString& key);

    QPointer<QWidget> m_owner;
    QString m_key;
};

// Climbs from the widget's parent to the nearest day grid, however many widgets lie between. Null
// is accepted and gives null, which lets callers pass the result of a failed cast.
ScheduleDayGrid* gridOf(const QWidget* w)
{
    for (QWidget* up = w ? w->parentWidget() : nullptr; up; up = up->parentWidget()) {
        if (auto* grid = qobject_cast<ScheduleDayGrid*>(up))
            return grid;
    }
    return nullptr;
}

// The hour labels down the left edge, then the tiles, by their keys.
QStringList bodyKeys(const ScheduleDayGrid* grid)
{
    QStringList keys;
    if (!grid || !grid->geometry())
        return keys;
    const MinuteRange range = grid->geometry()->range;
    // Starts at the first full hour within the range: a start of 510 (8:30) gives 540, while 480
    // stays 480. The end is included when it is a full hour.
    for (int m = (range.start + 59) / 60 * 60; m <= range.end; m += 60)
        keys.append(QStringLiteral("hour-") + QString::number(m));
    // The tiles keep the order of the grid's items, on which childAt() relies to find the topmost
    // one.
    for (const DayGridItem& item : grid->items())
        keys.append(item.key);
    return keys;
}

// Lane heads are keyed by lane id, staff heads by their position in the row. The readers cut the
// prefixes off by fixed lengths, 14 and 15 characters, so a changed prefix needs a change in
// part() and press() too.
QStringList headKeys(const ScheduleDayGrid* grid)
{
    QStringList keys;
    if (!grid || !grid->geometry())
        return keys;
    for (const ScheduleLane& lane : grid->geometry()->day.lanes)
        keys.append(QStringLiteral("sch-lane-head-") + lane.id);
    for (int k = 0; k < grid->geometry()->staffRows.size(); ++k)
        keys.append(QStringLiteral("sch-staff-head-") + QString::number(k));
    return keys;
}

class BodyPartAccessible : public GridPartAccessible {
public:
    using GridPartAccessible::GridPartAccessible;

protected:
    std::optional<Part> part() const override
    {
        auto* canvas = qobject_cast<DayGridCanvas*>(m_owner.data());
        const ScheduleDayGrid* grid = gridOf(canvas);
        if (!grid || !grid->geometry())
            return std::nullopt;
        const DayGridGeometry& g = *grid->geometry();
        if (m_key.startsWith(u"hour-")) {
            const int minute = m_key.mid(5).toInt();
            if (minute < g.range.start || minute > g.range.end)
                return std::nullopt;
            // The label is 14 high and centred on its hour line, but held inside the body: a line
            // at 0 gives top 0 instead of -7, and one at 600 in a body of 600 gives 586 instead of
            // 593. The inner maximum keeps the upper bound from falling below the lower one in a
            // very low body.
            const qreal top = std::clamp(g.minuteToY(minute) - 7, 0.0, std::max(0.0, g.bodyHeight - 14));
            return Part { .role = QAccessible::RowHeader,
                .name = minutesToTimeText(minute),
                .box = QRectF(0, top, 46, 14) };
        }
        const QList<DayGridItem>& items = grid->items();
        // The position in the list is needed besides the item, because the canvas names its
        // focused item by index.
        for (int i = 0; i < items.size(); ++i) {
            const DayGridItem& item = items[i];
            if (item.key != m_key)
                continue;
            // Just these two kinds are treated as having an index into the day's bookings. The
            // selected test below checks this flag first, so the index of another kind is never
            // used there. All tiles of the selected booking count as selected, also when it has
            // several.
            const bool booking
                = item.kind == DayGridItem::Kind::booking || item.kind == DayGridItem::Kind::assignment;
            const auto& selected = grid->inputs().selectedBooking;
            return Part { .role = QAccessible::Button,
                .name = item.accessibleName,
                .box = item.box,
                .focusable = true,
                .focused = canvas->hasFocus() && canvas->focusedItem() == i,
                .selectable = booking,
                .selected = booking && selected && *selected == g.day.bookings[item.index].id,
                .pressable = canvas->canOpen(item) };
        }
        return std::nullopt;
    }
};

class HeadPartAccessible : public GridPartAccessible {
public:
    using GridPartAccessible::GridPartAccessible;

protected:
    std::optional<Part> part() const override
    {
        auto* head = qobject_cast<DayGridHead*>(m_owner.data());
        const ScheduleDayGrid* grid = head ? gridOf(head) : nullptr;
        if (!grid || !grid->geometry())
            return std::nullopt;
        const DayGridGeometry& g = *grid->geometry();
        if (m_key.startsWith(u"sch-lane-head-")) {
            // The lane is looked up by id, so the part follows its lane when the order of lanes
            // changes.
            const int lane = g.laneIndex(m_key.mid(14));
            if (lane < 0)
                return std::nullopt;
            return Part { .role = QAccessible::ColumnHeader,
                .name = head->laneHeadAccessibleName(lane),
                .box = head->laneHeadBox(lane) };
        }
        const int row = m_key.mid(15).toInt();
        if (row < 0 || row >= g.staffRows.size())
            return std::nullopt;
        // A staff head acts as a toggle: it is reported as checked while its person is the one the
        // grid is focused on.
        const bool focused = grid->inputs().focusPerson == schedulePersonKey(g.staffRows[row]);
        return Part { .role = QAccessible::Button,
            .name = head->staffHeadAccessibleName(row),
            .box = head->staffHeadBox(row),
            .checkable = true,
            .checked = focused,
            .pressable = bool(grid->callbacks().onStaffHeadTap) };
    }
};

// Runs after a delay, so the grid, the callback and the row are all checked again against the
// layout of that moment. The key is read as a staff head's without a test, which holds because
// lane heads are not pressable and doAction() stops them.
void GridPartAccessible::press(QWidget* owner, const QString& key)
{
    if (auto* canvas = qobject_cast<DayGridCanvas*>(owner)) {
        canvas->openItem(key);
        return;
    }
    auto* head = qobject_cast<DayGridHead*>(owner);
    ScheduleDayGrid* grid = gridOf(head);
    if (!grid || !grid->geometry() || !grid->callbacks().onStaffHeadTap)
        return;
    const int row = key.mid(15).toInt();
    if (row >= 0 && row < grid->geometry()->staffRows.size())
        kit::callOut(grid->callbacks().onStaffHeadTap, grid->geometry()->staffRows[row]);
}

// A widget whose children are the painted parts named by keys(); the parts' interfaces live as long
// as the widget's.
class PartsAccessible : public QAccessibleWidget {
public:
    PartsAccessible(QWidget* widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role)
    {
    }
    // The parts have no object whose end would remove them from the accessibility cache, so they
    // are removed here by their ids.
    ~PartsAccessible() override
    {
        for (const QAccessible::Id id : std::as_const(m_parts))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return int(keys().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QStringList all = keys();
        if (index < 0 || index >= all.size())
            return nullptr;
        return partFor(all[index]);
    }
    // Searches the parts made so far. An interface that is not among them gives -1, and so does a
    // part whose key has left the layout, since the current keys no longer contain it.
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (auto it = m_parts.cbegin(); it != m_parts.cend(); ++it) {
            if (QAccessible::accessibleInterface(it.value()) == child)
                return int(keys().indexOf(it.key()));
        }
        return -1;
    }
    // The coordinates are global, as are the rectangles the parts report.
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const int count = childCount();
        // The topmost part first: tiles are drawn after the hours, later tiles over earlier ones.
        for (int i = count - 1; i >= 0; --i) {
            QAccessibleInterface* part = child(i);
            if (part && part->rect().contains(x, y))
                return part;
        }
        return nullptr;
    }

protected:
    virtual QStringList keys() const = 0;
    virtual QAccessibleInterface* make(const QString& key) const = 0;
    // Makes a part at its first request and returns the same interface for that key from then on,
    // so a reader can compare and keep it. Registering hands the interface to the accessibility
    // cache, and just its id is kept here.
    QAccessibleInterface* partFor(const QString& key) const
    {
        auto found = m_parts.constFind(key);
        if (found != m_parts.cend())
            return QAccessible::accessibleInterface(found.value());
        QAccessibleInterface* part = make(key);
        m_parts.insert(key, QAccessible::registerAccessibleInterface(part));
        return part;
    }

private:
    // Filled by const methods, hence mutable. Entries stay until the destructor, so there can be
    // more of them than childCount() reports.
    mutable QHash<QString, QAccessible::Id> m_parts;
};

class CanvasAccessible : public PartsAccessible {
public:
    // A table of the day: the hours head its rows, the tiles are its parts.
    explicit CanvasAccessible(DayGridCanvas* canvas)
        : PartsAccessible(canvas, QAccessible::Table)
    {
    }
    // A name set on the widget wins. Otherwise the name is the agenda label with the date in the
    // long form of the widget's locale, or with the day's text as it stands when it is not an ISO
    // date.
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !widget()->accessibleName().isEmpty())
            return PartsAccessible::text(t);
        const ScheduleDayGrid* grid = gridOf(widget());
        const QString day = grid ? grid->inputs().day.day : QString();
        const QDate date = QDate::fromString(day, Qt::ISODate);
        return venueLocalizationsOf(widget()).agenda() + QStringLiteral(", ")
            + (date.isValid() ? widget()->locale().toString(date, QLocale::LongFormat) : day);
    }
    // Keyboard focus belongs to the canvas as a whole, and the focused tile is just an index in
    // it. The index is checked against the current items before the part is fetched.
    QAccessibleInterface* focusChild() const override
    {
        auto* canvas = static_cast<DayGridCanvas*>(widget());
        const ScheduleDayGrid* grid = gridOf(canvas);
        const int focused = canvas->focusedItem();
        if (!canvas->hasFocus() || !grid || focused < 0 || focused >= grid->items().size())
            return nullptr;
        return partFor(grid->items()[focused].key);
    }

protected:
    QStringList keys() const override { return bodyKeys(gridOf(widget())); }
    QAccessibleInterface* make(const QString& key) const override
    {
        return new BodyPartAccessible(widget(), key);
    }
};

class HeadAccessible : public PartsAccessible {
public:
    explicit HeadAccessible(DayGridHead* head)
        : PartsAccessible(head, QAccessible::Row)
    {
    }

protected:
    QStringList keys() const override { return headKeys(gridOf(widget())); }
    QAccessibleInterface* make(const QString& key) const override
    {
        return new HeadPartAccessible(widget(), key);
    }
};

// Null tells Qt that this factory has nothing for the object, so other factories can answer.
QAccessibleInterface* dayGridAccessible(const QString&, QObject* object)
{
    if (auto* canvas = qobject_cast<DayGridCanvas*>(object))
        return new CanvasAccessible(canvas);
    if (auto* head = qobject_cast<DayGridHead*>(object))
        return new HeadAccessible(head);
    return nullptr;
}

} // namespace

void installDayGridAccessibility()
{
    // The static is initialised once, so repeated calls install the factory a single time.
    static const bool installed = [] {
        QAccessible::installFactory(dayGridAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}
