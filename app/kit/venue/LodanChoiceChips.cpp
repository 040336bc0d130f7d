/*
 * Draws selectable chips and arranges them either in one row that scrolls sideways or in lines
 * that wrap. The base widget makes one chip per label, and each chip hands its tap back with its
 * index. A tap only reports the wanted choice through the change handler; the shown selection
 * moves when setSelectedIndex is called, which builds all chips anew. Label widths are capped from
 * the available width, so a resize passes new caps to the chips before the wrapped lines are laid
 * out.
 */
#include "kit/venue/LodanChoiceChips.h"

#include "kit/theme/ThemeContext.h"
#include "kit/venue/LodanFlowLayout.h"
#include "kit/venue/LodanStyle.h"
#include "kit/widgets/CallOut.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <cmath>

namespace kit {

namespace {

constexpr qreal kPadH = 12;
constexpr qreal kPadHCompact = 8;

// Takes the label style from the theme's chip style, with a separate one for selected chips, or
// falls back to a plain 13 text. A style that names no font families gets those of the theme.
// Measuring and painting both use this, so they agree on the width.
TextStyle chipLabelStyle(const QWidget* w, bool selected)
{
    const ThemePtr theme = themeOf(w);
    TextStyle s = theme && theme->chip ? (selected ? theme->chip->secondaryLabel : theme->chip->label)
                                       : lodanTextStyle(w, 13, 400, lodanColorsOf(w).textPrimary);
    if (s.families.isEmpty() && theme)
        s.families = theme->fontFamilies;
    return s;
}

} // namespace

// The widest a label may get before it is cut. A scrolling row uses a fixed cap, as its width does
// not limit the chips. Otherwise the cap follows the available width within 60 to 600: 300 gives
// 266, 80 gives 46 and so 60, 1000 gives 966 and so 600. An unbounded width gives 600.
qreal choiceChipLabelWidth(bool singleRow, qreal available)
{
    if (singleRow)
        return 220;
    if (!std::isfinite(available) || available >= kInfinite)
        return 600;
    return std::min(std::max(available - 34, 60.0), 600.0);
}

LodanChip::LodanChip(QString label, bool selected, bool compact, std::function<void()> onTap, QWidget* parent)
    : KioskTapWidget(parent)
    , m_label(std::move(label))
    , m_selected(selected)
    , m_compact(compact)
    , m_onTap(std::move(onTap))
{
    setAccessibleName(m_label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void LodanChip::setSelected(bool selected)
{
    // An unchanged state returns early, so nothing is announced to assistive technology twice.
    if (selected == m_selected)
        return;
    m_selected = selected;
    // The selected label is set heavier, so the chip may grow.
    updateGeometry();
    update();
    announceCheckedChange(this);
}

void LodanChip::setLabelWidthCap(qreal cap)
{
    if (qFuzzyCompare(cap, m_cap))
        return;
    m_cap = cap;
    updateGeometry();
}

QSize LodanChip::sizeHint() const
{
    const QFontMetricsF fm(chipLabelStyle(this, m_selected).font());
    const qreal text = std::min(fm.horizontalAdvance(m_label), m_cap);
    const qreal pad = m_compact ? kPadHCompact : kPadH;
    // Compact chips shrink their tap target to the chip itself.
    const qreal h = m_compact ? 28 : 32;
    // The extra 2 matches the 1 on each side that paintEvent leaves beside the padding, and
    // rounding up keeps a label that fits from being cut. A label 50.3 wide gives 50.3 + 24 + 2 =
    // 76.3, so 77 by 32; compact it is 68.3, so 69 by 28.
    return { int(std::ceil(text + 2 * pad + 2)), int(h) };
}

void LodanChip::tapped()
{
    callOut(m_onTap);
}

void LodanChip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const LodanColors c = lodanColorsOf(this);
    const ThemePtr theme = themeOf(this);
    QColor fill = c.surface;
    if (theme && theme->chip)
        fill = m_selected ? theme->chip->selected : theme->chip->background;
    // Set before anything is drawn, so box and label fade together.
    if (!isEnabled())
        p.setOpacity(kLodanDisabledOpacity);
    const BorderSide border = m_selected ? BorderSide { 1.5, c.borderActive } : BorderSide { 1, c.border };
    const QRectF r = rect();
    paintLodanBox(p, r, fill, border, 8);
    // Hovering lays a see-through tint over the fill, pressing the full colour. The inset of 1.5
    // leaves even the thicker selected border uncovered, and the label is drawn afterwards so that
    // it stays on top.
    if (isEnabled() && (isHovered() || isPressed())) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(isPressed()
                ? c.surfaceHover
                : QColor(c.surfaceHover.red(), c.surfaceHover.green(), c.surfaceHover.blue(), 110));
        p.drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), 7, 7);
    }
    const TextStyle style = chipLabelStyle(this, m_selected);
    p.setFont(style.font());
    p.setPen(style.color.value_or(c.textPrimary));
    const qreal pad = m_compact ? kPadHCompact : kPadH;
    const QRectF textRect = r.adjusted(pad + 1, 0, -pad - 1, 0);
    // A label longer than its cap ends in an ellipsis here, as the chip was sized for the cap
    // only.
    const QString shown = QFontMetricsF(style.font()).elidedText(m_label, Qt::ElideRight, textRect.width());
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignHCenter | Qt::TextSingleLine, shown);
}

LodanChoiceChipsBase::LodanChoiceChipsBase(QStringList labels, QStringList keys, std::optional<int> selected,
    std::function<void(std::optional<int>)> onChanged, Config config, QWidget* parent)
    : QWidget(parent)
    , m_labels(std::move(labels))
    , m_keys(std::move(keys))
    , m_selected(selected)
    , m_onChanged(std::move(onChanged))
    , m_config(config)
{
    if (m_config.singleRow) {
        m_scroll = new QScrollArea(this);
        m_scroll->setFrameShape(QFrame::NoFrame);
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_scroll->setWidgetResizable(true);
        m_scroll->viewport()->setAutoFillBackground(false);
        // The chips take the keyboard; the strip that scrolls them is no stop of its own.
        m_scroll->setFocusPolicy(Qt::NoFocus);
        auto* outer = new QHBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->addWidget(m_scroll);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // Tells the parent's layout to ask heightForWidth, since a narrower widget needs more
        // lines of chips.
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    // Comes last because it reads the configuration and needs the scroll area to exist already.
    rebuild();
}

void LodanChoiceChipsBase::setSelectedIndex(std::optional<int> index)
{
    if (index == m_selected)
        return;
    m_selected = index;
    rebuild();
}

// Throws away the host widget with its chips and builds both again from the labels and the present
// selection.
void LodanChoiceChipsBase::rebuild()
{
    // takeWidget passes ownership of the host back from the scroll area, so it is deleted here;
    // the wrapping form has no scroll area and deletes its host directly.
    if (m_scroll && m_scroll->widget())
        delete m_scroll->takeWidget();
    else
        delete m_host;
    // These pointers belonged to the old host and were deleted along with it.
    m_chips.clear();
    m_host = new QWidget;
    m_host->setAutoFillBackground(false);
    const qreal gap = m_config.compact ? 6 : 8;
    QLayout* layout;
    if (m_config.singleRow) {
        auto* row = new QHBoxLayout(m_host);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(int(gap));
        layout = row;
    } else {
        layout = new LodanFlowLayout(gap, m_config.compact ? 4 : 8, m_host);
    }
    // Without a change handler the chips are still shown but take no taps.
    const bool takesTaps = m_config.enabled && bool(m_onChanged);
    for (int i = 0; i < m_labels.size(); ++i) {
        auto* chip = new LodanChip(
            m_labels[i], m_selected == i, m_config.compact, [this, i] { tap(i); }, m_host);
        // A list of keys shorter than the labels gives the remaining chips an empty name.
        chip->setObjectName(m_keys.value(i));
        setActionEnabled(chip, takesTaps);
        // A width of 0 counts as unbounded; resizeEvent sets the real cap later.
        chip->setLabelWidthCap(choiceChipLabelWidth(m_config.singleRow, width() > 0 ? width() : kInfinite));
        layout->addWidget(chip);
        if (m_config.singleRow)
            static_cast<QHBoxLayout*>(layout)->setAlignment(chip, Qt::AlignVCenter);
        m_chips.append(chip);
    }
    if (m_config.singleRow) {
        // The stretch at the end takes up spare width, so the chips stay together at the start of
        // the row.
        static_cast<QHBoxLayout*>(layout)->addStretch(1);
        m_scroll->setWidget(m_host);
        // The height is fixed to one line of chips plus a margin: 32 + 8 = 40, or 28 + 4 = 32 when
        // compact.
        setFixedHeight(m_host->sizeHint().height() + (m_config.compact ? 4 : 8));
    } else {
        // The wrapping host sits in no layout, so it is placed by hand here and in resizeEvent.
        // Changing the parent hides a widget, hence the explicit show.
        m_host->setParent(this);
        m_host->setGeometry(rect());
        m_host->show();
    }
    updateGeometry();
}

// With chip 2 selected, tapping chip 1 reports 1. Tapping chip 2 again reports an empty choice if
// clearing is allowed and otherwise does nothing.
void LodanChoiceChipsBase::tap(int index)
{
    if (!m_config.enabled || !m_onChanged)
        return;
    if (m_selected == index) {
        if (m_config.allowClearing)
            callOut(m_onChanged, std::nullopt);
        return;
    }
    callOut(m_onChanged, index);
}

bool LodanChoiceChipsBase::hasHeightForWidth() const
{
    return !m_config.singleRow;
}

// The flow layout works out the height of its lines at the given width; a single row has the same
// height at any width.
int LodanChoiceChipsBase::heightForWidth(int width) const
{
    if (m_config.singleRow || !m_host || !m_host->layout())
        return sizeHint().height();
    return m_host->layout()->heightForWidth(width);
}

QSize LodanChoiceChipsBase::sizeHint() const
{
    if (!m_host || !m_host->layout())
        return {};
    return m_host->layout()->sizeHint();
}

void LodanChoiceChipsBase::resizeEvent(QResizeEvent*)
{
    for (LodanChip* chip : m_chips)
        chip->setLabelWidthCap(choiceChipLabelWidth(m_config.singleRow, width()));
    if (!m_config.singleRow && m_host)
        m_host->setGeometry(rect());
}

} // namespace kit
