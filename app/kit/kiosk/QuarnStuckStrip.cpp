/*
 * Shows how many entries are stuck beside a discard button, on a rounded panel whose fill and
 * border come from colour transitions. The count's text is fixed at construction, and its font
 * size follows the window through applyScale. That runs once while building and again at each
 * show, since the window's size may have changed in between.
 */
#include "kit/kiosk/QuarnStuckStrip.h"

#include "kit/kiosk/KioskStyles.h"
#include "kit/kiosk/QuarnScale.h"
#include "kit/theme/ColorTransition.h"
#include "kit/theme/ThemeContext.h"
#include "kit/theme/ThemeStyleSheet.h"
#include "l10n/LocalizationScope.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace kit {

namespace {

constexpr qreal kRadius = 14;

} // namespace

QuarnStuckStrip::QuarnStuckStrip(int stuckCount, std::function<void()> onDiscard, QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("quarn_stuck_strip"));
    // Each transition is given a function that reads its colour from the theme at a widget;
    // paintEvent then asks for the current colour and does not consult the theme itself.
    m_surface = new ColorTransition(this, [](const QWidget* w) { return zelmorColorsOf(w).surface; });
    m_border = new ColorTransition(this, [](const QWidget* w) { return zelmorColorsOf(w).danger; });
    const AppLocalizations& texts = appLocalizationsOf(parent ? parent : this);
    const ZelmorColors c = zelmorColorsOf(parent ? parent : this);
    m_count = new QLabel(texts.entriesThatDoNotReachThe(stuckCount), this);
    m_count->setTextFormat(Qt::PlainText);
    m_count->setWordWrap(true);
    m_discard = new QPushButton(texts.discard(), this);
    m_discard->setObjectName(QStringLiteral("quarn_stuck_discard"));
    m_discard->setProperty(kKindProperty, QStringLiteral("flat"));
    m_discard->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: transparent; }").arg(cssColor(c.danger)));
    connect(m_discard, &QPushButton::clicked, this, [onDiscard = std::move(onDiscard)] {
        // Calling an empty std::function throws, so a strip without an action ignores the click.
        if (onDiscard)
            onDiscard();
    });
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 8, 8, 8);
    row->setSpacing(8);
    // The stretch gives spare width to the wrapping text, and the button keeps its own width.
    row->addWidget(m_count, 1);
    row->addWidget(m_discard);
    // Must come after m_count is created, because it styles that label.
    applyScale();
}

void QuarnStuckStrip::applyScale()
{
    const ZelmorColors c = zelmorColorsOf(this);
    // In a window of 500 by 1000 the height ratio 1000 / 926 is the smaller, about 1.08, so the
    // text is about 15.1 before the font is made. At the cap of 1.3 it is 18.2.
    const qreal s = quarnScaleOf(this);
    setKioskLabelStyle(
        m_count, kioskTextStyle(this, TextRole::bodyMedium).withSize(14 * s).withWeight(700), c.text);
}

void QuarnStuckStrip::showEvent(QShowEvent* event)
{
    applyScale();
    QFrame::showEvent(event);
}

void QuarnStuckStrip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(m_border->color(), 1));
    p.setBrush(m_surface->color());
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

} // namespace kit
