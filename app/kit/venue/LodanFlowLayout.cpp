/*
 * Places items left to right and starts a new run when the next one doesn't fit. arrange() does
 * the wrapping for both heightForWidth(), which only needs the height, and setGeometry(), which
 * also moves the items, so the two agree on the breaks. The layout owns its items until takeAt()
 * hands them back.
 */
#include "kit/venue/LodanFlowLayout.h"

#include <QStyle>
#include <QWidget>

#include <cmath>

namespace kit {

LodanFlowLayout::LodanFlowLayout(qreal spacing, qreal runSpacing, QWidget* parent)
    : QLayout(parent)
    , m_spacing(spacing)
    , m_runSpacing(runSpacing)
{
    setContentsMargins(0, 0, 0, 0);
}

LodanFlowLayout::~LodanFlowLayout()
{
    // Deletes the layout items only; their widgets belong to the parent widget.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void LodanFlowLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

QLayoutItem* LodanFlowLayout::itemAt(int index) const
{
    // QLayout callers step through the indexes until they get null, so out of range must not
    // assert.
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem* LodanFlowLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

int LodanFlowLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

QSize LodanFlowLayout::minimumSize() const
{
    QSize size;
    for (const QLayoutItem* item : m_items)
        size = size.expandedTo(item->minimumSize());
    return size;
}

QSize LodanFlowLayout::sizeHint() const
{
    // One run of every item.
    qreal w = 0;
    int h = 0;
    int visible = 0;
    for (const QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        w += item->sizeHint().width();
        h = qMax(h, item->sizeHint().height());
        ++visible;
    }
    if (visible > 1)
        w += m_spacing * (visible - 1);
    return { int(std::ceil(w)), h };
}

void LodanFlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int LodanFlowLayout::arrange(const QRect& rect, bool apply) const
{
    struct Placed {
        QLayoutItem* item;
        QSize size;
    };
    QList<QList<Placed>> runs;
    QList<Placed> run;
    qreal runWidth = 0;
    const int avail = rect.width();
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        QSize s = item->sizeHint();
        // The cap comes before the height query, because a narrowed item may need more height.
        if (m_capToWidth && s.width() > avail)
            s.setWidth(avail);
        if (item->hasHeightForWidth())
            s.setHeight(item->heightForWidth(s.width()));
        const qreal needed = run.isEmpty() ? s.width() : runWidth + m_spacing + s.width();
        // With 100 available and spacing 8, widths 60 and 30 share a run (98), and a further 20
        // would need 126 and wraps. An item too wide for an empty run still goes in it, so no run
        // is empty.
        if (!run.isEmpty() && needed > avail) {
            runs.append(run);
            run.clear();
            runWidth = 0;
        }
        runWidth = run.isEmpty() ? s.width() : runWidth + m_spacing + s.width();
        run.append({ item, s });
    }
    if (!run.isEmpty())
        runs.append(run);

    // Turns leading and trailing into left or right for the parent's layout direction.
    const Qt::Alignment h = QStyle::visualAlignment(
        parentWidget() ? parentWidget()->layoutDirection() : Qt::LeftToRight, m_runAlignment);
    qreal y = rect.y();
    for (qsizetype r = 0; r < runs.size(); ++r) {
        const auto& line = runs[r];
        int lineHeight = 0;
        qreal lineWidth = 0;
        for (const Placed& pl : line) {
            lineHeight = qMax(lineHeight, pl.size.height());
            lineWidth += pl.size.width();
        }
        lineWidth += m_spacing * (line.size() - 1);
        // QRect::right() is x + width - 1, hence the + 1: a run of 60 in a width of 100 starts at
        // 40.
        qreal x = (h & Qt::AlignRight) ? rect.right() + 1 - lineWidth : rect.x();
        if (apply) {
            for (const Placed& pl : line) {
                const int top = int(std::round(y + (lineHeight - pl.size.height()) / 2.0));
                pl.item->setGeometry(QRect(QPoint(int(std::round(x)), top), pl.size));
                x += pl.size.width() + m_spacing;
            }
        }
        y += lineHeight;
        if (r + 1 < runs.size())
            y += m_runSpacing;
    }
    return int(std::ceil(y - rect.y()));
}

} // namespace kit
