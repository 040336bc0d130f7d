/*
 * Draws an on/off indicator from two child widgets, a track and a thumb inside it, which both read
 * one shared position between 0 and 1. A change of value starts an animation whose ticks reach
 * apply, which stores the position, moves the thumb and repaints both parts. The parts look up the
 * theme's colours when they paint and blend them by that position.
 */
#include "kit/venue/LodanSwitch.h"

#include "kit/theme/ColorMath.h"
#include "kit/theme/ThemeContext.h"

#include <QEasingCurve>
#include <QPainter>
#include <QVariantAnimation>

namespace kit {

namespace {

constexpr int kAnimationMs = 170;

QColor blend(const QColor& a, const QColor& b, qreal t)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
        a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

// Points at the switch's own position instead of keeping a copy, so a repaint is enough to show a
// new value. The part must therefore not outlive the switch, which holds as the switch is its
// ancestor.
class SwitchPart : public QWidget {
public:
    SwitchPart(QWidget* parent, bool isThumb, const qreal* position)
        : QWidget(parent)
        , m_isThumb(isThumb)
        , m_position(position)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const LodanColors c = lodanColorsOf(this);
        const qreal t = *m_position;
        if (m_isThumb) {
            p.setPen(Qt::NoPen);
            p.setBrush(blend(c.textSecondary, c.onAccent, t));
            p.drawEllipse(QRectF(0, 0, 20, 20));
            return;
        }
        p.setPen(QPen(blend(c.borderStrong, c.accent, t), 1));
        p.setBrush(blend(c.surfaceRaised, c.accent, t));
        p.drawRoundedRect(QRectF(0.5, 0.5, 45, 25), 12.5, 12.5);
    }

private:
    bool m_isThumb;
    const qreal* m_position;
};

} // namespace

LodanSwitch::LodanSwitch(bool value, QWidget* parent)
    : QWidget(parent)
    , m_value(value)
    , m_position(value ? 1 : 0)
    , m_animation(new QVariantAnimation(this))
{
    setFixedSize(46, 26);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_track = new SwitchPart(this, false, &m_position);
    m_track->setObjectName(QStringLiteral("lodan-switch-track"));
    m_track->setGeometry(0, 0, 46, 26);
    m_thumb = new SwitchPart(m_track, true, &m_position);
    m_thumb->setObjectName(QStringLiteral("lodan-switch-thumb"));
    m_animation->setDuration(kAnimationMs);
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    m_animation->setEasingCurve(curve);
    connect(m_animation, &QVariantAnimation::valueChanged, this,
        [this](const QVariant& v) { apply(v.toReal()); });
    // The animation has not run yet, so this puts the thumb in its first place: 22 from the left
    // for on, 2 for off.
    apply(m_position);
}

void LodanSwitch::setValue(bool value)
{
    if (value == m_value)
        return;
    m_value = value;
    m_animation->stop();
    // Starting from the position reached so far avoids a jump when the value flips in mid-slide:
    // stopped at 0.4, the thumb is at 2 + 20 * 0.4 = 10 and goes back from there.
    m_animation->setStartValue(m_position);
    m_animation->setEndValue(value ? 1.0 : 0.0);
    m_animation->start();
}

void LodanSwitch::apply(qreal position)
{
    m_position = position;
    // The thumb sits 2 from the top and 2 (off) to 22 (on) from the left.
    m_thumb->setGeometry(int(qRound(2 + 20 * position)), 2, 20, 20);
    m_track->update();
    m_thumb->update();
}

} // namespace kit
