/*
 * Lays out three labels and a button in one box layout whose direction flips with the width, and
 * paints the background itself. setPass fills the labels, applyScale sizes fonts and margins by
 * the kiosk scale, and arrange picks the direction. Resize and show events run the last two again,
 * because the width and the scale are only settled once the header sits in its window.
 */
#include "station/QuarnKioskHeader.h"

#include "kit/format/OutsideText.h"
#include "kit/kiosk/KioskStyles.h"
#include "kit/kiosk/QuarnScale.h"
#include "kit/theme/ColorTransition.h"
#include "kit/theme/ThemeContext.h"
#include "l10n/LocalizationScope.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>

namespace {

QLabel* plainLabel(const QString& text, const QString& key, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(key);
    // Venue and person names come from the server: never read as markup, at most a line's worth.
    kit::setOutsideLine(label, text);
    label->setWordWrap(true);
    return label;
}

void setLabelStyle(QLabel* label, const kit::TextStyle& style, const QColor& color)
{
    kit::setKioskLabelStyle(label, style, color);
}

} // namespace

QuarnKioskHeader::QuarnKioskHeader(const QuarnPass& pass, std::function<void()> onEndWork, QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("quarn_header"));
    m_surface
        = new kit::ColorTransition(this, [](const QWidget* w) { return kit::zelmorColorsOf(w).surface; });
    const AppLocalizations& texts = appLocalizationsOf(parent ? parent : this);
    m_texts = new QWidget(this);
    auto* column = new QVBoxLayout(m_texts);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    m_venue = plainLabel(QString(), QStringLiteral("quarn_header_venue"), m_texts);
    column->addWidget(m_venue);
    m_person = plainLabel(QString(), QStringLiteral("quarn_header_person"), m_texts);
    column->addWidget(m_person);
    m_until = plainLabel(QString(), QStringLiteral("quarn_header_until"), m_texts);
    column->addWidget(m_until);
    // Touches only the three labels, so it may run before the button and the layout exist.
    // applyScale and arrange need both and come last.
    setPass(pass);

    m_endWork = new QPushButton(texts.endWork(), this);
    m_endWork->setObjectName(QStringLiteral("quarn_end_work"));
    // Read before the next statement moves the callback into the lambda; after that the parameter
    // no longer tells whether there was an action.
    m_endWork->setEnabled(bool(onEndWork));
    connect(m_endWork, &QPushButton::clicked, this, [onEndWork = std::move(onEndWork)] {
        if (onEndWork)
            onEndWork();
    });

    m_layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
    m_layout->addWidget(m_texts, 1);
    m_layout->addWidget(m_endWork);
    applyScale();
    arrange(width());
}

void QuarnKioskHeader::setPass(const QuarnPass& pass)
{
    QWidget* context = parentWidget() ? parentWidget() : this;
    const LocalizationScope* scope = LocalizationScope::find(context);
    // Without a localization scope above, the application's default locale formats the time.
    const QLocale locale = scope ? scope->locale() : QLocale();
    m_venue->setText(pass.venueName);
    // A pass without a person shows two lines, not an empty third.
    m_person->setText(pass.personName.value_or(QString()));
    m_person->setVisible(pass.personName.has_value());
    // The end time is shown on this device's clock and without its date: 21:30 UTC reads 23:30 at
    // UTC+2.
    const QString until = locale.toString(pass.validUntil.toLocalTime().time(), QStringLiteral("HH:mm"));
    m_until->setText(appLocalizationsOf(context).accessUntil(until));
}

void QuarnKioskHeader::applyScale()
{
    const qreal s = kit::quarnScaleOf(this);
    // Spares restyling the labels on each resize. m_scale starts at 0, so the constructor's call
    // gets past this test.
    if (s == m_scale)
        return;
    m_scale = s;
    const kit::ZelmorColors c = kit::zelmorColorsOf(this);
    setLabelStyle(m_venue,
        kit::kioskTextStyle(this, kit::TextRole::titleLarge).withSize(20 * s).withWeight(800), c.text);
    setLabelStyle(m_person, kit::kioskTextStyle(this, kit::TextRole::bodyLarge).withSize(16 * s), c.text);
    setLabelStyle(
        m_until, kit::kioskTextStyle(this, kit::TextRole::bodyMedium).withSize(14 * s), c.textSecondary);
    // Fractions are cut off: at scale 1.1 the margins are 17 and 13, from 17.6 and 13.2.
    m_layout->setContentsMargins(int(16 * s), int(12 * s), int(16 * s), int(12 * s));
    m_layout->setSpacing(int((m_stacked ? 12 : 16) * s));
}

void QuarnKioskHeader::arrange(int width)
{
    const bool stacked = width < wideFrom;
    m_stacked = stacked;
    m_layout->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    // Set here as well as in applyScale, which returns early when only the width has changed.
    m_layout->setSpacing(int((stacked ? 12 : 16) * kit::quarnScaleOf(this)));
    // Beside the texts the button keeps its preferred width, centred in height; stacked, it has no
    // alignment and an expanding policy, so it fills the row.
    m_layout->setAlignment(m_endWork, stacked ? Qt::Alignment() : Qt::AlignVCenter);
    m_endWork->setSizePolicy(stacked ? QSizePolicy::Expanding : QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void QuarnKioskHeader::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    applyScale();
    // Rearranges only when the width crosses the limit: 640 to 620 changes nothing, 599 stacks.
    if ((event->size().width() < wideFrom) != m_stacked)
        arrange(event->size().width());
}

void QuarnKioskHeader::showEvent(QShowEvent* event)
{
    // The constructor measured a width that no layout had set yet, so both steps are repeated
    // before the header appears.
    applyScale();
    arrange(width());
    QFrame::showEvent(event);
}

void QuarnKioskHeader::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), m_surface->color());
}
