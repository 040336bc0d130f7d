/*
 * Draws the small tab at the rail's edge and passes its clicks to the callback given at
 * construction. The collapsed flag is fixed for the button's life, so an arrow pointing the other
 * way takes a new button.
 */
#include "shell/nav/NavHandle.h"

#include "kit/theme/LodanColors.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/LodanGlyph.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

NavHandle::NavHandle(bool collapsed, std::function<void()> toggle, const QString& label, QWidget* parent)
    : QAbstractButton(parent)
    , m_collapsed(collapsed)
{
    setObjectName(QStringLiteral("quarn_nav_handle"));
    setAccessibleName(label);
    setToolTip(label);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(16, 56);
    connect(this, &QAbstractButton::clicked, this, [toggle] {
        if (toggle)
            toggle();
    });
}

void NavHandle::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void NavHandle::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void NavHandle::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Going through click() gives the keyboard the same clicked signal as the pointer; Space
        // is left to the base class.
        click();
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void NavHandle::paintEvent(QPaintEvent*)
{
    const kit::LodanColors colors = kit::lodanColorsOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inward centres the 1 px outline on whole pixels: 16 by 56 gives a box from 0.5
    // to 15.5 across and 0.5 to 55.5 down.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Rounded on the right only: the left edge sits against the rail.
    QPainterPath path;
    const qreal r = 8;
    path.moveTo(box.topLeft());
    path.lineTo(box.right() - r, box.top());
    // Qt counts angles counter-clockwise from three o'clock, so starting at 90 with a sweep of -90
    // runs clockwise from the top edge to the right edge.
    path.arcTo(QRectF(box.right() - 2 * r, box.top(), 2 * r, 2 * r), 90, -90);
    path.lineTo(box.right(), box.bottom() - r);
    path.arcTo(QRectF(box.right() - 2 * r, box.bottom() - 2 * r, 2 * r, 2 * r), 0, -90);
    path.lineTo(box.bottomLeft());
    path.closeSubpath();
    p.setBrush(isHighlighted() ? colors.surfaceHover : colors.backgroundRail);
    p.setPen(QPen(hasFocus() ? colors.borderActive : colors.border, 1));
    p.drawPath(path);
    kit::paintLodanIcon(p, m_collapsed ? kit::LodanGlyph::doubleArrowRight : kit::LodanGlyph::doubleArrowLeft,
        QRectF(0, (height() - 16) / 2.0, 16, 16), isHighlighted() ? colors.textPrimary : colors.textMuted);
}
