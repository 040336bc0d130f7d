#include "shell/nav/RailEntry.h"

#include "kit/format/OutsideText.h"
#include "kit/theme/LodanColors.h"
#include "kit/theme/ThemeContext.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

RailEntry::RailEntry(const QString& key, kit::LodanGlyph icon, const QString& label, bool collapsed,
    bool selected, std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent)
    , m_icon(icon)
    , m_collapsed(collapsed)
{
    setObjectName(key);
    setText(label);
    setAccessibleName(label);
    setCheckable(true);
    setChecked(selected);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(entryHeight);
    // The rail's width decides; a long label is cut with an ellipsis.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    if (collapsed)
        kit::setPlainToolTip(this, label);
    setEnabled(static_cast<bool>(action));
    connect(this, &QAbstractButton::clicked, this, [action] {
        if (action)
            action();
    });
}

QSize RailEntry::sizeHint() const
{
    if (m_collapsed)
        return { 64, entryHeight };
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
    if (isChecked()) {
        p.setPen(Qt::NoPen);
        p.setBrush(colors.surfaceSelected);
        p.drawRoundedRect(box, 10, 10);
    } else if ((m_hovered || isDown()) && isEnabled()) {
        p.setPen(Qt::NoPen);
        p.setBrush(colors.surfaceHover);
        p.drawRoundedRect(box, 10, 10);
    }
    if (hasFocus()) {
        p.setPen(QPen(colors.borderActive, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box.adjusted(1, 1, -1, -1), 9, 9);
    }
    // Over the focus ring, so a focused selected entry still shows it is the chosen one.
    if (isChecked()) {
        p.setPen(Qt::NoPen);
        p.setBrush(colors.accent);
        p.drawRoundedRect(QRectF(box.left(), box.top() + 8, 3, box.height() - 16), 2, 2);
    }
    const QColor foreground = isChecked() ? colors.textPrimary : colors.textSecondary;
    const QColor iconColor = foreground;
    const qreal iconLeft = m_collapsed ? (width() - iconSize) / 2.0 : box.left() + 12;
    kit::paintLodanIcon(
        p, m_icon, QRectF(iconLeft, (height() - iconSize) / 2.0, iconSize, iconSize), iconColor);
    if (m_collapsed)
        return;
    QFont f = font();
    f.setWeight(isChecked() ? QFont::DemiBold : QFont::Medium);
    p.setFont(f);
    p.setPen(foreground);
    const QRectF textBox(
        iconLeft + iconSize + 12, 0, box.right() - 12 - (iconLeft + iconSize + 12), height());
    const QString shown = QFontMetrics(f).elidedText(text(), Qt::ElideRight, int(textBox.width()));
    p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, shown);
}
