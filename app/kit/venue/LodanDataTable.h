#pragma once

#include "kit/venue/LodanDataTableModel.h"

#include <QHash>
#include <QPointer>
#include <QTableView>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace kit {

class LodanCardList;
class LodanPanel;

// Draws the cells of some columns in place of their text: controls that a table of thousands of
// rows cannot afford as one widget per cell.
class LodanCellPainter {
public:
    virtual ~LodanCellPainter() = default;
    virtual bool paints(int column) const = 0;
    // `content` is the cell without its column padding.
    virtual void paint(QPainter& p, const QRectF& content, const QModelIndex& index) const = 0;
    // The width the cell's content asks for.
    virtual qreal contentWidth(const QModelIndex& index) const = 0;
};

// How far a column may grow, and how far it may give way when the table is wider than its panel.
struct LodanColumnLimit {
    std::optional<qreal> maxContent; // none: as wide as its widest measured cell
    std::optional<qreal> minContent; // none: the column keeps its width
};

// The wide form's view: rows painted by a delegate, the hovered row filled, dragging scrolls.
class LodanTableView : public QTableView {
    Q_OBJECT
public:
    explicit LodanTableView(QWidget* parent = nullptr);
    int hoveredRow() const { return m_hoveredRow; }
    void setRowsTappable(bool tappable) { m_tappable = tappable; }

Q_SIGNALS:
    void rowTapped(int row);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int m_hoveredRow = -1;
    bool m_tappable = false;
    bool m_dragging = false;
    QPoint m_pressPos;
    QPoint m_pressScroll;
    bool m_pressed = false;
};

// The table of the visit book and the logs: a panel with a horizontally scrolling table on wide
// screens, a column of cards below 720, and "-" without rows. The form is chosen once the table is
// shown in its window, so rows handed over before that are laid out only in the form that shows them.
class LodanDataTable : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QStringList headers;
        QList<QStringList> rows;
        std::function<void(int)> onRowTap;
        // Per column, one control (or null) per row that replaces the cell's text.
        QHash<int, QList<QWidget*>> cellOverrides;
        QSet<int> rightAligned;
        std::optional<qreal> columnSpacing;
        std::optional<qreal> rowHeight;
    };

    enum class Form { empty, cards, table };

    explicit LodanDataTable(Params params, QWidget* parent = nullptr);

    // New rows; the view keeps its place and its scroll controller.
    void setRows(
        QStringList headers, QList<QStringList> rows, QHash<int, QList<QWidget*>> cellOverrides = {});

    // Rows from a model of the caller's instead of texts (it answers the card roles of
    // LodanDataTableModel too); the table does not own it. Rows inserted into it are measured only
    // while the first rows are.
    void setSourceModel(QAbstractItemModel* model);
    void setCellPainter(std::shared_ptr<const LodanCellPainter> painter);
    void setColumnLimits(QHash<int, LodanColumnLimit> limits);

    Form form() const { return m_form; }
    LodanDataTableModel* model() const { return m_model; }
    // The model the views show: the texts' own, or the caller's.
    QAbstractItemModel* shownModel() const;
    const LodanCellPainter* cellPainter() const { return m_painter.get(); }
    LodanTableView* tableView() const { return m_table; }
    LodanCardList* cardList() const { return m_cards; }
    qreal columnSpacing() const;
    qreal rowHeight() const;

    static constexpr int kNarrowWidth = 720;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void chooseForm();
    void applyOverrides();
    void fitColumns();
    void spreadColumns();
    void watchWindow();

    Params m_params;
    LodanDataTableModel* m_model;
    QPointer<QAbstractItemModel> m_source;
    std::shared_ptr<const LodanCellPainter> m_painter;
    QHash<int, LodanColumnLimit> m_limits;
    QList<qreal> m_naturalWidths; // measured, padding included
    QVBoxLayout* m_stack;
    QWidget* m_empty;
    QWidget* m_wide;
    LodanPanel* m_panel;
    LodanTableView* m_table;
    LodanCardList* m_cards;
    Form m_form = Form::empty;
    bool m_columnsFitted = false;
    QPointer<QWidget> m_window;
};

} // namespace kit
