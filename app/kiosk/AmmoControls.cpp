/*
 * Builds the kiosk widgets that count shots per ammo type and offer to take an addition back. A
 * row reads its count from the axis state once, in its constructor, and hands it to a stepper; no
 * code here changes that number afterwards. A tap travels from button to callback to controller as
 * a signed change, run as a detached task, so the widgets neither wait for the result nor store
 * it. The quick-add buttons go through the controller's undo path, while the stepper adds plain
 * entries. The undo bar knows only its text and a callback.
 */
#include "kiosk/AmmoControls.h"

#include "core/async/DetachedTask.h"
#include "kiosk/AxisWidgets.h"
#include "kiosk/QuarnAxisController.h"
#include "kit/format/OutsideText.h"
#include "kit/kiosk/KioskStyles.h"
#include "kit/kiosk/QuarnScale.h"
#include "kit/theme/ThemeContext.h"
#include "kit/theme/ThemeStyleSheet.h"
#include "l10n/LocalizationScope.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace kit;

namespace {

// Corner radius before scaling; at a scale of 1.5 the cards are drawn with 21.
constexpr qreal kRadius = 14;

// The light theme gives its tints and borders more weight than the dark one, where colour glows.
bool isLightTheme(const QWidget* widget)
{
    // Without a theme the answer is false, so the widget gets the dark look.
    const ThemePtr theme = themeOf(widget);
    return theme && theme->brightness == Brightness::light;
}

// The text colour also serves as the focus border, and at alpha 90 as the disabled text. The font
// size is cut to whole pixels: 32 at a scale of 1.2 is 38.4 and becomes 38.
QString tintedButtonSheet(const QColor& color, qreal fontSize, bool light)
{
    QColor fill = color;
    fill.setAlphaF(light ? 0.30 : 0.22);
    QColor pressed = color;
    pressed.setAlphaF(0.35);
    return u"QPushButton { background: %1; color: %2; border: none; border-radius: 10px; font-size: %3px;"
           " font-weight: 800; }"
           " QPushButton:pressed { background: %4; }"
           " QPushButton:focus { border: 2px solid %2; }"
           " QPushButton:disabled { background: transparent; color: %5; }"_s.arg(cssColor(fill),
               cssColor(color), QString::number(int(fontSize)), cssColor(pressed),
               cssColor(QColor(color.red(), color.green(), color.blue(), 90)));
}

// The parameters are taken by value on purpose: the coroutine keeps its own copies, so the
// controller and both ids outlive the click handler that started it.
QCoro::Task<void> addStep(
    std::shared_ptr<QuarnAxisController> controller, QString visitId, QString ammoTypeId, qint64 delta)
{
    co_await controller->addShotEntry(visitId, ammoTypeId, delta);
}

// Call it only from the widget's own paintEvent, since Qt allows a QPainter on a widget only
// there.
void paintCard(QWidget* widget, int borderWidth)
{
    const ZelmorColors c = zelmorColorsOf(widget);
    const qreal r = kRadius * quarnScaleOf(widget);
    QPainter p(widget);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(c.border, borderWidth));
    p.setBrush(c.surface);
    // The pen straddles its path: inset by half its width, the whole border lies inside.
    const qreal inset = borderWidth / 2.0;
    p.drawRoundedRect(QRectF(widget->rect()).adjusted(inset, inset, -inset, -inset), r, r);
}

} // namespace

QuarnShotStepper::QuarnShotStepper(QString label, qint64 value, std::function<void(qint64)> onChanged,
    QString minusLabel, QString plusLabel, QWidget* parent)
    : QFrame(parent)
{
    const qreal s = quarnScaleOf(parent);
    const ZelmorColors c = zelmorColorsOf(parent);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(int(12 * s), int(10 * s), int(12 * s), int(12 * s));
    column->setSpacing(int(8 * s));
    QLabel* title = kioskLabel(
        label, kioskTextStyle(parent, TextRole::titleSmall).withSize(16 * s).withWeight(800), c.text, this);
    title->setObjectName(u"quarn_stepper_label"_s);
    column->addWidget(title);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(int(12 * s));
    // The button shows the real minus sign, U+2212, not a hyphen. A bare sign tells a screen
    // reader little, hence the accessible name below.
    m_minus = new QPushButton(QString(QChar(0x2212)), this);
    m_minus->setObjectName(u"quarn_stepper_minus"_s);
    m_minus->setAccessibleName(minusLabel);
    kit::setPlainToolTip(m_minus, minusLabel);
    // At zero the button is off, so a click cannot ask for a count of -1.
    m_minus->setEnabled(value > 0);
    const bool light = isLightTheme(parent);
    m_minus->setStyleSheet(tintedButtonSheet(c.danger, 32 * s, light));
    m_plus = new QPushButton(u"+"_s, this);
    m_plus->setObjectName(u"quarn_stepper_plus"_s);
    m_plus->setAccessibleName(plusLabel);
    kit::setPlainToolTip(m_plus, plusLabel);
    m_plus->setStyleSheet(tintedButtonSheet(c.statusGreen, 32 * s, light));
    for (QPushButton* button : { m_minus, m_plus }) {
        button->setMinimumHeight(int(64 * s));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        buttons->addWidget(button);
    }
    column->addLayout(buttons);
    // The value is the one from construction, so it does not advance between clicks: two taps on
    // plus at 5 both report 6. The receiver has to treat each call as one step from 5. The
    // callback is called unchecked and must not be empty.
    connect(m_minus, &QPushButton::clicked, this, [onChanged, value] { onChanged(value - 1); });
    connect(m_plus, &QPushButton::clicked, this, [onChanged, value] { onChanged(value + 1); });
    // The count sits over the two areas and lets taps through to them.
    m_value = kioskLabel(QString::number(value),
        kioskTextStyle(parent, TextRole::displaySmall).withSize(40 * s).withWeight(800), c.text, this);
    m_value->setObjectName(u"quarn_stepper_value"_s);
    m_value->setAlignment(Qt::AlignCenter);
    m_value->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void QuarnShotStepper::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // Qt passes a resize to the layout before the widget, so the buttons already have their new
    // geometry here. Their union includes the gap between them, which puts the count in the middle
    // of the pair. With a union starting at x 12 and 200 wide, the centre is 111, and a label 40
    // wide starts at 91.
    const QRect area = m_minus->geometry().united(m_plus->geometry());
    const QSize hint = m_value->sizeHint();
    m_value->setGeometry(
        QRect(QPoint(area.center().x() - hint.width() / 2, area.center().y() - hint.height() / 2), hint));
    m_value->raise();
}

// The base class is not called, so the card replaces any frame QFrame would draw.
void QuarnShotStepper::paintEvent(QPaintEvent*)
{
    paintCard(this, isLightTheme(this) ? 2 : 1);
}

QuarnAmmoRow::QuarnAmmoRow(QString visitId, QuarnAmmoType ammoType, const QuarnAxisState& state,
    std::shared_ptr<QuarnAxisController> controller, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(u"quarn_ammo_"_s + ammoType.id);
    const qreal s = quarnScaleOf(parent);
    const ZelmorColors c = zelmorColorsOf(parent);
    const AppLocalizations& texts = appLocalizationsOf(parent);
    const qint64 shown = shownShotCount(state, visitId, ammoType.id);
    const int pending = pendingEntryCount(state, visitId, ammoType.id);
    // A name "Match" with caliber "9 mm" reads "Match · 9 mm"; without a caliber the separator is
    // dropped too.
    const QString label
        = ammoType.caliber.isEmpty() ? ammoType.name : ammoType.name + u" · "_s + ammoType.caliber;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(6 * s));
    auto* row = new QHBoxLayout;
    row->setSpacing(int(12 * s));
    // The button callbacks hold the controller weakly, so a row left on screen does not keep it
    // alive. Once it is gone, a tap does nothing.
    std::weak_ptr<QuarnAxisController> weak = controller;
    auto* stepper = new QuarnShotStepper(
        label, shown,
        [weak, visitId, id = ammoType.id, shown](qint64 next) {
            // Turns the stepper's absolute count back into a change: with 7 shown, plus gives 8 -
            // 7 = 1 and minus gives 6 - 7 = -1. Two quick taps on plus therefore send 1 twice.
            if (const auto live = weak.lock())
                runDetached(addStep(live, visitId, id, next - shown), u"quarn_axis.step"_s);
        },
        texts.removeOne(label), texts.addOne(label), this);
    row->addWidget(stepper, 1);
    auto* quick = new QVBoxLayout;
    quick->setSpacing(int(16 * s));
    for (const int step : kQuickAddSteps) {
        auto* button = new QPushButton(u"+"_s + QString::number(step), this);
        button->setObjectName(u"quarn_ammo_%1_plus%2"_s.arg(ammoType.id).arg(step));
        button->setAccessibleName(texts.added(step) + u", "_s + label);
        // The width has a floor of 48 pixels for small scales: at 0.5 the scaled 88 would be only
        // 44.
        button->setMinimumSize(std::max(48, int(88 * s)), int(56 * s));
        button->setStyleSheet(
            u"QPushButton { background: %1; color: %2; border: none; border-radius: 10px;"
            " font-size: %3px; font-weight: 800; } QPushButton:focus { border: 2px solid %2; }"_s.arg(
                cssColor(c.accent), cssColor(c.onAccent), QString::number(int(20 * s))));
        connect(button, &QPushButton::clicked, this, [weak, visitId, id = ammoType.id, step] {
            if (const auto live = weak.lock())
                runDetached(live->addShotWithUndo(visitId, id, step), u"quarn_axis.quick_add"_s);
        });
        quick->addWidget(button);
    }
    row->addLayout(quick);
    column->addLayout(row);
    // The mark takes up space only while entries are pending.
    if (pending > 0)
        column->addWidget(new QuarnPendingMark(pending, false, this));
}

QuarnUndoBar::QuarnUndoBar(const QuarnUndoEntry& undo, std::function<void()> onUndo, QWidget* parent)
    : QFrame(parent)
{
    setObjectName(u"quarn_undo_bar"_s);
    const qreal s = quarnScaleOf(parent);
    const ZelmorColors c = zelmorColorsOf(parent);
    const AppLocalizations& texts = appLocalizationsOf(parent);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(int(14 * s), int(6 * s), int(8 * s), int(6 * s));
    QLabel* text = kioskLabel(texts.added(int(undo.delta)),
        kioskTextStyle(parent, TextRole::bodyLarge).withSize(16 * s).withWeight(700), c.text, this);
    text->setObjectName(u"quarn_undo_text"_s);
    row->addWidget(text, 1);
    auto* button = new QPushButton(texts.undo(), this);
    button->setObjectName(u"quarn_undo"_s);
    // The height follows the scale upwards, 72 at 1.5, but stays at 48 below a scale of 1.
    button->setMinimumSize(64, std::max(48, int(48 * s)));
    button->setStyleSheet(
        u"QPushButton { background: transparent; color: %1; border: none; font-size: %2px;"
        " font-weight: 800; } QPushButton:focus { border: 2px solid %1; border-radius: 8px; }"_s.arg(
            cssColor(c.accentText), QString::number(int(16 * s))));
    // An empty callback is allowed here and makes the tap do nothing. The bar does not hide itself
    // after a tap; that is left to its owner.
    connect(button, &QPushButton::clicked, this, [onUndo = std::move(onUndo)] {
        if (onUndo)
            onUndo();
    });
    row->addWidget(button);
}

// The border is one pixel in both themes, unlike the stepper's.
void QuarnUndoBar::paintEvent(QPaintEvent*)
{
    paintCard(this, 1);
}
