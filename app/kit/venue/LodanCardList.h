#pragma once

#include <QAbstractItemView>
#include <QList>

namespace kit {

// The narrow form of a data table: a column of cards whose heights depend on their wrapped text.
// Only the cards that come into view are measured; the others count with the height of the cards
// measured so far, so handing a list of thousands of rows costs no more than its first screen.
class LodanCardList : public QAbstractItemView {
    Q_OBJECT
public:
    explicit LodanCardList(QWidget* parent = nullptr);

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;

    // How many rows have been measured since the rows or the width last changed.
    int measuredRowCount() const;

    void reset() override;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override { return 0; }
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex&) const override { return false; }
    void setSelection(const QRect&, QItemSelectionModel::SelectionFlags) override { }
    QRegion visualRegionForSelection(const QItemSelection&) const override { return {}; }

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    void dataChanged(
        const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles = {}) override;

private:
    void forgetHeights();
    // Measures the rows that the viewport shows at the present scroll position.
    void measureShown();
    int measure(int row);
    int heightOf(int row) const;
    int topOf(int row) const;
    int rowAtY(int y) const;
    int contentHeight() const;
    void refreshTops() const;

    QList<int> m_heights; // -1 while a row has not been measured
    int m_measured = 0;
    qint64 m_measuredSum = 0;
    int m_width = -1;
    mutable QList<int> m_tops;
    mutable bool m_topsDirty = true;
};

} // namespace kit
