/*
 * Lays cards out in equal columns whose number follows from the width. The widget puts its cards
 * in a layout that asks a given function for the column count and fills rows from left to right.
 * One routine, arrange, both measures and places, so the height reported for a width is the height
 * used at that width.
 */
#include "book/ReportCardGrid.h"

#include <QLayout>
#include <QWidgetItem>

#include <algorithm>

namespace {

constexpr int kGap = 12;

class ColumnsLayout : public QLayout {
public:
    ColumnsLayout(std::function<int(int)> columnsFor, QWidget* parent)
        : QLayout(parent)
        , m_columnsFor(std::move(columnsFor))
    {
        setContentsMargins(0, 0, 0, 0);
    }
    // QLayout leaves its items to the subclass: those still held are deleted here, while takeAt
    // passes ownership of an item to its caller.
    ~ColumnsLayout() override { qDeleteAll(m_items); }

    void addItem(QLayoutItem* item) override { m_items.append(item); }
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override
    {
        return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
    }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
    QSize sizeHint() const override
    {
        // As wide as three cards of their preferred width would be.
        int widest = 0;
        for (const QLayoutItem* item : m_items)
            widest = std::max(widest, item->sizeHint().width());
        // With reportCardColumns and a widest card of 320, 3 * 320 + 24 = 984 gives 3 columns and
        // a hint of 3 * 332 - 12 = 984.
        const int width = m_columnsFor(3 * widest + 2 * kGap) * (widest + kGap) - kGap;
        return { std::max(width, 0), heightForWidth(std::max(width, 0)) };
    }
    QSize minimumSize() const override
    {
        int widest = 0;
        for (const QLayoutItem* item : m_items)
            widest = std::max(widest, item->minimumSize().width());
        return { widest, 0 };
    }
    void setGeometry(const QRect& rect) override
    {
        QLayout::setGeometry(rect);
        arrange(rect, true);
    }

private:
    int arrange(const QRect& rect, bool place) const
    {
        // At least one column, so the division and the loop's step never work with 0. A width of
        // 1000 in 3 columns gives cards of (1000 - 24) / 3 = 325; the remaining pixel stays free
        // at the right.
        const int columns = std::max(1, m_columnsFor(rect.width()));
        const int cardWidth = std::max(0, (rect.width() - (columns - 1) * kGap) / columns);
        int y = rect.y();
        for (qsizetype first = 0; first < m_items.size(); first += columns) {
            const qsizetype end = std::min<qsizetype>(first + columns, m_items.size());
            int rowHeight = 0;
            for (qsizetype i = first; i < end; ++i) {
                QLayoutItem* item = m_items[i];
                // Each card as tall as its content, at the top of its row.
                const int height
                    = item->hasHeightForWidth() ? item->heightForWidth(cardWidth) : item->sizeHint().height();
                rowHeight = std::max(rowHeight, height);
                if (place)
                    item->setGeometry(
                        QRect(rect.x() + int(i - first) * (cardWidth + kGap), y, cardWidth, height));
            }
            y += rowHeight + kGap;
        }
        // Each row added a gap, the last one too, so one is taken back: rows of 100 and 80 give
        // 100 + 12 + 80 = 192.
        return m_items.isEmpty() ? 0 : y - kGap - rect.y();
    }

    std::function<int(int)> m_columnsFor;
    QList<QLayoutItem*> m_items;
};

} // namespace

int reportCardColumns(int width)
{
    // 332 is a card of 320 plus its gap; the added kGap makes up for the gap the last column
    // lacks. So 651 gives 1 column, 652 gives 2, and 984 or more gives 3.
    return std::clamp((width + kGap) / 332, 1, 3);
}

int labelsCardColumns(int width)
{
    return width >= 720 ? 2 : 1;
}

VenueReportCardGrid::VenueReportCardGrid(
    const QList<QWidget*>& cards, std::function<int(int width)> columnsFor, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new ColumnsLayout(std::move(columnsFor), this);
    for (QWidget* card : cards)
        layout->addWidget(card);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

VenueReportCardGrid::VenueReportCardGrid(const QList<QWidget*>& cards, QWidget* parent)
    : VenueReportCardGrid(cards, reportCardColumns, parent)
{
}
