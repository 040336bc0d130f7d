/*
 * Gives custom-drawn controls one tap behaviour for mouse, keyboard and assistive technology. Each
 * route ends in the subclass's tapped(), and the mouse route also needs press and release inside
 * tapArea(). The event handlers keep the hover and press flags and ask for a repaint; a subclass
 * shows them by calling paintTapTint from its own paintEvent.
 */
#include "kit/kiosk/KioskTapWidget.h"

#include "kit/theme/ColorMath.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace kit {

KioskTapWidget::KioskTapWidget(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
}

void KioskTapWidget::accessiblePress()
{
    // Qt keeps mouse and key input from a disabled widget, but this is a direct call and has to
    // check for itself.
    if (isEnabled())
        tapped();
}

void KioskTapWidget::paintTapTint(QPainter& p, const QColor& textColor, qreal radius) const
{
    if (!isEnabled() || (!m_hovered && !m_pressed))
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Press wins over hover, so a pressed control gets 0.12 and not the sum of both.
    p.setBrush(withOpacity(textColor, m_pressed ? 0.12 : 0.06));
    p.drawRoundedRect(tapArea(), radius, radius);
    p.restore();
}

void KioskTapWidget::enterEvent(QEnterEvent* event)
{
    m_hovered = tapArea().contains(event->position());
    update();
    QWidget::enterEvent(event);
}

void KioskTapWidget::leaveEvent(QEvent* event)
{
    m_hovered = false;
    m_pressed = false;
    update();
    QWidget::leaveEvent(event);
}

void KioskTapWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && tapArea().contains(event->position())) {
        m_pressed = true;
        update();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void KioskTapWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return QWidget::mouseReleaseEvent(event);
    // Cleared before the action runs, so a handler sees the control at rest.
    m_pressed = false;
    update();
    event->accept();
    // Releasing outside the area cancels the tap. The action comes last because it may destroy
    // this widget.
    if (tapArea().contains(event->position()))
        tapped();
}

void KioskTapWidget::keyPressEvent(QKeyEvent* event)
{
    // Holding a key down gives one tap; the repeats go to the base class.
    if (!event->isAutoRepeat()
        && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return
            || event->key() == Qt::Key_Enter)) {
        event->accept();
        tapped();
        return;
    }
    QWidget::keyPressEvent(event);
}

void KioskTapWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        // A press under way when the control is disabled is dropped, so a release after it is
        // enabled again does not count as a tap.
        m_pressed = false;
        setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
        update();
    }
    QWidget::changeEvent(event);
}

} // namespace kit
