/*
 * Builds the schedule's toolbar from one set of inputs and reports clicks through callbacks,
 * holding no selection of its own. The constructor makes three parts once: the first group with
 * view switch and date, the strip with chips and the free-now line, and the actions. From then on
 * arrange moves these same parts between five arrangements as the width changes, rebuilding just
 * the holder rows around them. The clicks work on the days captured at construction, so a new
 * selected day needs a new toolbar.
 */
#include "schedule/ScheduleToolbar.h"

#include "kit/theme/ThemeContext.h"
#include "kit/venue/LodanDateField.h"
#include "kit/venue/LodanFlowLayout.h"
#include "kit/widgets/RadioSegment.h"
#include "l10n/LocalizationScope.h"
#include "schedule/ScheduleKindChip.h"
#include "schedule/ScheduleLabels.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Wraps content, whose layout must be complete by now since its size hint is read here, in an area
// that scrolls sideways. The scroll area takes ownership of content.
QWidget* scrollingRow(QWidget* content, QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The row keeps the width its controls need and scrolls instead of squeezing them.
    content->setMinimumWidth(content->sizeHint().width());
    scroll->setWidget(content);
    // Nothing scrolls vertically, so the height is fixed; the 12 extra pixels come on top of the
    // content's own height because a visible horizontal bar takes its space from the viewport.
    scroll->setFixedHeight(content->sizeHint().height() + 12);
    scroll->viewport()->setAutoFillBackground(false);
    // Has to follow setWidget, which turns the content's background filling on.
    content->setAutoFillBackground(false);
    return scroll;
}

// One line of text cut with an ellipsis where the room ends.
class ElidedLabel : public QLabel {
public:
    using QLabel::QLabel;
    // Lets a layout shrink the label to 40 pixels. The normal size hint still covers the full
    // text, and stripWidth relies on that to decide whether the whole line fits.
    QSize minimumSizeHint() const override { return { 40, QLabel::minimumSizeHint().height() }; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(palette().color(QPalette::WindowText));
        p.setFont(font());
        // The cut is worked out at each paint from the current width, so text() keeps the full
        // string and a wider label shows more of it again.
        p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter,
            fontMetrics().elidedText(text(), Qt::ElideRight, width()));
    }
};

// Installs the row as the host's layout, so the host must not have one yet. The zero margins let
// the width sums in arrangementFor count nothing but parts and gaps.
QHBoxLayout* rowOf(QWidget* host, int spacing)
{
    auto* row = new QHBoxLayout(host);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    return row;
}

} // namespace

ScheduleToolbar::ScheduleToolbar(ScheduleToolbarInputs in, ScheduleToolbarActions actions, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("sch-toolbar"));
    const VenueLocalizations& texts = venueLocalizationsOf(parent ? parent : this);
    const AppLocalizations& app = appLocalizationsOf(parent ? parent : this);
    const int control = int(kit::controlHeightOf(parent ? parent : this));
    // The arrows move by a whole week in week mode, so from a Wednesday they land on a Wednesday.
    const int step = in.weekMode ? 7 : 1;

    // First group: the view switch, previous, today, next and the date.
    auto* first = new QWidget(this);
    auto* firstRow = rowOf(first, 8);
    auto* view = new QWidget(first);
    view->setObjectName(QStringLiteral("sch-view"));
    auto* viewRow = rowOf(view, 0);
    // The group is exclusive by default, so checking one segment unchecks the other.
    auto* group = new QButtonGroup(view);
    for (const bool week : { false, true }) {
        auto* segment = new kit::RadioSegment(week ? texts.week() : texts.day(), view);
        segment->setObjectName(week ? QStringLiteral("sch-view-week") : QStringLiteral("sch-view-day"));
        segment->setProperty(kit::kKindProperty, QStringLiteral("segment"));
        segment->setChecked(week == in.weekMode);
        segment->setFixedHeight(control);
        group->addButton(segment);
        // The callback is copied into the handler and may be empty, in which case a click does
        // nothing; the other controls follow the same pattern.
        connect(segment, &QPushButton::clicked, this, [set = actions.setWeekMode, week] {
            if (set)
                set(week);
        });
        viewRow->addWidget(segment);
    }
    firstRow->addWidget(view);
    // The outer lambda captures by reference and is used during construction only. The click
    // handler outlives it and therefore copies the callback, the selected day and the offset.
    const auto arrow = [&](const QString& key, const QString& glyph, const QString& tip, int days) {
        auto* button = new QToolButton(first);
        button->setObjectName(key);
        button->setText(glyph);
        button->setToolTip(tip);
        button->setAccessibleName(tip);
        button->setFixedSize(control, control);
        connect(
            button, &QToolButton::clicked, this, [select = actions.selectDay, day = in.selectedDay, days] {
                if (select)
                    select(day.addDays(days));
            });
        firstRow->addWidget(button);
    };
    arrow(QStringLiteral("sch-prev"), QStringLiteral("‹"), texts.previousDay(), -step);
    auto* today = new QPushButton(texts.backToToday(), first);
    today->setObjectName(QStringLiteral("sch-today"));
    today->setFixedHeight(control);
    connect(today, &QPushButton::clicked, this, [select = actions.selectDay, day = in.today] {
        if (select)
            select(day);
    });
    firstRow->addWidget(today);
    arrow(QStringLiteral("sch-next"), QStringLiteral("›"), app.next(), step);
    const bool wideDate = in.screenWidth >= kDateLabelFrom;
    // The pickable range runs from 400 days before to 366 days after today, not the selected day,
    // so it does not drift while the user moves through the calendar.
    auto* date = new kit::LodanDateField({ .label = texts.day(),
                                             .value = QDateTime(in.selectedDay, QTime(0, 0)),
                                             .onChanged =
                                                 [select = actions.selectDay](const QDateTime& picked) {
                                                     if (select)
                                                         select(picked.date());
                                                 },
                                             .firstDate = QDateTime(in.today.addDays(-400), QTime(0, 0)),
                                             .lastDate = QDateTime(in.today.addDays(366), QTime(0, 0)),
                                             .accessibleLabel = texts.day(),
                                             .compact = !wideDate,
                                             .height = control },
        first);
    date->setObjectName(QStringLiteral("sch-date"));
    date->setFixedWidth(wideDate ? 170 : 140);
    firstRow->addWidget(date);
    firstRow->addSpacing(4);

    // The kind chips.
    const bool compact = in.screenWidth < kCompactChipsBelow;
    // They wrap into a further run rather than be cut where even a row of their own is too narrow.
    auto* chips = new QWidget(this);
    chips->setObjectName(QStringLiteral("sch-kinds"));
    // Chip size and spacing follow the screen width and are settled here; a later resize changes
    // the arrangement but not the chips.
    auto* chipRow = new kit::LodanFlowLayout(compact ? 4 : 8, 4, chips);
    chipRow->setContentsMargins(0, 0, 0, 0);
    for (const ScheduleBookingKind& kind : in.kinds) {
        if (!kind.active)
            continue;
        // A chip is on when its kind is shown, while the callback speaks of hidden kinds, so the
        // value is inverted both ways: switching a chip off passes on = false and calls set(id,
        // true).
        chipRow->addWidget(new ScheduleKindChip(
            kind, bookingKindLabel(texts, &kind), !in.hiddenKinds.contains(kind.id), compact,
            [set = actions.setKindHidden, id = kind.id](bool on) {
                if (set)
                    set(id, !on);
            },
            chips));
    }

    QLabel* freeNow = nullptr;
    // Without data or on a narrow screen the pointer stays null, and the strip and stripWidth then
    // leave the line and its gap out.
    if (in.freeNow && in.screenWidth >= kFreeNowFrom) {
        const ScheduleFreeNow& f = *in.freeNow;
        freeNow = new ElidedLabel(
            texts.freeNowLanesOfInstructorsOf(f.lanes, f.lanesTotal, f.instructors, f.instructorsTotal),
            this);
        freeNow->setObjectName(QStringLiteral("sch-free-now"));
        freeNow->setTextFormat(Qt::PlainText);
        freeNow->setMinimumWidth(40);
        QFont font = freeNow->font();
        // Set before the first arrange, because the font decides the width stripWidth measures.
        font.setPixelSize(13);
        freeNow->setFont(font);
        freeNow->setStyleSheet(QStringLiteral("color: %1;")
                                   .arg(kit::lodanColorsOf(parent ? parent : this).textSecondary.name()));
    }

    // The actions.
    auto* acts = new QWidget(this);
    auto* actRow = rowOf(acts, 8);
    if (in.problems > 0) {
        auto* problems = new QPushButton(QStringLiteral("⚠ ") + texts.toCheck2(in.problems), acts);
        problems->setObjectName(QStringLiteral("sch-problems"));
        problems->setFixedHeight(control);
        connect(problems, &QPushButton::clicked, this, [open = actions.openProblems] {
            if (open)
                open();
        });
        actRow->addWidget(problems);
    }
    if (!in.menu.isEmpty()) {
        auto* more = new QToolButton(acts);
        more->setObjectName(QStringLiteral("sch-more"));
        more->setText(QStringLiteral("•••"));
        QFont dots = more->font();
        dots.setPixelSize(12);
        dots.setBold(true);
        more->setFont(dots);
        more->setStyleSheet(QStringLiteral(
            "QToolButton { color: %1; } QToolButton::menu-indicator { image: none; width: 0px; }")
                                .arg(kit::lodanColorsOf(parent ? parent : this).textPrimary.name()));
        more->setToolTip(texts.moreOptions());
        more->setAccessibleName(texts.moreOptions());
        more->setPopupMode(QToolButton::InstantPopup);
        more->setMinimumSize(control, control);
        more->setAutoRaise(true);
        auto* menu = new QMenu(more);
        menu->setObjectName(QStringLiteral("sch-more-menu"));
        for (const ScheduleMenuEntry& entry : in.menu) {
            QAction* item = menu->addAction(entry.label);
            item->setObjectName(entry.key);
            // After the menu has returned: an entry may open a dialog or rebuild the toolbar that
            // holds the menu.
            connect(
                item, &QAction::triggered, this,
                [run = entry.action] {
                    if (run)
                        run();
                },
                Qt::QueuedConnection);
        }
        more->setMenu(menu);
        actRow->addWidget(more);
    }
    // Two separate switches: addShown decides whether the button exists, addEnabled whether it can
    // be pressed.
    if (in.addShown) {
        auto* add = new QPushButton(texts.newBooking(), acts);
        add->setObjectName(QStringLiteral("sch-add"));
        add->setProperty(kit::kKindProperty, QStringLiteral("primary"));
        add->setFixedHeight(control);
        add->setEnabled(in.addEnabled);
        connect(add, &QPushButton::clicked, this, [run = actions.addBooking] {
            if (run)
                run();
        });
        actRow->addWidget(add);
    }

    // The chips and the free-now line travel together: beside the first group, below it, or in
    // the one scrolling row.
    m_first = first;
    m_acts = acts;
    // The strip is one widget, so arrange can move chips and free-now line as a unit. The line
    // takes the spare width; without it a stretch does, which keeps the chips at the left.
    m_strip = new QWidget(this);
    m_strip->setObjectName(QStringLiteral("sch-toolbar-strip"));
    auto* stripRow = rowOf(m_strip, 8);
    chips->setParent(m_strip);
    stripRow->addWidget(chips);
    m_chips = chips;
    m_freeNow = freeNow;
    if (freeNow) {
        freeNow->setParent(m_strip);
        stripRow->addWidget(freeNow, 1);
    } else {
        stripRow->addStretch(1);
    }
    // The first group and the actions keep the width their labels need.
    first->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    acts->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    // The column must exist, and the three parts be filled, before arrange runs. The widget has no
    // laid-out width yet, so the given width serves as a first guess, with the screen width when
    // none is given; resizeEvent then corrects it.
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(8);
    arrange(in.availableWidth > 0 ? in.availableWidth : in.screenWidth);
}

// Tries the arrangements from widest to narrowest and takes the first that fits. With a first
// group of 400, a strip of 300 and actions of 200, one row needs 916, two rows 608, first above
// 508 and stacked 400. A width of 600 thus gives firstAbove, 450 gives stacked and 399 scrolling.
// The strip is not measured for twoRows and stacked, since on its own row its chips can wrap and
// its line can be cut.
ScheduleToolbar::Arrangement ScheduleToolbar::arrangementFor(int width) const
{
    constexpr int gap = 8;
    const int first = m_first->sizeHint().width();
    const int acts = m_acts->sizeHint().width();
    if (first + gap + stripWidth() + gap + acts <= width)
        return Arrangement::oneRow;
    if (first + gap + acts <= width)
        return Arrangement::twoRows;
    if (first <= width && acts + gap + stripWidth() <= width)
        return Arrangement::firstAbove;
    if (std::max(first, acts) <= width)
        return Arrangement::stacked;
    return Arrangement::scrolling;
}

// The 8 must match the strip row's spacing. Chips of 200 and a line of 120 give 200 + 8 + 120 + 2
// = 330; without the line the chips count alone.
int ScheduleToolbar::stripWidth() const
{
    // The free-now line whole, with a pixel to spare for rounding at a fractional scale.
    return m_chips->sizeHint().width() + (m_freeNow ? 8 + m_freeNow->sizeHint().width() + 2 : 0);
}

void ScheduleToolbar::arrange(int width)
{
    // Measured as the style sheet draws them.
    ensurePolished();
    const Arrangement next = arrangementFor(width);
    // Most of the work is skipped while the arrangement stays the same, so a drag of the window
    // edge does not rebuild the rows at each step.
    if (m_arrangement == next)
        return;
    m_arrangement = next;
    // Out of the rows they stood in, which go with their holders.
    for (QWidget* part : { m_first, m_strip, m_acts })
        part->setParent(this);
    // The strip can stand in the column directly, as in twoRows and stacked, so it is spared while
    // the holder rows are discarded. takeAt hands over the layout item, which has to be deleted
    // here.
    while (QLayoutItem* item = m_column->takeAt(0)) {
        QWidget* held = item->widget();
        // The old holders leave the screen now and go once the event is over.
        if (held && held != m_strip) {
            held->hide();
            held->deleteLater();
        }
        delete item->layout();
        delete item;
    }
    auto* top = new QWidget(this);
    auto* topRow = rowOf(top, 8);
    switch (next) {
    case Arrangement::oneRow:
        topRow->addWidget(m_first);
        topRow->addWidget(m_strip, 1);
        topRow->addWidget(m_acts);
        m_column->addWidget(top);
        break;
    case Arrangement::twoRows:
        topRow->addWidget(m_first);
        topRow->addStretch(1);
        topRow->addWidget(m_acts);
        m_column->addWidget(top);
        m_column->addWidget(m_strip);
        break;
    // Both put the first group alone on top and the actions at the left of the next row. They
    // differ in the strip: beside the actions, or on a third row of its own.
    case Arrangement::firstAbove:
    case Arrangement::stacked: {
        topRow->addWidget(m_first);
        topRow->addStretch(1);
        m_column->addWidget(top);
        auto* actions = new QWidget(this);
        auto* actionRow = rowOf(actions, 8);
        actionRow->addWidget(m_acts);
        if (next == Arrangement::firstAbove) {
            actionRow->addWidget(m_strip, 1);
        } else {
            actionRow->addStretch(1);
        }
        m_column->addWidget(actions);
        if (next == Arrangement::stacked)
            m_column->addWidget(m_strip);
        break;
    }
    case Arrangement::scrolling: {
        auto* all = new QWidget(top);
        auto* allRow = rowOf(all, 8);
        for (QWidget* part : { m_first, m_strip, m_acts }) {
            part->setParent(all);
            allRow->addWidget(part);
        }
        // Must come before scrollingRow, which fixes the content's minimum width from its size
        // hint; this way the free-now line is scrolled to rather than cut.
        m_strip->setMinimumWidth(stripWidth());
        topRow->addWidget(scrollingRow(all, top), 1);
        m_column->addWidget(top);
        break;
    }
    }
    // Lifts the minimum set for scrolling, which would otherwise keep the strip from shrinking in
    // the other arrangements.
    if (next != Arrangement::scrolling)
        m_strip->setMinimumWidth(0);
    // Changing a widget's parent hides it, so the moved parts are shown again.
    for (QWidget* part : { m_first, m_strip, m_acts })
        part->show();
}

// The choice depends on width alone, so a height change caused by rearranging leads back to the
// same arrangement and ends there.
void ScheduleToolbar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange(width());
}
