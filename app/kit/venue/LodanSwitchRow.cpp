/*
 * Shows a title, an optional subtitle and a switch in a bordered row that acts as one control.
 * Mouse, keyboard and assistive presses end in toggle, which only passes the opposite value to the
 * callback; the row itself changes in setValue, which moves the switch and announces the new
 * checked state. Whether there is a callback is settled in the constructor, which sets input,
 * focus, cursor and opacity to match.
 */
#include "kit/venue/LodanSwitchRow.h"

#include "kit/theme/ThemeContext.h"
#include "kit/venue/LodanStyle.h"
#include "kit/venue/LodanSwitch.h"
#include "kit/venue/LodanText.h"
#include "kit/widgets/CallOut.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace kit {

LodanSwitchRow::LodanSwitchRow(QString title, std::optional<QString> subtitle, bool value,
    std::function<void(bool)> onChanged, QWidget* parent)
    : QWidget(parent)
    , m_title(std::move(title))
    , m_subtitle(std::move(subtitle))
    , m_value(value)
    , m_onChanged(std::move(onChanged))
{
    const LodanColors c = lodanColorsOf(parent ? parent : this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(16);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(
        new LodanText(m_title, lodanTextStyle(this, 14, 600, c.textPrimary), LodanText::Mode::wrap, this));
    if (m_subtitle && !m_subtitle->isEmpty())
        column->addWidget(new LodanText(
            *m_subtitle, lodanTextStyle(this, 13, 400, c.textSecondary), LodanText::Mode::wrap, this));
    row->addLayout(column, 1);
    m_switch = new LodanSwitch(m_value, this);
    row->addWidget(m_switch, 0, Qt::AlignVCenter);

    const bool enabled = bool(m_onChanged);
    setEnabled(enabled);
    setFocusPolicy(enabled ? Qt::StrongFocus : Qt::NoFocus);
    setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (!enabled) {
        // The effect fades the row together with its child texts and switch, which an opacity set
        // on the painter in paintEvent would not reach.
        auto* effect = new QGraphicsOpacityEffect(this);
        effect->setOpacity(kLodanDisabledOpacity);
        setGraphicsEffect(effect);
    }
    updateAccessibility();
}

void LodanSwitchRow::setValue(bool value)
{
    // The comparison has to come before the field is overwritten, and the announcement after it,
    // because accessibleChecked answers from m_value.
    const bool changed = value != m_value;
    m_value = value;
    m_switch->setValue(value);
    if (changed)
        announceCheckedChange(this);
}

void LodanSwitchRow::updateAccessibility()
{
    // One node: the title, the subtitle; whether it is on is its checked state.
    setAccessibleName(m_title);
    setAccessibleDescription(m_subtitle.value_or(QString()));
}

void LodanSwitchRow::toggle()
{
    // An assistive press calls this directly, without Qt's filtering of input to disabled widgets,
    // so the state is tested here. m_value is left alone: until setValue is called, an off row
    // sends true on each tap.
    if (isEnabled())
        callOut(m_onChanged, !m_value);
}

void LodanSwitchRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const LodanColors c = lodanColorsOf(this);
    paintLodanBox(p, rect(), c.surface, { 1, c.border }, 11);
    if (hasFocus())
        paintLodanBox(p, rect(), Qt::transparent, { 2, c.accent }, 11);
}

void LodanSwitchRow::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void LodanSwitchRow::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt sends the release to the widget that took the press, even when the pointer has moved off
    // it, so sliding out of the row before letting go cancels the tap.
    const bool tap = m_pressed && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (tap)
        toggle();
}

void LodanSwitchRow::keyPressEvent(QKeyEvent* event)
{
    // Holding a key down toggles once; its repeats go to the base class like the keys that are not
    // handled here.
    if (!event->isAutoRepeat()
        && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter
            || event->key() == Qt::Key_Space)) {
        toggle();
        return;
    }
    QWidget::keyPressEvent(event);
}

void LodanSwitchRow::focusInEvent(QFocusEvent* event)
{
    update();
    QWidget::focusInEvent(event);
}

void LodanSwitchRow::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
}

void LodanSwitchRow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
}

} // namespace kit
