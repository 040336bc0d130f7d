/*
 * Builds the shared controls of the entrance steps: a choice button that paints itself, styled
 * push buttons, and the centred column that holds a step's content. The choice button measures its
 * label in the same text style it later draws with, so the height it asks for fits what it paints.
 * A tap arrives through the base class and ends in the callback given at construction. The column
 * function returns the innermost layout, which is where a step adds its widgets.
 */
#include "kiosk/entrance/EntranceWidgets.h"

#include "kit/format/OutsideText.h"
#include "kit/kiosk/KioskStyles.h"
#include "kit/kiosk/ZelmorIcon.h"
#include "kit/paint/KitText.h"
#include "kit/theme/ThemeContext.h"
#include "kit/widgets/CallOut.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr qreal kIcon = 44;
constexpr qreal kGap = 12;
constexpr qreal kPadding = 20;
constexpr qreal kRadius = 20;

// The colour plays no part in the measuring, so the size hint passes an empty one.
kit::KitTextBlock labelBlock(const QWidget* w, const QString& text, const QColor& color)
{
    return kit::KitTextBlock(text,
        kit::kioskTextStyle(w, kit::TextRole::titleLarge).withSize(24).withWeight(800).withColor(color));
}

} // namespace

EntranceChoiceButton::EntranceChoiceButton(kit::LodanIconName icon, QString label, bool filled,
    qreal minHeight, std::function<void()> onTap, QWidget* parent)
    : KioskTapWidget(parent)
    , m_icon(icon)
    , m_label(std::move(label))
    , m_filled(filled)
    , m_minHeight(minHeight)
    , m_onTap(std::move(onTap))
{
    // The label is only painted, so assistive technology learns it from here.
    setAccessibleName(m_label);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QSize EntranceChoiceButton::sizeHint() const
{
    const kit::KitTextBlock text = labelBlock(this, m_label, {});
    const qreal w = text.naturalWidth() + 2 * kPadding;
    // A label 200 wide and 30 high gives a hint of 240 by 126 (44 + 12 + 30 + 40); a larger
    // minimum height replaces the 126.
    const qreal h = kIcon + kGap + text.heightForWidth(w - 2 * kPadding) + 2 * kPadding;
    return { int(std::ceil(w)), int(std::ceil(qMax(m_minHeight, h))) };
}

QSize EntranceChoiceButton::minimumSizeHint() const
{
    return { int(kIcon + 2 * kPadding), int(m_minHeight) };
}

void EntranceChoiceButton::tapped()
{
    kit::callOut(m_onTap);
}

void EntranceChoiceButton::paintEvent(QPaintEvent*)
{
    const kit::ZelmorColors c = kit::zelmorColorsOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The 2-wide outline is centred on the box's edge, so an inset of 1 keeps all of it inside the
    // widget.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (m_filled) {
        p.setPen(Qt::NoPen);
        p.setBrush(c.accent);
    } else {
        p.setPen(QPen(c.accent, 2));
        p.setBrush(c.surface);
    }
    p.drawRoundedRect(box, kRadius, kRadius);
    const QColor ink = m_filled ? c.onAccent : c.text;
    // Painted over the background but before the icon and label, so the tint does not cover them.
    paintTapTint(p, ink, kRadius);
    if (hasFocus()) {
        p.setPen(QPen(m_filled ? c.onAccent : c.accent, 3));
        p.setBrush(Qt::NoBrush);
        // The ring lies 4 inside the box, and its radius shrinks by the same 4 to keep the corners
        // parallel.
        p.drawRoundedRect(box.adjusted(4, 4, -4, -4), kRadius - 4, kRadius - 4);
    }
    const kit::KitTextBlock text = labelBlock(this, m_label, ink);
    const qreal textWidth = width() - 2 * kPadding;
    const qreal textHeight = text.heightForWidth(textWidth);
    // Centres icon, gap and label as one block: at height 160 with a label 30 high, the icon
    // starts at 37 and the text at 93.
    const qreal top = (height() - kIcon - kGap - textHeight) / 2;
    kit::ZelmorIcon::paint(p, QRectF((width() - kIcon) / 2, top, kIcon, kIcon), m_icon, ink);
    p.save();
    // Must stay the same style as in labelBlock, or the text would wrap differently from the
    // height measured above.
    const QFont font
        = kit::kioskTextStyle(this, kit::TextRole::titleLarge).withSize(24).withWeight(800).font();
    p.setFont(font);
    p.setPen(ink);
    p.drawText(QRectF(kPadding, top + kIcon + kGap, textWidth, textHeight + 2),
        Qt::AlignHCenter | Qt::TextWordWrap, m_label);
    p.restore();
}

QPushButton* entranceButton(const QString& text, const QString& key, bool filled, int height, QWidget* parent)
{
    // Outside parts may hold an "&", which would otherwise become a shortcut.
    auto* button = new QPushButton(kit::shownText(text).replace(u'&', QStringLiteral("&&")), parent);
    button->setObjectName(key);
    // Inside a dialog Qt would otherwise let Enter press this button.
    button->setAutoDefault(false);
    // Set before the sheet below is applied, because Qt does not re-evaluate property selectors
    // when a property changes later.
    if (filled)
        button->setProperty(kit::kKindProperty, QStringLiteral("primary"));
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The theme's sheet sets the buttons' font and height; the entrance's big buttons carry their own
    // in their own sheet, which alone wins over the theme's (a plain minimum height would not).
    button->setStyleSheet(
        QStringLiteral("QPushButton { font-size: 20px; font-weight: 800; min-height: %1px; }").arg(height));
    return button;
}

QPushButton* entranceBackButton(
    const QString& text, qreal scale, std::function<void()> onBack, QWidget* parent)
{
    // The scaled height is cut to whole pixels: a scale of 1.3 gives 72, not 72.8.
    QPushButton* back
        = entranceButton(text, QStringLiteral("quarn_entrance_back"), false, int(56 * scale), parent);
    // The parent is the connection's context, so the callback is no longer run once the parent is
    // gone. It must not be null, since Qt refuses a connection without a receiver.
    QObject::connect(back, &QPushButton::clicked, parent, [onBack = std::move(onBack)] {
        if (onBack)
            onBack();
    });
    return back;
}

QVBoxLayout* entranceColumn(QWidget* page, int maxWidth, bool scrolls)
{
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    QWidget* host = page;
    if (scrolls) {
        auto* scroll = new QScrollArea(page);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setStyleSheet(
            QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
        // Created without a parent because setWidget takes ownership of it.
        host = new QWidget;
        scroll->setWidget(host);
        outer->addWidget(scroll);
    }
    auto* row = new QHBoxLayout;
    row->setContentsMargins(24, 24, 24, 24);
    auto* column = new QWidget(host);
    column->setMaximumWidth(maxWidth);
    column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The column alone has a stretch factor, so it grows to its maximum first and the two sides
    // share the rest: a page 1000 wide leaves 952 inside the margins, and a 600 column gets 176 on
    // either side.
    row->addStretch(0);
    row->addWidget(column, 1);
    row->addStretch(0);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    auto* vertical = new QVBoxLayout;
    // Equal stretches above and below centre a column that is shorter than the page.
    vertical->addStretch(1);
    vertical->addLayout(row);
    vertical->addStretch(1);
    // A widget can hold only one layout. The page already has the outer one, so without scrolling
    // the content is nested in that.
    if (scrolls)
        host->setLayout(vertical);
    else
        outer->addLayout(vertical);
    return layout;
}
