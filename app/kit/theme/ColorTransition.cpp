/*
 * Holds a colour picked from a widget and moves it to a new pick when the widget's style or
 * palette changes. It lives as the widget's child and event filter; follow decides between a jump
 * and an animation, and each step asks the widget to repaint.
 */
#include "kit/theme/ColorTransition.h"

#include <QEvent>
#include <QVariantAnimation>
#include <QWidget>

namespace kit {

ColorTransition::ColorTransition(QWidget* widget, Pick pick, int durationMs)
    : QObject(widget)
    , m_widget(widget)
    , m_pick(std::move(pick))
    , m_animation(new QVariantAnimation(this))
{
    m_animation->setDuration(durationMs);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_color = value.value<QColor>();
        m_widget->update();
    });
    // Gives follow a target to compare with before the first event arrives.
    m_color = m_target = m_pick(m_widget);
    widget->installEventFilter(this);
}

bool ColorTransition::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_widget) {
        switch (event->type()) {
        case QEvent::Show:
            // Read before it is set, so the first show jumps straight to its colour.
            follow(m_shown);
            m_shown = true;
            break;
        // A theme put on an ancestor reaches the widget as a new style sheet or palette.
        case QEvent::StyleChange:
        case QEvent::PaletteChange:
            follow(m_shown && m_widget->isVisible());
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void ColorTransition::follow(bool animate)
{
    const QColor target = m_pick(m_widget);
    // Compared with the target, not the colour on show, so a repeated event leaves a running
    // animation alone.
    if (target == m_target)
        return;
    m_target = target;
    m_animation->stop();
    if (!animate) {
        m_color = target;
        m_widget->update();
        return;
    }
    // Starts from the colour reached so far, so a change midway causes no jump.
    m_animation->setStartValue(m_color);
    m_animation->setEndValue(target);
    m_animation->start();
}

} // namespace kit
