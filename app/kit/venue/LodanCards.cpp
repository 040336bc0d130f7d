/*
 * Card-like containers that lay out a child and paint a rounded box behind it, most by way of
 * paintLodanBox. Box, tile and list card fills that come from the theme are looked up while
 * painting and follow a theme change, whereas text and icon colours, and the fill given to
 * LodanRoundedCard, are fixed at construction. The tappable card builds its row inside the child
 * of its base class and turns a mouse click or a key into one call of its handler.
 */
#include "kit/venue/LodanCards.h"

#include "kit/paint/DashedRoundedOutline.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/LodanStyle.h"
#include "kit/venue/LodanText.h"
#include "kit/widgets/CallOut.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace kit {

namespace {

// Draws the dashed outline over the card's child; takes no input.
class DashedOutlineOverlay : public QWidget {
public:
    explicit DashedOutlineOverlay(QWidget* parent)
        : QWidget(parent)
    {
        // The overlay covers the whole card and lies above the child, so without this it would
        // take the clicks meant for a button inside.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(QStringLiteral("lodan-dashed-outline"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        paintDashedRoundedOutline(p, size(), lodanColorsOf(this).borderStrong, 14);
    }
};

} // namespace

LodanBox* buildLodanCard(QWidget* child, int innerSpacing, QWidget* parent)
{
    return new LodanBox(
        [](const QWidget* w) {
            return LodanBox::Look { lodanColorsOf(w).surfaceRaised, { 1, zelmorColorsOf(w).border }, 12 };
        },
        child, QMargins(innerSpacing, innerSpacing, innerSpacing, innerSpacing), parent);
}

// The outline is a plain child widget outside the layout. It is created after the base class has
// placed the content, and raised so that it is drawn over it.
LodanRoundedCard::LodanRoundedCard(QColor color, QWidget* child, QMargins padding, QWidget* parent)
    : LodanBox(
        [color](const QWidget*) {
            return Look { color, {}, 14 };
        },
        child, padding, parent)
    , m_outline(new DashedOutlineOverlay(this))
{
    m_outline->raise();
}

void LodanRoundedCard::resizeEvent(QResizeEvent* event)
{
    LodanBox::resizeEvent(event);
    // No layout manages the overlay, so it has to follow the card's size by hand; raising it again
    // keeps it above children added since.
    m_outline->setGeometry(rect());
    m_outline->raise();
}

LodanEmptyState::LodanEmptyState(
    LodanIcon icon, QString title, std::optional<QString> text, QWidget* action, QWidget* parent)
    : QWidget(parent)
{
    const LodanColors c = lodanColorsOf(parent ? parent : this);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* iconBox = new LodanBox(
        [](const QWidget* w) {
            return LodanBox::Look { lodanColorsOf(w).surfaceRaised, {}, 12 };
        },
        new LodanIconWidget(icon, 22, c.textSecondary), QMargins(11, 11, 11, 11));
    iconBox->setObjectName(QStringLiteral("lodan-empty-icon"));
    // The icon of 22 plus 11 of padding on either side makes 44.
    iconBox->setFixedSize(44, 44);
    column->addWidget(iconBox, 0, Qt::AlignHCenter);

    column->addSpacing(10);
    m_title = new LodanText(std::move(title), lodanTextStyle(this, 16, 700, c.textPrimary));
    m_title->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_title);
    // An empty text counts as no text: it takes no space, and bodyText() stays null.
    if (text && !text->isEmpty()) {
        column->addSpacing(10);
        m_text = new LodanText(*text, lodanTextStyle(this, 14, 400, c.textSecondary));
        m_text->setAlignment(Qt::AlignHCenter);
        m_text->setMaximumTextWidth(460);
        column->addWidget(m_text);
    }
    if (action) {
        column->addSpacing(10);
        column->addWidget(action, 0, Qt::AlignHCenter);
    }

    auto* card = new LodanRoundedCard(c.surface, content, QMargins(20, 24, 20, 24), this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // One node of its own for assistive technology.
    setAccessibleName(
        text && !text->isEmpty() ? m_title->text() + QLatin1Char('\n') + *text : m_title->text());
}

// Picks the bar, fill and border of a tone. Tones that leave the switch without returning share
// the neutral colours at the end.
LodanStatusTile::Colors LodanStatusTile::colorsFor(const LodanColors& c, LodanPillTone tone)
{
    switch (tone) {
    case LodanPillTone::urgent:
        return { c.danger, c.dangerTint, c.dangerBorder };
    case LodanPillTone::warn:
        return { c.warning, c.warningTint, c.warningBorder };
    case LodanPillTone::ok:
        return { c.success, c.successTint, c.successBorder };
    case LodanPillTone::info:
    case LodanPillTone::inactive:
        break;
    }
    // Info is neutral grey on a tile, unlike the pill and the alert box.
    return { c.textSecondary, c.surfaceRaised, c.border };
}

LodanStatusTile::LodanStatusTile(LodanPillTone tone, QWidget* child, QWidget* parent)
    : QWidget(parent)
    , m_tone(tone)
{
    auto* layout = new QVBoxLayout(this);
    // The left margin keeps the child clear of the bar, the other sides clear of the border of 1.
    layout->setContentsMargins(5, 1, 1, 1);
    if (child)
        layout->addWidget(child);
}

void LodanStatusTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const Colors colors = colorsFor(lodanColorsOf(this), m_tone);
    paintLodanBox(p, rect(), colors.fill, { 1, colors.border }, 12);
    p.setRenderHint(QPainter::Antialiasing);
    // The clip is the box without its border, so its radius is 12 - 1 = 11. It rounds the bar's
    // outer corners and keeps the left border visible: of the 5 filled, the first 1 is cut away
    // and 4 remain.
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 11, 11);
    p.setClipPath(clip);
    p.fillRect(QRectF(0, 0, 5, height()), colors.bar);
}

LodanListCard::LodanListCard(QWidget* child, std::optional<int> innerSpacing, QWidget* parent)
    : QWidget(parent)
    , m_child(child)
{
    auto* layout = new QVBoxLayout(this);
    // An inner spacing of 12 gives margins of 12, 12, 12 and 20 at the bottom. The extra 8 must
    // match what paintEvent takes off the height, or the child would no longer sit evenly in the
    // painted card.
    const int s = innerSpacing.value_or(0);
    // 8 of free space below the card.
    layout->setContentsMargins(s, s, s, s + 8);
    if (child)
        layout->addWidget(child);
}

void LodanListCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const ThemePtr theme = themeOf(this);
    // Without a theme above the widget the default card style is painted.
    const CardStyle card = theme ? theme->card : CardStyle {};
    paintLodanBox(p, QRectF(0, 0, width(), height() - 8), card.color, card.border, card.radius);
}

// The base class receives an empty widget as its child, and the title and subtitle are laid out
// inside that. Without a handler the card takes no keyboard focus and keeps the normal cursor.
LodanListTileCard::LodanListTileCard(
    QString title, std::optional<QString> subtitle, std::function<void()> onTap, QWidget* parent)
    : LodanListCard(new QWidget, std::nullopt, parent)
    , m_onTap(std::move(onTap))
{
    const LodanColors c = lodanColorsOf(parent ? parent : this);
    auto* column = new QVBoxLayout(child());
    column->setContentsMargins(16, 8, 16, 8);
    column->setSpacing(2);
    child()->setMinimumHeight(48);
    m_title = new LodanText(title, lodanTextStyle(this, 16, 600, c.textPrimary), LodanText::Mode::wrap);
    column->addWidget(m_title);
    // Only an absent subtitle is left out; an empty string still gets its own line, and then
    // subtitleText() is not null.
    if (subtitle) {
        m_subtitle
            = new LodanText(*subtitle, lodanTextStyle(this, 16, 400, c.textSecondary), LodanText::Mode::wrap);
        column->addWidget(m_subtitle);
    }
    column->addStretch();
    setAccessibleName(subtitle ? title + QLatin1Char('\n') + *subtitle : title);
    if (m_onTap) {
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
    }
}

// Accepts only a left press on a card with a handler. Any other press is left unaccepted, so it
// goes on to the parent widget.
void LodanListTileCard::mousePressEvent(QMouseEvent* event)
{
    m_pressed = m_onTap && event->button() == Qt::LeftButton;
    event->setAccepted(m_pressed);
}

// After an accepted press Qt sends the release here even when the pointer has left the card, so
// the position is checked: dragging off and letting go cancels the tap.
void LodanListTileCard::mouseReleaseEvent(QMouseEvent* event)
{
    const bool tap = m_pressed && rect().contains(event->position().toPoint());
    // Cleared before the handler runs, so that it finds no press pending.
    m_pressed = false;
    if (tap)
        callOut(m_onTap);
}

void LodanListTileCard::keyPressEvent(QKeyEvent* event)
{
    if (m_onTap
        && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter
            || event->key() == Qt::Key_Space)) {
        callOut(m_onTap);
        return;
    }
    // Other keys, and all keys on a card without a handler, get the default treatment and can
    // reach the parent.
    QWidget::keyPressEvent(event);
}

} // namespace kit
