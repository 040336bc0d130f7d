/*
 * Draws and runs one row of the rail. Pointer, keyboard and assistive presses all end in click(),
 * whose signal runs the action given at construction. Label, icon and selection are set once
 * there, so a change of page needs a new entry. The row's height follows from its width: a resize
 * measures the label with the font it is painted in and grows the row when one line cannot hold
 * it.
 */
#include "shell/nav/RailEntry.h"

#include "kit/format/OutsideText.h"
#include "kit/paint/ElideLines.h"
#include "kit/theme/LodanColors.h"
#include "kit/theme/ThemeContext.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

RailEntry::RailEntry(const QString& key, kit::LodanGlyph icon, const QString& label, bool collapsed,
    std::optional<bool> selected, std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent)
    , m_icon(icon)
    , m_collapsed(collapsed)
    , m_page(selected.has_value())
    , m_selected(selected.value_or(false))
{
    setObjectName(key);
    setText(label);
    setAccessibleName(label);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(entryHeight);
    // The rail's width decides; a long label is cut with an ellipsis.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    if (collapsed)
        kit::setPlainToolTip(this, label);
    // An entry given no action still appears, but dimmed and disabled, so a caller can show
    // something that is unavailable at present.
    setEnabled(static_cast<bool>(action));
    connect(this, &QAbstractButton::clicked, this, [action] {
        if (action)
            action();
    });
}

QAccessible::Role RailEntry::accessibleRole() const
{
    return m_page ? QAccessible::PageTab : QAccessible::Button;
}

std::optional<bool> RailEntry::accessibleChecked() const
{
    if (!m_page)
        return std::nullopt;
    return m_selected;
}

void RailEntry::accessiblePress()
{
    if (isEnabled())
        click();
}

QSize RailEntry::sizeHint() const
{
    if (m_collapsed)
        return { 64, entryHeight };
    // The fixed parts add up to 72 px: 8 outside, 12 inside, the 20 px icon, a 12 px gap, then 12
    // and 8 at the right. A label 100 px wide asks for 172.
    return { 8 + 12 + iconSize + 12 + fontMetrics().horizontalAdvance(text()) + 12 + 8, entryHeight };
}

QSize RailEntry::minimumSizeHint() const
{
    return { m_collapsed ? 44 : 120, entryHeight };
}

void RailEntry::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void RailEntry::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void RailEntry::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (isEnabled())
            click();
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

QRectF RailEntry::tapArea() const
{
    // In a rail 232 px wide a plain 44 px row gives an area of 216 by 42.
    return QRectF(rect()).adjusted(8, 1, -8, -1);
}

void RailEntry::paintEvent(QPaintEvent*)
{
    const kit::LodanColors colors = kit::lodanColorsOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        p.setOpacity(0.45);
    // 8 from the rail's sides, 1 from the neighbours: 48 wide in the collapsed rail.
    const QRectF box = tapArea();
    if (m_selected) {
        p.setPen(Qt::NoPen);
        p.setBrush(colors.surfaceSelected);
        p.drawRoundedRect(box, 10, 10);
    } else if ((m_hovered || isDown()) && isEnabled()) {
        p.setPen(Qt::NoPen);
        p.setBrush(colors.surfaceHover);
        p.drawRoundedRect(box, 10, 10);
    }
    const QColor foreground = m_selected ? colors.textPrimary : colors.textSecondary;
    // The keyboard's ring in the label's colour: it stands out of the rail and of the selected fill
    // as the label does (at least 7:1).
    if (hasFocus()) {
        // Drawn 1 px further in, so the 2 px pen stays inside the area; the radius shrinks from 10
        // to 9 to match.
        p.setPen(QPen(foreground, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box.adjusted(1, 1, -1, -1), 9, 9);
    }
    // Over the focus ring, so a focused selected entry still shows it is the chosen one.
    if (m_selected) {
        p.setPen(Qt::NoPen);
        p.setBrush(colors.accent);
        p.drawRoundedRect(QRectF(box.left(), box.top() + 8, 3, box.height() - 16), 2, 2);
    }
    const QColor iconColor = foreground;
    // Collapsed, the icon is centred: (64 - 20) / 2 = 22 px from the left. Expanded, it starts at
    // 8 + 12 = 20 px.
    const qreal iconLeft = m_collapsed ? (width() - iconSize) / 2.0 : box.left() + 12;
    kit::paintLodanIcon(
        p, m_icon, QRectF(iconLeft, (height() - iconSize) / 2.0, iconSize, iconSize), iconColor);
    if (m_collapsed)
        return;
    p.setFont(labelFont());
    p.setPen(foreground);
    p.drawText(textBox(), Qt::AlignVCenter | Qt::AlignLeft, shownLines().join(u'\n'));
}

QFont RailEntry::labelFont() const
{
    // Measuring and painting both use this font, because the heavier weight of a selected label
    // can need a second line where the normal one does not.
    QFont f = font();
    f.setWeight(m_selected ? QFont::DemiBold : QFont::Medium);
    return f;
}

QRectF RailEntry::textBox() const
{
    const QRectF box = tapArea();
    const qreal left = box.left() + 12 + iconSize + 12;
    return QRectF(left, 0, box.right() - 12 - left, height());
}

QStringList RailEntry::shownLines() const
{
    if (m_collapsed)
        return {};
    return kit::wrapToLines(text(), labelFont(), int(textBox().width()), 2);
}

int RailEntry::heightForLabel(int width) const
{
    if (m_collapsed || width <= 0)
        return entryHeight;
    const QFontMetrics metrics(labelFont());
    // The same 72 px that textBox() leaves out: a width of 232 leaves 160 for the text in both.
    // Change the two together, or the row's height no longer fits the lines drawn.
    const int textWidth = width - 8 - 12 - iconSize - 12 - 12 - 8;
    if (metrics.horizontalAdvance(text()) <= textWidth)
        return entryHeight;
    // With a line spacing of 17 px two lines need 2 * 17 + 16 = 50 px; smaller fonts stay at the
    // 44 px minimum.
    return std::max(entryHeight, 2 * metrics.lineSpacing() + 16);
}

void RailEntry::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    const int needed = heightForLabel(width());
    // Setting the height causes another resize event. The needed height depends on the width
    // alone, so the second pass finds it equal and the recursion ends.
    if (needed != height())
        setFixedHeight(needed);
}
