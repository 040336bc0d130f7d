/*
 * Lays out a title, a message and a row of confirm buttons in a column, and paints the rounded
 * border around them. The text colours are taken once, during construction, while the border
 * colour is looked up at each paint.
 */
#include "kit/kiosk/QuarnConfirmPanel.h"

#include "kit/dialogs/ConfirmDialogs.h"
#include "kit/kiosk/KioskStyles.h"
#include "kit/theme/ThemeContext.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace kit {

namespace {

constexpr qreal kRadius = 12;

} // namespace

QuarnConfirmPanel::QuarnConfirmPanel(QString title, QString message, QString confirmLabel,
    std::function<void()> onCancel, std::function<void()> onConfirm, QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("quarn_confirm_panel"));
    const ZelmorColors c = zelmorColorsOf(parent ? parent : this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    // The layout's own spacing is off, so the explicit gaps of 4 and 10 are the whole distance
    // between the rows.
    column->setSpacing(0);
    column->addWidget(kioskLabel(
        title, kioskTextStyle(this, TextRole::titleMedium).withSize(16).withWeight(700), c.text, this));
    column->addSpacing(4);
    column->addWidget(
        kioskLabel(message, kioskTextStyle(this, TextRole::bodyMedium).withSize(13), c.textSecondary, this));
    column->addSpacing(10);
    // The button builder takes confirm before cancel, the reverse of this constructor. Both have
    // the same type, so a swap would compile and silently exchange the two actions.
    column->addWidget(
        buildQuarnConfirmButtons(this, confirmLabel, std::move(onConfirm), std::move(onCancel)));
}

void QuarnConfirmPanel::paintEvent(QPaintEvent*)
{
    const ZelmorColors c = zelmorColorsOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(c.border, 1));
    p.setBrush(Qt::NoBrush);
    // Half a pixel of inset puts the 1-pixel pen on pixel centres and keeps it from being cut at
    // the widget's edge.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

} // namespace kit
