/*
 * Shows model rows as a column of cards of varying height, scrolled by pixel. Heights come from
 * the delegate and are kept per row; rows not yet measured count with an estimate, and running
 * tops built from both give positions, hit tests and the scroll range. Painting first measures the
 * rows in view, which can move other rows and change the range. Inserted, removed or changed rows,
 * a reset and a new width all drop every height, so the measuring starts over.
 */
#include "kit/venue/LodanCardList.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace kit {

namespace {
// The height an unmeasured card counts with before any card has been measured.
constexpr int kFirstGuess = 80;
} // namespace

LodanCardList::LodanCardList(QWidget* parent)
    : QAbstractItemView(parent)
{
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void LodanCardList::reset()
{
    QAbstractItemView::reset();
    forgetHeights();
}

// Sizes the list to the model's present row count, or to none without a model, and marks each row
// unmeasured. The scroll range then rests on guesses alone: 100 rows count as 100 * 80 = 8000
// until the next paint measures some.
void LodanCardList::forgetHeights()
{
    const int rows = model() ? model()->rowCount(rootIndex()) : 0;
    m_heights = QList<int>(rows, -1);
    m_measured = 0;
    m_measuredSum = 0;
    m_topsDirty = true;
    updateGeometries();
    viewport()->update();
}

void LodanCardList::rowsInserted(const QModelIndex& parent, int start, int end)
{
    QAbstractItemView::rowsInserted(parent, start, end);
    forgetHeights();
}

void LodanCardList::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
    // The model has not removed them yet; count without them from the next pass on.
    QMetaObject::invokeMethod(this, &LodanCardList::forgetHeights, Qt::QueuedConnection);
}

void LodanCardList::dataChanged(
    const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles)
{
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
    forgetHeights();
}

int LodanCardList::measuredRowCount() const
{
    return m_measured;
}

// Asks the delegate once per row and answers from the list afterwards. The row must be within
// m_heights. The minimum of 1 keeps the tops strictly rising, which the binary search in rowAtY
// relies on.
int LodanCardList::measure(int row)
{
    if (m_heights[row] >= 0)
        return m_heights[row];
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = QRect(0, 0, viewport()->width(), 0);
    const QModelIndex index = model()->index(row, 0, rootIndex());
    const int height = qMax(1, itemDelegateForIndex(index)->sizeHint(option, index).height());
    m_heights[row] = height;
    ++m_measured;
    m_measuredSum += height;
    // A new height moves the rows below it and also shifts the average that stands in for
    // unmeasured rows, so all tops are stale.
    m_topsDirty = true;
    return height;
}

int LodanCardList::heightOf(int row) const
{
    if (m_heights[row] >= 0)
        return m_heights[row];
    // Whole-number average: measured heights of 60, 70 and 81 give 211 / 3 = 70 for each
    // unmeasured row.
    return m_measured > 0 ? int(m_measuredSum / m_measured) : kFirstGuess;
}

// Rebuilds the running tops only when a height has changed, as it walks all rows. One entry more
// than there are rows holds the total: heights 50, 40 and 60 give 0, 50, 90, 150. Even an empty
// list has the entry 0, so last() is valid after this call.
void LodanCardList::refreshTops() const
{
    if (!m_topsDirty)
        return;
    m_tops.resize(m_heights.size() + 1);
    int top = 0;
    for (int row = 0; row < m_heights.size(); ++row) {
        m_tops[row] = top;
        top += heightOf(row);
    }
    m_tops[m_heights.size()] = top;
    m_topsDirty = false;
}

int LodanCardList::topOf(int row) const
{
    refreshTops();
    return m_tops[row];
}

int LodanCardList::contentHeight() const
{
    refreshTops();
    return m_tops.last();
}

// Answers -1 above the content, below it and for an empty list. The closing total is left out of
// the search: with tops 0, 50, 90 and total 150, y = 50 finds 90 at position 2 and so gives row 1.
int LodanCardList::rowAtY(int y) const
{
    refreshTops();
    if (m_heights.isEmpty() || y < 0 || y >= m_tops.last())
        return -1;
    // The last row whose top is at or above y.
    const auto it = std::upper_bound(m_tops.cbegin(), m_tops.cend() - 1, y);
    return int(it - m_tops.cbegin()) - 1;
}

void LodanCardList::measureShown()
{
    if (m_heights.isEmpty() || viewport()->width() <= 0)
        return;
    const int before = contentHeight();
    const int top = verticalScrollBar()->value();
    // A scroll position past the content finds no row, so the walk starts from the first one.
    int row = qMax(0, rowAtY(top));
    const int bottom = top + viewport()->height();
    // Each measured row may change the position of the ones after it, so walk down by the
    // measured heights.
    for (int y = topOf(row); row < m_heights.size() && y < bottom; ++row)
        y += measure(row);
    // The range is set again only when measuring changed the total height.
    if (contentHeight() != before)
        updateGeometries();
}

QRect LodanCardList::visualRect(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() >= m_heights.size())
        return {};
    return QRect(
        0, topOf(index.row()) - verticalScrollBar()->value(), viewport()->width(), heightOf(index.row()));
}

QModelIndex LodanCardList::indexAt(const QPoint& point) const
{
    if (!model() || point.x() < 0 || point.x() >= viewport()->width())
        return {};
    const int row = rowAtY(point.y() + verticalScrollBar()->value());
    return row < 0 ? QModelIndex() : model()->index(row, 0, rootIndex());
}

void LodanCardList::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid() || index.row() >= m_heights.size())
        return;
    // Measure before asking for the top: the row's real height is needed, and measuring it makes
    // the tops stale.
    const int height = measure(index.row());
    const int top = topOf(index.row());
    const int shownTop = verticalScrollBar()->value();
    const int shownHeight = viewport()->height();
    int value = shownTop;
    // EnsureVisible moves only as far as needed: a card at top 400 with height 100, in a viewport
    // of 300 scrolled to 0, ends at 500 > 300 and gives 400 + 100 - 300 = 200.
    if (hint == PositionAtTop || (hint == EnsureVisible && top < shownTop))
        value = top;
    else if (hint == PositionAtBottom || (hint == EnsureVisible && top + height > shownTop + shownHeight))
        value = top + height - shownHeight;
    else if (hint == PositionAtCenter)
        value = top + height / 2 - shownHeight / 2;
    // The range must take in the newly measured height first, as setValue clamps to it.
    updateGeometries();
    verticalScrollBar()->setValue(value);
}

QModelIndex LodanCardList::moveCursor(CursorAction action, Qt::KeyboardModifiers)
{
    if (!model() || m_heights.isEmpty())
        return {};
    // Without a current row this is -1, so moving down lands on row 0, and actions not handled
    // below end on row 0 as well.
    const int current = currentIndex().isValid() ? currentIndex().row() : -1;
    const int last = int(m_heights.size()) - 1;
    int row = current;
    switch (action) {
    case MoveUp:
    case MovePrevious:
        row = current < 0 ? 0 : qMax(0, current - 1);
        break;
    case MoveDown:
    case MoveNext:
        row = qMin(last, current + 1);
        break;
    case MoveHome:
        row = 0;
        break;
    case MoveEnd:
        row = last;
        break;
    case MovePageUp:
        row = qMax(0, rowAtY(qMax(0, topOf(qMax(0, current)) - viewport()->height())));
        break;
    case MovePageDown: {
        // One viewport below the current card's top; past the end rowAtY gives -1, which becomes
        // the last row.
        const int below = rowAtY(topOf(qMax(0, current)) + viewport()->height());
        row = below < 0 ? last : below;
        break;
    }
    default:
        break;
    }
    return model()->index(qMax(0, row), 0, rootIndex());
}

int LodanCardList::verticalOffset() const
{
    return verticalScrollBar()->value();
}

void LodanCardList::updateGeometries()
{
    verticalScrollBar()->setSingleStep(24);
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setRange(0, qMax(0, contentHeight() - viewport()->height()));
    QAbstractItemView::updateGeometries();
}

void LodanCardList::resizeEvent(QResizeEvent* event)
{
    QAbstractItemView::resizeEvent(event);
    // Wrapped text takes another height at another width.
    if (viewport()->width() != m_width) {
        m_width = viewport()->width();
        forgetHeights();
    } else {
        updateGeometries();
    }
}

// Repaints the whole viewport, since cards coming into view are measured during painting and may
// move the others.
void LodanCardList::scrollContentsBy(int dx, int dy)
{
    QAbstractItemView::scrollContentsBy(dx, dy);
    viewport()->update();
}

void LodanCardList::paintEvent(QPaintEvent* event)
{
    // Must come before the scroll value and the rectangles are read, because measuring can change
    // both.
    measureShown();
    if (m_heights.isEmpty())
        return;
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int top = verticalScrollBar()->value();
    const QRect area = event->rect();
    for (int row = qMax(0, rowAtY(top + area.top())); row >= 0 && row < m_heights.size(); ++row) {
        const QModelIndex index = model()->index(row, 0, rootIndex());
        option.rect = visualRect(index);
        if (option.rect.top() > area.bottom())
            break;
        // Set afresh for each row, so the focus flag of one card does not carry over to the next.
        option.state = QStyle::State_Enabled;
        if (index == currentIndex() && hasFocus())
            option.state |= QStyle::State_HasFocus;
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

} // namespace kit
