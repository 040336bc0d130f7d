/*
 * Shows a visit's instructor and tags as chips and selects, and a row for stepping between days.
 * The panel keeps no choice of its own: it builds its widgets from the inputs, a press goes out
 * through a callback, and the result shows once new inputs arrive through `setInputs()`, which
 * rebuilds the content. A chip without a callback is drawn dimmed and does not react, which is how
 * the busy state locks the chips. The chips paint themselves and answer mouse, keys and assistive
 * tools with the same callback.
 */
#include "book/VisitLabelsPanel.h"

#include "book/TagColor.h"
#include "core/async/DetachedTask.h"
#include "kit/format/DateTimeFormat.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/LodanAlertBox.h"
#include "kit/venue/LodanBox.h"
#include "kit/venue/LodanFlowLayout.h"
#include "kit/venue/LodanSelect.h"
#include "kit/venue/LodanStyle.h"
#include "kit/venue/LodanText.h"
#include "l10n/LocalizationScope.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Mixes each channel by weight and returns an opaque colour, so what lies behind the chip does not
// shine through. With alpha 0.16, a top channel of 1.0 over a base of 0.5 gives 0.16 + 0.42 =
// 0.58.
QColor over(const QColor& top, qreal alpha, const QColor& base)
{
    return QColor::fromRgbF(top.redF() * alpha + base.redF() * (1 - alpha),
        top.greenF() * alpha + base.greenF() * (1 - alpha), top.blueF() * alpha + base.blueF() * (1 - alpha));
}

// The instructor chip: a person mark, the name (or the instructor label), and an expand mark. A
// button that opens the instructor picker.
class InstructorChip : public QWidget, public kit::AccessibleControl {
public:
    // An empty `action` makes the chip passive: no focus, a plain cursor and dimmed painting. The
    // texts are looked up from `parent`, which therefore must already sit under the localisation
    // scope.
    InstructorChip(std::optional<QString> name, std::function<void()> action, QWidget* parent)
        : QWidget(parent)
        , m_name(std::move(name))
        , m_action(std::move(action))
    {
        setObjectName(u"venue-instructor-pick"_s);
        const VenueLocalizations& t = venueLocalizationsOf(parent);
        m_label = t.instructor();
        // The spoken name holds both the label and the value, while the painted text shows the
        // label only when there is no name.
        setAccessibleName(t.instructor() + u": "_s + m_name.value_or(t.none2()));
        setFocusPolicy(m_action ? Qt::StrongFocus : Qt::NoFocus);
        setCursor(m_action ? Qt::PointingHandCursor : Qt::ArrowCursor);
        setMinimumHeight(28);
        setMaximumWidth(170);
    }

    QSize sizeHint() const override
    {
        // Left margin 8, mark 15, gap 6, then the text, spare 4, expand mark 16 and right margin
        // 10: 59 plus the text. A text 60 wide gives 119; one 120 wide would need 179, is capped
        // at 170 and gets elided. `paintEvent()` uses the same numbers, so change them together.
        const QFontMetricsF m(textFont());
        return QSize(qMin(170, int(8 + 15 + 6 + m.horizontalAdvance(shown()) + 4 + 16 + 10)), 30);
    }
    QSize minimumSizeHint() const override { return QSize(80, 28); }
    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    void accessiblePress() override
    {
        if (m_action)
            m_action();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (!m_action)
            painter.setOpacity(kit::kLodanDisabledOpacity);
        const kit::LodanColors c = kit::lodanColorsOf(this);
        // Half of the widest pen, 1.5, lies outside the path it draws. The inset of 0.75 keeps
        // that half inside the widget, where it would otherwise be clipped.
        const QRectF box = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
        if (m_name) {
            painter.setPen(QPen(c.accent, 1.5));
            painter.setBrush(over(c.accent, 0.16, c.surface));
        } else {
            painter.setPen(QPen(c.border, 1));
            painter.setBrush(c.surfaceRaised);
        }
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        const QColor iconColor = m_name ? c.accent : c.textSecondary;
        painter.setPen(QPen(iconColor, 1.4));
        painter.setBrush(Qt::NoBrush);
        const qreal cy = height() / 2.0;
        painter.drawEllipse(QPointF(8 + 7.5, cy - 3), 3, 3);
        // Qt counts arc angles in sixteenths of a degree, so 180 * 16 is the upper half of the
        // ellipse: the shoulders below the head.
        painter.drawArc(QRectF(8 + 2, cy + 1, 11, 8), 0, 180 * 16);
        painter.setFont(textFont());
        painter.setPen(m_name ? c.textPrimary : c.textSecondary);
        // Starts at 29 and leaves 26 free on the right for the expand mark and margin. At the full
        // width of 170 the text gets 115.
        const QRectF textBox(8 + 15 + 6, 0, width() - (8 + 15 + 6) - 16 - 10, height());
        painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
            QFontMetricsF(textFont()).elidedText(shown(), Qt::ElideRight, textBox.width()));
        painter.setPen(QPen(iconColor, 1.6));
        const qreal ex = width() - 10 - 8;
        painter.drawPolyline(
            QPolygonF({ QPointF(ex - 4, cy - 2), QPointF(ex, cy + 2), QPointF(ex + 4, cy - 2) }));
    }
    void mouseReleaseEvent(QMouseEvent*) override
    {
        if (m_action)
            m_action();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        // A key that is not used goes to the base class, which ignores it, so that a parent can
        // still handle it.
        if (m_action
            && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return
                || event->key() == Qt::Key_Enter))
            m_action();
        else
            QWidget::keyPressEvent(event);
    }

private:
    QString shown() const { return m_name.value_or(m_label); }
    // Used for measuring in `sizeHint()` as well as for painting; two different fonts would elide
    // a text that was measured to fit.
    QFont textFont() const
    {
        QFont f = font();
        f.setPointSizeF(12.5 * 0.75);
        f.setPixelSize(13);
        f.setWeight(QFont::DemiBold);
        return f;
    }

    std::optional<QString> m_name;
    std::function<void()> m_action;
    QString m_label;
};

// Returned without a parent: the callers hand it to the flow layout at once. `context` only
// supplies the theme.
kit::LodanText* smallText(QWidget* context, const QString& value, const QString& key)
{
    auto* text = new kit::LodanText(
        value, kit::lodanTextStyle(context, 13, 400, kit::lodanColorsOf(context).textSecondary));
    text->setObjectName(key);
    return text;
}

} // namespace

// Without an action the chip is also disabled, so Qt sends it no mouse or key input.
VenueTagChip::VenueTagChip(
    QString name, QColor color, bool selected, std::function<void()> action, QWidget* parent)
    : QWidget(parent)
    , m_name(std::move(name))
    , m_color(std::move(color))
    , m_selected(selected)
    , m_action(std::move(action))
{
    setAccessibleName(m_name);
    setFocusPolicy(m_action ? Qt::StrongFocus : Qt::NoFocus);
    setCursor(m_action ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setMinimumHeight(26);
    setEnabled(bool(m_action));
}

void VenueTagChip::accessiblePress()
{
    if (m_action)
        m_action();
}

// 41 plus the text width: a name 50 wide gives 91. Painting takes off 29 on the left and 10 on the
// right, which leaves 52 for those 50, so rounding down does not elide the name.
QSize VenueTagChip::sizeHint() const
{
    QFont f = font();
    f.setPixelSize(12);
    f.setWeight(QFont::DemiBold);
    return QSize(int(10 + 13 + 6 + QFontMetricsF(f).horizontalAdvance(m_name) + 12), 28);
}

void VenueTagChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!m_action)
        painter.setOpacity(kit::kLodanDisabledOpacity);
    const kit::LodanColors c = kit::lodanColorsOf(this);
    const QRectF box = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    if (m_selected) {
        painter.setPen(QPen(m_color, 1.5));
        painter.setBrush(over(m_color, 0.18, c.surface));
    } else {
        painter.setPen(QPen(c.border, 1));
        painter.setBrush(c.surfaceRaised);
    }
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    const qreal cy = height() / 2.0;
    // The tick spans x 11 to 21 and the dot 12 to 20, both within the 13 wide slot after the
    // margin of 10. The name therefore stays in place when the selection changes.
    if (m_selected) {
        painter.setPen(QPen(m_color, 1.8));
        painter.drawPolyline(QPolygonF({ QPointF(11, cy), QPointF(14.5, cy + 3.5), QPointF(21, cy - 3.5) }));
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_color);
        painter.drawEllipse(QRectF(12, cy - 4, 8, 8));
    }
    QFont f = font();
    f.setPixelSize(12);
    f.setWeight(QFont::DemiBold);
    painter.setFont(f);
    painter.setPen(c.textPrimary);
    const QRectF textBox(10 + 13 + 6, 0, width() - (10 + 13 + 6) - 10, height());
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
        QFontMetricsF(f).elidedText(m_name, Qt::ElideRight, textBox.width()));
}

void VenueTagChip::mouseReleaseEvent(QMouseEvent*)
{
    if (m_action)
        m_action();
}

void VenueTagChip::keyPressEvent(QKeyEvent* event)
{
    if (m_action
        && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
        m_action();
    else
        QWidget::keyPressEvent(event);
}

// The layout must exist before `rebuild()`, which adds the content to it. The texts are looked up
// from the panel itself, so it needs a parent under the localisation scope.
VenueLabelsPanel::VenueLabelsPanel(Inputs inputs, Actions actions, QWidget* parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
    , m_actions(std::move(actions))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

void VenueLabelsPanel::setInputs(Inputs inputs)
{
    // Compared before the move below replaces the old inputs. Equal inputs keep the present
    // widgets, and with them the keyboard focus. A new field that affects the display must join
    // this comparison, or its change will not show.
    const bool same = inputs.compact == m_inputs.compact && inputs.labels == m_inputs.labels
        && inputs.failed == m_inputs.failed && inputs.busy == m_inputs.busy;
    m_inputs = std::move(inputs);
    if (!same)
        rebuild();
}

void VenueLabelsPanel::rebuild()
{
    delete m_content;
    m_content = nullptr;
    setObjectName(QString());
    const VenueLocalizations& t = venueLocalizationsOf(this);
    // Labels win over a failure: with both set the controls stay in view, and the alert appears
    // only when there is nothing to show. With neither, an empty widget of fixed height stands in
    // while loading.
    if (!m_inputs.labels && !m_inputs.failed) {
        m_content = new QWidget(this);
        m_content->setObjectName(u"venue-labels-loading"_s);
        m_content->setFixedHeight(34);
        layout()->addWidget(m_content);
        return;
    }
    if (!m_inputs.labels) {
        auto* retry = new QPushButton(t.retryPart());
        retry->setProperty(kit::kKindProperty, u"flat"_s);
        retry->setObjectName(u"venue-labels-retry"_s);
        // The callback is copied into the handler, which therefore does not depend on the panel's
        // members.
        const auto onRetry = m_actions.retry;
        connect(retry, &QPushButton::clicked, retry, [onRetry] {
            if (onRetry)
                onRetry();
        });
        auto* box = new kit::LodanAlertBox({ .level = kit::LodanMessageLevel::warn,
            .title = {},
            .message = t.couldNotLoadTheInstructorAnd(),
            .lines = {},
            .action = retry,
            .emphasis = {} });
        box->setObjectName(u"venue-labels-error"_s);
        m_content = box;
        layout()->addWidget(box);
        return;
    }

    const VenueVisitLabels& labels = *m_inputs.labels;
    const bool busy = m_inputs.busy;
    auto* controls = new QWidget(this);
    auto* flow = new kit::LodanFlowLayout(8, 6, controls);
    flow->setContentsMargins(0, 0, 0, 0);

    const QList<VenuePersonRef> options = instructorOptions(labels);
    if (!options.isEmpty() || labels.instructor) {
        std::optional<QString> name;
        if (labels.instructor) {
            const QString full = personFullName(*labels.instructor);
            // The chip reads a missing name as "no instructor", so one whose full name is empty
            // gets a question mark and still looks picked.
            name = full.isEmpty() ? u"?"_s : full;
        }
        std::function<void()> open;
        // While busy, `open` stays empty and the chip is built passive; the rebuild after busy
        // ends makes it active again.
        if (!busy && m_actions.pickInstructor) {
            const auto pick = m_actions.pickInstructor;
            const auto set = m_actions.setInstructor;
            const std::optional<QString> current
                = labels.instructor ? std::optional(labels.instructor->personId) : std::nullopt;
            open = [pick, set, options, current] {
                // Everything the coroutine needs is passed as a parameter, because parameters are
                // copied into its frame. Captures would live in the lambda object, a temporary
                // that is gone while the picker is still open. The copies also let it finish after
                // a rebuild has deleted the chip.
                runDetached(
                    [](auto pick, auto set, QList<VenuePersonRef> options,
                        std::optional<QString> current) -> QCoro::Task<void> {
                        const std::optional<VenueInstructorChoice> choice = co_await pick(options, current);
                        // There are three outcomes: no choice means the picker was left and
                        // nothing changes, a choice without an id sets no instructor, and a choice
                        // with an id sets that person.
                        if (choice && set)
                            set(choice->personId);
                    }(pick, set, options, current),
                    u"venue_labels.pick"_s);
            };
        }
        flow->addWidget(new InstructorChip(name, std::move(open), controls));
    } else {
        flow->addWidget(
            smallText(controls, t.noInstructorsYetTheZorarManager(), u"venue-labels-no-instructors"_s));
    }

    const QList<VenueTag> visible = visibleTags(labels.tags);
    const auto setTag = m_actions.setTag;
    for (const VenueTagGroup& group : tagGroups(visible)) {
        // A select can show only one value, so if several tags of the group are selected, the
        // first in list order stands for them.
        std::optional<VenueTag> firstSelected;
        for (const VenueTag& tag : group.tags) {
            if (tag.selected) {
                firstSelected = tag;
                break;
            }
        }
        QList<kit::LodanSelectOption<QString>> selectOptions { { QString(),
            group.key + u": "_s + t.keiner() } };
        for (const VenueTag& tag : group.tags)
            selectOptions.append({ tag.id, tag.name });
        // Copied for the callback, which runs long after the loop variable is gone.
        const QList<VenueTag> groupTags = group.tags;
        auto* select = new kit::LodanSelect<QString>(
            firstSelected ? firstSelected->id : QString(), selectOptions,
            [busy, setTag, groupTags, firstSelected](const QString& value) {
                // `busy` is the value at the time of this build; when it changes, `setInputs()`
                // builds the select anew.
                if (busy || !setTag)
                    return;
                // The first option carries an empty id and means no tag: it switches off the tag
                // shown as selected, and does nothing if there was none.
                if (value.isEmpty()) {
                    if (firstSelected)
                        setTag(*firstSelected, false);
                    return;
                }
                for (const VenueTag& tag : groupTags) {
                    if (tag.id == value)
                        setTag(tag, true);
                }
            },
            { .label = group.key, .expand = false, .placeholder = {}, .enabled = true, .compact = true },
            controls);
        select->setObjectName(u"venue-tag-group-"_s + group.key);
        flow->addWidget(select);
    }
    // Grouped tags already have their select, so only the loose ones become chips.
    for (const VenueTag& tag : visible) {
        if (tag.groupKey)
            continue;
        std::function<void()> toggle;
        // Sends the opposite of the state the chip was built with. The chip itself does not flip;
        // it is replaced when the new labels arrive.
        if (!busy && setTag)
            toggle = [setTag, tag] { setTag(tag, !tag.selected); };
        auto* chip = new VenueTagChip(
            tag.name, tagColor(this, tag.color), tag.selected, std::move(toggle), controls);
        chip->setObjectName(u"venue-tag-"_s + tag.id);
        flow->addWidget(chip);
    }
    if (visible.isEmpty())
        flow->addWidget(smallText(controls, t.noTagsYet(), u"venue-labels-no-tags"_s));

    auto* edit = new QPushButton(u"✎"_s);
    edit->setProperty(kit::kKindProperty, u"flat"_s);
    edit->setObjectName(u"venue-labels-edit-tags"_s);
    edit->setToolTip(t.editTags());
    edit->setAccessibleName(t.editTags());
    edit->setFixedSize(36, 36);
    // Not tied to `busy`: editing the tags stays possible while the other controls are locked.
    const auto editTags = m_actions.editTags;
    connect(edit, &QPushButton::clicked, edit, [editTags] {
        if (editTags)
            editTags();
    });

    auto* row = new QWidget(this);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(8);
    // The controls take all the spare width, and the edit button stays beside the first line when
    // the chips wrap.
    rowLayout->addWidget(controls, 1);
    rowLayout->addWidget(edit, 0, Qt::AlignTop);

    QWidget* content = row;
    if (m_inputs.compact) {
        content = new kit::LodanBox(
            [](const QWidget* w) {
                const kit::LodanColors c = kit::lodanColorsOf(w);
                return kit::LodanBox::Look {
                    .fill = c.surfaceRaised, .border = { 1, c.border }, .radius = 12
                };
            },
            row, QMargins(12, 10, 12, 10));
    }
    content->setObjectName(u"venue-labels"_s);
    // This must be the outermost widget, the box in compact mode and else the row, because the
    // next `rebuild()` deletes just this one.
    m_content = content;
    layout()->addWidget(content);
}

// Offers the full row only for a known day other than today: back, the date and the way to today.
// Today, or an unknown day, gets a single button for earlier days, disabled while `dayKey` is
// missing since there is no day to step back from. The choice is made once, here in the
// constructor.
VenueLabelsDaySwitcher::VenueLabelsDaySwitcher(std::optional<QString> dayKey, bool isToday,
    std::function<void()> onPreviousDay, std::function<void()> onToday, QWidget* parent)
    : QWidget(parent)
{
    const VenueLocalizations& t = venueLocalizationsOf(parent);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // Wraps a callback that may be empty into a handler for clicked. The handler holds its own
    // copy, as the constructor's parameters are gone by the time of a click.
    const auto call = [](const std::function<void()>& f) {
        return [f] {
            if (f)
                f();
        };
    };
    if (dayKey && !isToday) {
        auto* previous = new QPushButton(u"‹"_s);
        previous->setProperty(kit::kKindProperty, u"flat"_s);
        previous->setObjectName(u"venue-labels-day-prev"_s);
        previous->setToolTip(t.previousPart());
        previous->setAccessibleName(t.previousPart());
        previous->setFixedSize(40, 40);
        connect(previous, &QPushButton::clicked, previous, call(onPreviousDay));
        row->addWidget(previous);
        auto* day = new kit::LodanText(formatDateTextDmy(*dayKey),
            kit::lodanTextStyle(parent, 14, 700, kit::lodanColorsOf(parent).textPrimary),
            kit::LodanText::Mode::singleLineClipped);
        day->setObjectName(u"venue-labels-day"_s);
        row->addWidget(day);
        auto* today = new QPushButton(t.backToToday());
        today->setObjectName(u"venue-labels-day-today"_s);
        today->setProperty(kit::kKindProperty, u"primary"_s);
        connect(today, &QPushButton::clicked, today, call(onToday));
        row->addWidget(today);
    } else {
        auto* earlier = new QPushButton(u"↺ "_s + t.earlierDays());
        // The same name and callback as the back button above, so stepping back is found alike in
        // both layouts.
        earlier->setObjectName(u"venue-labels-day-prev"_s);
        earlier->setAccessibleName(t.earlierDays());
        earlier->setEnabled(dayKey.has_value());
        connect(earlier, &QPushButton::clicked, earlier, call(onPreviousDay));
        row->addWidget(earlier);
    }
    // Takes up the remaining width, which keeps the buttons together at the start of the row.
    row->addStretch(1);
}
