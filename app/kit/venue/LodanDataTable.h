#pragma once

#include "kit/venue/LodanDataTableModel.h"

#include <QHash>
#include <QPointer>
#include <QTableView>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace kit {

class LodanCardList;
class LodanPanel;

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

    Form form() const { return m_form; }
    LodanDataTableModel* model() const { return m_model; }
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
    void watchWindow();

    Params m_params;
    LodanDataTableModel* m_model;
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
