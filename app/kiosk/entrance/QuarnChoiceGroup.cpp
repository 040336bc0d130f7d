/*
 * Lays out and paints a labelled group of selectable tiles without a Qt layout. One routine both
 * measures and places, so the height the group reports is the height its tiles take. A tile gets
 * its selected state at construction and has no way to change it; a tap only hands the option's
 * value to the group's callback, so showing another choice takes newly built tiles. Tile heights
 * depend on the width, which is why the height is worked out anew for the width at hand.
 */
#include "kiosk/entrance/QuarnChoiceGroup.h"

#include "kit/format/OutsideText.h"
#include "kit/kiosk/KioskStyles.h"
#include "kit/kiosk/ZelmorIcon.h"
#include "kit/theme/ThemeContext.h"
#include "kit/widgets/CallOut.h"

#include <QLabel>
#include <QPainter>

#include <cmath>

namespace {

constexpr int kGap = 12;
constexpr int kLabelGap = 8;
constexpr int kOneRowTile = 150;
constexpr int kWrappedTile = 200;
constexpr qreal kMinTile = 56;
constexpr qreal kCheck = 22;
constexpr qreal kPadding = 14;
constexpr qreal kRadius = 14;

kit::TextStyle tileTextStyle(const QWidget* w, bool selected)
{
    return kit::kioskTextStyle(w, kit::TextRole::titleLarge).withSize(20).withWeight(selected ? 800 : 600);
}

} // namespace

QuarnChoiceTile::QuarnChoiceTile(
    const QuarnChoiceOption& option, std::function<void()> onTap, QWidget* parent)
    : KioskTapWidget(parent)
    , m_label(kit::outsideLine(option.label))
    , m_selected(option.selected)
    , m_onTap(std::move(onTap))
{
    setObjectName(option.key);
    setAccessibleName(m_label);
    // Comes after the plain accessible name, so that the whole text of a cut label is the one that
    // stays.
    kit::describeCutText(this, option.label);
    setSizePolicy(kit::wrappingRowPolicy());
}

const kit::KitTextBlock& QuarnChoiceTile::text() const
{
    const kit::TextStyle style = tileTextStyle(this, m_selected);
    // The style is compared on every call, so a changed theme or scale that alters it leads to a
    // new measurement instead of a stale one.
    if (!m_text || m_text->style() != style)
        m_text.emplace(m_label, style);
    return *m_text;
}

int QuarnChoiceTile::heightForWidth(int width) const
{
    // Has to match the text width in paintEvent. A tile 150 wide leaves 122 for the text, or 92
    // when selected, as the check and its gap take 30.
    const qreal textWidth = width - 2 * kPadding - (m_selected ? kCheck + 8 : 0);
    // The extra 6 is the room paintEvent gives the text rectangle. Text 30 high makes a tile of
    // 64, while text 20 high would make 54 and is raised to 56.
    return int(std::ceil(qMax(kMinTile, text().heightForWidth(textWidth) + 2 * kPadding + 6)));
}

QSize QuarnChoiceTile::sizeHint() const
{
    return { kOneRowTile, heightForWidth(kOneRowTile) };
}

void QuarnChoiceTile::tapped()
{
    kit::callOut(m_onTap);
}

void QuarnChoiceTile::paintEvent(QPaintEvent*)
{
    const kit::ZelmorColors c = kit::zelmorColorsOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal border = m_selected ? 3 : 1.5;
    // Inset by half the pen's width, so the outline is not cut at the widget's edge in either
    // state.
    const QRectF box = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
    p.setPen(QPen(m_selected ? c.accent : c.border, border));
    p.setBrush(m_selected ? c.accent : c.surface);
    p.drawRoundedRect(box, kRadius, kRadius);
    // On the accent the theme's onAccent ink: white on the amber accent would not be readable.
    const QColor ink = m_selected ? c.onAccent : c.text;
    paintTapTint(p, ink, kRadius);
    if (hasFocus()) {
        p.setPen(QPen(m_selected ? c.onAccent : c.accent, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box.adjusted(4, 4, -4, -4), kRadius - 4, kRadius - 4);
    }
    const qreal textWidth = width() - 2 * kPadding - (m_selected ? kCheck + 8 : 0);
    const qreal h = text().heightForWidth(textWidth);
    // Check and text are centred together: in a selected tile 200 wide with a label 80 wide, the
    // content is 110, the check starts at 45 and the text at 75.
    const qreal natural = qMin(textWidth, text().naturalWidth());
    const qreal contentWidth = natural + (m_selected ? kCheck + 8 : 0);
    qreal x = (width() - contentWidth) / 2;
    if (m_selected) {
        kit::ZelmorIcon::paint(
            p, QRectF(x, (height() - kCheck) / 2, kCheck, kCheck), kit::LodanIconName::check, ink);
        x += kCheck + 8;
    }
    p.setFont(text().style().font());
    p.setPen(ink);
    // Room under the last line, so descenders are never cut.
    p.drawText(
        QRectF(x, (height() - h) / 2 - 3, natural + 1, h + 6), Qt::AlignCenter | Qt::TextWordWrap, m_label);
}

QuarnChoiceGroup::QuarnChoiceGroup(QString label, QList<QuarnChoiceOption> options,
    std::function<void(const std::optional<QString>&)> onChange, QWidget* parent)
    : QWidget(parent)
{
    m_label = kit::kioskLabel(label,
        kit::kioskTextStyle(this, kit::TextRole::titleMedium).withSize(16).withWeight(700),
        kit::zelmorColorsOf(parent).textSecondary, this);
    for (const QuarnChoiceOption& option : options) {
        // Copied for the lambda, because the option is a reference into a list that ends with the
        // constructor. The callback must hold a function, as it is called without a check.
        const std::optional<QString> value = option.value;
        m_tiles.append(new QuarnChoiceTile(
            option, [onChange, value] { onChange(value); }, this));
    }
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Without this flag in the policy a parent layout would not ask for the height at its width.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int QuarnChoiceGroup::tilesPerRow(int width) const
{
    const int n = int(m_tiles.size());
    if (n == 0)
        return 1;
    // Three tiles need 3 * 150 + 2 * 12 = 474 to share one row.
    if (width >= n * kOneRowTile + (n - 1) * kGap)
        return n;
    // A row has one gap fewer than tiles, so one gap is added to the width before dividing: 430
    // gives 442 / 212, so 2 tiles. The lower bound keeps one tile in a narrow group, and place
    // relies on it to advance.
    return qBound(1, (width + kGap) / (kWrappedTile + kGap), n);
}

// Returns the height needed at a width; the geometry of label and tiles is touched only when
// `apply` is set.
int QuarnChoiceGroup::place(int width, bool apply) const
{
    int y = m_label->heightForWidth(width);
    if (apply)
        m_label->setGeometry(0, 0, width, y);
    y += kLabelGap;
    const int k = tilesPerRow(width);
    // A short last row keeps this width too, so its tiles line up with those above. The division
    // drops a remainder of a few pixels at the right.
    const int tileWidth = k > 0 ? (width - (k - 1) * kGap) / k : width;
    for (int start = 0; start < m_tiles.size(); start += k) {
        int rowHeight = 0;
        // The row's tallest tile has to be known before any is placed, since all of them get its
        // height.
        for (int i = start; i < qMin<int>(start + k, m_tiles.size()); ++i)
            rowHeight = qMax(rowHeight, m_tiles[i]->heightForWidth(tileWidth));
        for (int i = start; i < qMin<int>(start + k, m_tiles.size()); ++i)
            if (apply)
                m_tiles[i]->setGeometry((i - start) * (tileWidth + kGap), y, tileWidth, rowHeight);
        y += rowHeight + kGap;
    }
    // Takes off the gap added after the last row; without tiles no such gap was added.
    return y - (m_tiles.isEmpty() ? 0 : kGap);
}

int QuarnChoiceGroup::heightForWidth(int width) const
{
    return place(width, false);
}

QSize QuarnChoiceGroup::sizeHint() const
{
    return { 480, heightForWidth(480) };
}

QSize QuarnChoiceGroup::minimumSizeHint() const
{
    return { kWrappedTile, heightForWidth(kWrappedTile) };
}

void QuarnChoiceGroup::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // No layout manages the children, so they move only when this runs.
    place(width(), true);
}

QLabel* buildFieldErrorText(const QString& text, QWidget* parent)
{
    QLabel* label = kit::kioskLabel(text, kit::kioskTextStyle(parent, kit::TextRole::bodySmall).withSize(13),
        kit::zelmorColorsOf(parent).danger, parent);
    label->setContentsMargins(14, 0, 0, 0);
    return label;
}
