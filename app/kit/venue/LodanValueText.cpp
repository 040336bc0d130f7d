/*
 * Lays out a label and a value side by side as two wrapping texts, in one of two arrangements
 * chosen at construction. heightForWidth divides the width by the same rules as place, and the two
 * must stay in step, or the height asked for will not fit the texts. restyle gives both texts
 * their styles, at construction and after a style or palette change.
 */
#include "kit/venue/LodanValueText.h"

#include "kit/theme/ThemeContext.h"
#include "kit/venue/LodanStyle.h"
#include "kit/venue/LodanText.h"

#include <QEvent>

#include <cmath>

namespace kit {

namespace {
constexpr int kLongGap = 12;
}

LodanValueText::LodanValueText(QString label, QString value, bool emphasised, bool longValue, QWidget* parent)
    : QWidget(parent)
    , m_label(new LodanText(std::move(label), {}, LodanText::Mode::wrap, this))
    , m_value(new LodanText(std::move(value), {}, LodanText::Mode::wrap, this))
    , m_emphasised(emphasised)
    , m_long(longValue)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_value->setAlignment(m_long ? Qt::AlignTrailing : Qt::AlignLeading);
    restyle();
}

void LodanValueText::restyle()
{
    const LodanColors c = lodanColorsOf(this);
    const qreal size = m_emphasised ? 15 : 14;
    const int weight = m_emphasised ? 700 : 400;
    m_label->setStyle(
        lodanTextStyle(this, size, weight, m_emphasised ? c.textPrimary : c.textSecondary, true));
    m_value->setStyle(lodanTextStyle(this, size, weight, c.textPrimary, true));
    updateGeometry();
}

void LodanValueText::changeEvent(QEvent* event)
{
    // The texts hold finished styles with the colours already in them, so without this they would
    // keep showing the old ones.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        restyle();
    QWidget::changeEvent(event);
}

bool LodanValueText::hasHeightForWidth() const
{
    return true;
}

int LodanValueText::heightForWidth(int width) const
{
    if (m_long) {
        // At a width of 200, a label that wants 150 is held to 120 and the value gets 200 - 120 -
        // 12 = 68; a label that wants 50 keeps it and leaves 138.
        const int labelWidth = int(width * 0.6);
        const int lw = qMin(m_label->sizeHint().width(), labelWidth);
        const int vw = qMax(0, width - lw - kLongGap);
        return qMax(m_label->heightForWidth(lw), m_value->heightForWidth(vw));
    }
    // The value is served first: at a width of 200, a value of 60 leaves 140 for the label.
    const int vw = qMin(m_value->sizeHint().width(), width);
    return qMax(m_label->heightForWidth(qMax(0, width - vw)), m_value->heightForWidth(vw));
}

QSize LodanValueText::sizeHint() const
{
    const int w = m_label->sizeHint().width() + (m_long ? kLongGap : 0) + m_value->sizeHint().width();
    return { w, heightForWidth(w) };
}

void LodanValueText::resizeEvent(QResizeEvent*)
{
    place();
}

void LodanValueText::place()
{
    const int w = width();
    if (m_long) {
        // The label is at most 60 % wide; the value takes the rest, end-aligned; both at the top.
        const int lw = qMin(m_label->sizeHint().width(), int(w * 0.6));
        const int vx = lw + kLongGap;
        m_label->setGeometry(0, 0, lw, m_label->heightForWidth(lw));
        m_value->setGeometry(vx, 0, qMax(0, w - vx), m_value->heightForWidth(qMax(0, w - vx)));
        return;
    }
    // The value keeps its natural width; the label takes what is left; both centred vertically.
    const int vw = qMin(m_value->sizeHint().width(), w);
    const int lh = m_label->heightForWidth(w - vw);
    const int vh = m_value->heightForWidth(vw);
    // Each part is centred by its own height: in a row 60 high, a label of 40 starts at 10 and a
    // value of 20 at 20.
    m_label->setGeometry(0, (height() - lh) / 2, w - vw, lh);
    m_value->setGeometry(w - vw, (height() - vh) / 2, vw, vh);
}

} // namespace kit
