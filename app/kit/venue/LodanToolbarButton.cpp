/*
 * Draws a small toolbar button with an icon and an optional label, whose fill and border fade as
 * the pointer enters and leaves. Entering and leaving start an animation, its ticks store m_hover
 * and repaint, and paintEvent mixes the colours by that value. Taps and the press action of a
 * screen reader both end in tapped, which calls the callback.
 */
#include "kit/venue/LodanToolbarButton.h"

#include "kit/theme/ThemeContext.h"
#include "kit/venue/LodanStyle.h"
#include "kit/widgets/CallOut.h"

#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

namespace kit {

namespace {

constexpr int kAnimationMs = 200;
constexpr qreal kIcon = 15;
constexpr qreal kPadH = 10;

QColor mix(const QColor& a, const QColor& b, qreal t)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
        a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

// A screen reader meets a push button that its press action presses, as a click would.
class ToolbarButtonAccessible : public QAccessibleWidget {
public:
    explicit ToolbarButtonAccessible(LodanToolbarButton* button)
        : QAccessibleWidget(button, QAccessible::Button)
    {
    }
    QStringList actionNames() const override { return { pressAction() }; }
    void doAction(const QString& name) override
    {
        // The cast holds because the constructor accepts no other type of widget.
        if (name == pressAction())
            static_cast<LodanToolbarButton*>(widget())->press();
    }
};

QAccessibleInterface* toolbarButtonAccessible(const QString&, QObject* object)
{
    // Qt offers objects of other types to an installed factory too, so this returns null for them
    // and leaves them to other factories.
    if (auto* button = qobject_cast<LodanToolbarButton*>(object))
        return new ToolbarButtonAccessible(button);
    return nullptr;
}

} // namespace

LodanToolbarButton::LodanToolbarButton(
    QString label, std::function<void()> onPressed, LodanIcon icon, QWidget* parent)
    : KioskTapWidget(parent)
    , m_label(std::move(label))
    , m_onPressed(std::move(onPressed))
    , m_icon(icon)
    , m_animation(new QVariantAnimation(this))
{
    // A local static is initialised once, so the first button installs the factory for the whole
    // application and later buttons skip it.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(toolbarButtonAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setActionEnabled(this, bool(m_onPressed));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(m_label);
    m_animation->setDuration(kAnimationMs);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_hover = v.toReal();
        update();
    });
}

QSize LodanToolbarButton::sizeHint() const
{
    qreal w = kIcon + 2 * kPadH;
    // The 6 is the gap between icon and label, which paintEvent repeats. A label 40 wide gives 15
    // + 20 + 6 + 40 = 81; without a label the width is 35.
    if (!m_label.isEmpty())
        w += 6 + QFontMetricsF(lodanTextStyle(this, 13, 600, {}).font()).horizontalAdvance(m_label);
    return { int(std::ceil(qMax<qreal>(34, w))), 34 };
}

void LodanToolbarButton::press()
{
    // A direct call does not pass through Qt's filtering of input to disabled widgets, so the
    // state is checked here.
    if (isEnabled())
        tapped();
}

void LodanToolbarButton::tapped()
{
    callOut(m_onPressed);
}

void LodanToolbarButton::animateTo(qreal target)
{
    m_animation->stop();
    // The fade starts from the blend reached so far, so a pointer that leaves halfway through
    // causes no jump in colour.
    m_animation->setStartValue(m_hover);
    m_animation->setEndValue(target);
    m_animation->start();
}

void LodanToolbarButton::enterEvent(QEnterEvent* event)
{
    KioskTapWidget::enterEvent(event);
    if (isEnabled())
        animateTo(1);
}

void LodanToolbarButton::leaveEvent(QEvent* event)
{
    KioskTapWidget::leaveEvent(event);
    // Runs for a disabled button too, so one that was disabled while hovered does not keep its
    // hover value.
    animateTo(0);
}

void LodanToolbarButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const LodanColors c = lodanColorsOf(this);
    const qreal t = isEnabled() ? m_hover : 0;
    if (!isEnabled())
        p.setOpacity(kLodanToolbarDisabledOpacity);
    paintLodanBox(
        p, rect(), mix(c.surfaceRaised, c.surfaceHover, t), { 1, mix(c.border, c.borderStrong, t) }, 8);
    const QFont font = lodanTextStyle(this, 13, 600, c.textPrimary).font();
    const qreal textWidth = m_label.isEmpty() ? 0 : 6 + QFontMetricsF(font).horizontalAdvance(m_label);
    // Icon, gap and label are centred as one block: at a width of 81 with a label of 40 it starts
    // at (81 - 15 - 46) / 2 = 10, the side padding.
    const qreal x = (width() - kIcon - textWidth) / 2;
    paintLodanIcon(p, m_icon, QRectF(x, (height() - kIcon) / 2, kIcon, kIcon), c.textSecondary);
    if (!m_label.isEmpty()) {
        p.setFont(font);
        p.setPen(c.textPrimary);
        p.drawText(QRectF(x + kIcon + 6, 0, textWidth, height()), Qt::AlignVCenter | Qt::AlignLeft, m_label);
    }
}

} // namespace kit
