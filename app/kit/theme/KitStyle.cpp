/*
 * Draws line edits, check boxes, radio buttons and button focus rings from the theme in force at
 * the widget, and leaves the rest to Fusion. Each override asks themeOf for the theme at the time
 * of the call, so nothing is stored here and a theme change needs only a repaint or a new layout.
 * Where no theme applies, or the theme leaves out the part in question, the base style answers.
 * Drawing and measuring use the same conditions, and they have to stay in step, or the painted
 * shape no longer fits the space reserved for it.
 */
#include "kit/theme/KitStyle.h"

#include "kit/theme/ThemeContext.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <QToolButton>

namespace kit {

namespace {

constexpr int kIndicatorSize = 18;
constexpr qreal kFocusRingWidth = 2;

// The one test shared by panel, frame, contents rectangle and size, so a line edit gets either all
// of the theme's field look or none of it. A null widget or another class gives false.
bool isFieldWidget(const QWidget* w)
{
    // A line edit inside a spin box or combo box belongs to the outer field; a frameless one is an
    // editor inside another control (a table cell) and keeps that control's look.
    if (const auto* edit = qobject_cast<const QLineEdit*>(w))
        return edit->hasFrame() && !qobject_cast<const QAbstractSpinBox*>(w->parentWidget())
            && !qobject_cast<const QComboBox*>(w->parentWidget());
    return false;
}

// Picks one border by precedence: disabled first, then error, then focus. A disabled field with
// the error property set therefore shows the disabled border, and a focused one in error shows
// focusedErrorBorder.
BorderSide fieldBorder(const FieldDecoration& f, const QStyleOption* option, const QWidget* widget)
{
    const bool disabled = !(option->state & QStyle::State_Enabled);
    const bool focused = option->state & QStyle::State_HasFocus;
    const bool error = widget && widget->property(kErrorProperty).toBool();
    if (disabled)
        return f.disabledBorder;
    if (error)
        return focused ? f.focusedErrorBorder : f.errorBorder;
    return focused ? f.focusedBorder : f.enabledBorder;
}

// Fills and strokes a rounded rectangle with the whole border inside rect. The painter's state is
// saved and restored, and an opacity set by the caller still applies.
void drawRoundedFrame(
    QPainter* p, const QRectF& rect, qreal radius, const QColor& fill, const BorderSide& side)
{
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    // A pen straddles its path, so the path moves in by half the width and the radius shrinks with
    // it: a border 1.5 wide with radius 8 is drawn 0.75 in with radius 7.25. Without this the
    // outer half would fall outside rect.
    const qreal inset = side.width / 2;
    const QRectF r = rect.adjusted(inset, inset, -inset, -inset);
    // A zero width must become NoPen, because Qt draws a pen of width 0 as a one-pixel cosmetic
    // line.
    p->setPen(side.width > 0 ? QPen(side.color, side.width) : QPen(Qt::NoPen));
    p->setBrush(fill);
    p->drawRoundedRect(r, qMax<qreal>(0, radius - inset), qMax<qreal>(0, radius - inset));
    p->restore();
}

// The theme's style for a button of the kind it is marked with; unmarked buttons are secondary.
const ButtonStyle* buttonStyleOf(const ThemeData& theme, const QWidget* button)
{
    // A missing property reads as an empty string, which matches no kind and leaves the secondary
    // style chosen above.
    const QString kind = button->property(kKindProperty).toString();
    const std::optional<ButtonStyle>* style = &theme.secondaryButton;
    if (kind == QLatin1String("primary") || kind == QLatin1String("success"))
        style = &theme.filledButton;
    else if (kind == QLatin1String("flat"))
        style = &theme.flatButton;
    else if (kind == QLatin1String("icon"))
        style = &theme.iconButton;
    // Null when the theme does not define that style. Otherwise the pointer leads into the theme,
    // so the caller has to hold its ThemePtr for as long as it uses the result.
    return style->has_value() ? &**style : nullptr;
}

} // namespace

KitStyle::KitStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
}

void KitStyle::drawPrimitive(
    PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    // Held for the whole call, since the references taken below point into this theme.
    const ThemePtr theme = themeOf(widget);
    if (!theme)
        return QProxyStyle::drawPrimitive(element, option, painter, widget);

    // A case that draws the element itself returns; one that breaks out falls through to the base
    // style at the end.
    switch (element) {
    case PE_FrameFocusRect:
        if (qobject_cast<const QPushButton*>(widget) || qobject_cast<const QToolButton*>(widget)) {
            // Only once the keyboard has moved the focus, as the base style does.
            if (!(option->state & State_KeyboardFocusChange))
                return;
            if (const ButtonStyle* b = buttonStyleOf(*theme, widget)) {
                // In the label's colour, which the theme sets apart from the button's fill and from
                // what lies around a button without one; one pixel in from the edge, inside any
                // border, following the button's corners.
                const qreal w = kFocusRingWidth;
                // With a ring 2 wide the path lies 2 pixels in, so the stroke covers the band from
                // 1 to 3 pixels inside the edge. A button radius of 8 gives a ring radius of 6.
                const QRectF ring
                    = QRectF(widget->rect()).adjusted(1 + w / 2, 1 + w / 2, -1 - w / 2, -1 - w / 2);
                painter->save();
                painter->setRenderHint(QPainter::Antialiasing);
                painter->setPen(QPen(b->foreground.base, w));
                painter->setBrush(Qt::NoBrush);
                const qreal r = qMax<qreal>(0, b->radius - 1 - w / 2);
                painter->drawRoundedRect(ring, r, r);
                painter->restore();
                return;
            }
        }
        // Reached for other widgets and for buttons whose style the theme leaves out; they get the
        // base style's focus mark.
        break;
    case PE_PanelLineEdit:
        if (isFieldWidget(widget)) {
            const FieldDecoration& f = theme->field;
            drawRoundedFrame(painter, option->rect, f.radius, f.fill, fieldBorder(f, option, widget));
            return;
        }
        break;
    case PE_FrameLineEdit:
        if (isFieldWidget(widget))
            return; // the panel draws the frame
        break;
    case PE_IndicatorCheckBox:
        if (const auto& tg = theme->toggles) {
            WidgetStates s;
            // A partly checked box counts as on for its fill; only the mark differs, a dash
            // instead of a tick.
            const bool on = option->state & (State_On | State_NoChange);
            if (on)
                s |= WidgetState::selected;
            if (!(option->state & State_Enabled))
                s |= WidgetState::disabled;
            QRectF box = QRectF(option->rect).adjusted(1, 1, -1, -1);
            painter->save();
            // Set before the frame is drawn so that fill, border and mark all fade together, on
            // top of the disabled state already passed to the fill colour.
            if (!(option->state & State_Enabled))
                painter->setOpacity(0.42);
            drawRoundedFrame(painter, box, 3, tg->checkFill.resolve(s), tg->checkBorder);
            if (on) {
                painter->setRenderHint(QPainter::Antialiasing);
                QPen pen(tg->checkMark, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
                painter->setPen(pen);
                // An indicator of 18 leaves a box of 16 and a mark area of 9. The tick's points
                // are fractions of that area, about (0, 5), (3.4, 8.1) and (9, 1.1), so it scales
                // with the rectangle.
                const QRectF r = box.adjusted(3.5, 3.5, -3.5, -3.5);
                if (option->state & State_NoChange) {
                    painter->drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
                } else {
                    QPainterPath mark;
                    mark.moveTo(r.left(), r.top() + r.height() * 0.55);
                    mark.lineTo(r.left() + r.width() * 0.38, r.bottom() - r.height() * 0.1);
                    mark.lineTo(r.right(), r.top() + r.height() * 0.12);
                    painter->drawPath(mark);
                }
            }
            painter->restore();
            return;
        }
        break;
    case PE_IndicatorRadioButton:
        if (const auto& tg = theme->toggles) {
            const bool on = option->state & State_On;
            // Only the selected state is passed on; a disabled button differs by opacity alone.
            const QColor c = tg->radio.resolve(on ? WidgetStates(WidgetState::selected) : WidgetStates());
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            if (!(option->state & State_Enabled))
                painter->setOpacity(0.42);
            const QRectF r = QRectF(option->rect).adjusted(2, 2, -2, -2);
            painter->setPen(QPen(c, 2));
            painter->setBrush(Qt::NoBrush);
            // Moving the path in by half the pen keeps the ring inside r. In an indicator of 18, r
            // is 14 wide, the ring's outer diameter is 14 and the dot's is 7.
            painter->drawEllipse(r.adjusted(1, 1, -1, -1));
            if (on) {
                painter->setPen(Qt::NoPen);
                painter->setBrush(c);
                painter->drawEllipse(r.center(), r.width() / 4, r.height() / 4);
            }
            painter->restore();
            return;
        }
        break;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

QRect KitStyle::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const
{
    // Insets the text from the frame by the theme's padding: a field 200 wide with 12 on each side
    // leaves 176 for text. Fractions of a pixel are dropped.
    if (element == SE_LineEditContents && isFieldWidget(widget)) {
        if (const ThemePtr theme = themeOf(widget)) {
            const QMarginsF m = theme->field.contentPadding;
            // Vertical padding only counts when the field is taller than its text; Qt centres the text.
            return option->rect.adjusted(int(m.left()), 0, -int(m.right()), 0);
        }
    }
    return QProxyStyle::subElementRect(element, option, widget);
}

QSize KitStyle::sizeFromContents(
    ContentsType type, const QStyleOption* option, const QSize& size, const QWidget* widget) const
{
    // The base size is worked out first and stays as it is for everything but themed fields.
    QSize out = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type == CT_LineEdit && isFieldWidget(widget)) {
        if (const ThemePtr theme = themeOf(widget)) {
            const FieldDecoration& f = theme->field;
            const int text = option->fontMetrics.height();
            // The taller of the theme's minimum and the text with its padding wins: with a minimum
            // of 40, text 17 high and padding 12 above and below, the field is 41 high.
            const int h
                = qMax(qRound(f.minHeight), text + int(f.contentPadding.top() + f.contentPadding.bottom()));
            out.setHeight(h);
            // Starts from the contents width passed in, not from the base result, so the base
            // style's own frame margins are not added to the theme's padding.
            out.setWidth(size.width() + int(f.contentPadding.left() + f.contentPadding.right()));
        }
    }
    return out;
}

int KitStyle::styleHint(
    StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* returnData) const
{
    if (hint == SH_ToolTip_WakeUpDelay) {
        // Without a widget themeOf falls back to the application theme, so the delay still follows
        // a theme then.
        if (const ThemePtr theme = themeOf(widget); theme && theme->tooltip)
            return theme->tooltip->waitMs;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

int KitStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    if (metric == PM_IndicatorWidth || metric == PM_IndicatorHeight || metric == PM_ExclusiveIndicatorWidth
        || metric == PM_ExclusiveIndicatorHeight) {
        // Needs toggles just as the drawing does; a theme without them keeps both Fusion's
        // indicator and Fusion's size.
        if (const ThemePtr theme = themeOf(widget); theme && theme->toggles)
            return kIndicatorSize;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

void KitStyle::polish(QWidget* widget)
{
    // The base class goes first so that the size policy set below is the last word.
    QProxyStyle::polish(widget);
    auto* button = qobject_cast<QPushButton*>(widget);
    // The kind is read when the button is polished, so it has to be set before that. Unlike
    // buttonStyleOf, this accepts "primary" only: a "success" button shares the filled style but
    // keeps its own width policy.
    if (!button || button->property(kKindProperty).toString() != QLatin1String("primary"))
        return;
    const ThemePtr theme = themeOf(widget);
    // A minimum width of kInfinite or more means "fill the row". It becomes an expanding policy,
    // and the vertical policy stays as it was.
    if (theme && theme->filledButton && theme->filledButton->minimumSize
        && theme->filledButton->minimumSize->width() >= kInfinite)
        button->setSizePolicy(QSizePolicy::Expanding, button->sizePolicy().verticalPolicy());
}

} // namespace kit
