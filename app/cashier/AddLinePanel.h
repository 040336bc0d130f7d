#pragma once

#include "core/records/VenueCatalog.h"

#include <QCoroTask>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace kit {
class LodanSearchField;
}

// One price of the add-line list: name and unit, unit price, and its add button. A secondary row is a
// price that does not fit the visit.
class VenuePriceRow : public QWidget {
    Q_OBJECT
public:
    VenuePriceRow(const VenuePriceItem& item, bool secondary, bool busy,
        std::function<void(VenuePriceItem)> add, QWidget* parent = nullptr);

    const VenuePriceItem& item() const { return m_item; }
    QPushButton* addButton() const { return m_add; }
    void setCurrent(bool current);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    VenuePriceItem m_item;
    QPushButton* m_add;
    bool m_current = false;
};

// Searches the price list, narrows it by group, and adds an item with the typed quantity. The fields
// keep their text across updates; the quantity goes back to 1 after a successful add.
class VenueAddLinePanel : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        VenueCatalog catalog;
        std::optional<QString> laneId;
        std::optional<QString> customerKindId;
        bool member = false;
        bool busy = false;
        std::optional<QString> selectedGroupId;
        friend bool operator==(const Inputs&, const Inputs&) = default;
    };
    using AddAction = std::function<QCoro::Task<bool>(VenuePriceItem, QString)>;

    VenueAddLinePanel(Inputs inputs, AddAction add,
        std::function<void(std::optional<QString>)> onGroupChanged, QWidget* parent = nullptr);
    ~VenueAddLinePanel() override;

    void setInputs(Inputs inputs);
    kit::LodanSearchField* searchField() const { return m_search; }
    QLineEdit* quantityField() const { return m_quantity; }
    QList<VenuePriceRow*> rows() const { return m_rows; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    void moveCurrent(int step);
    void addItem(const VenuePriceItem& item);

    Inputs m_inputs;
    AddAction m_add;
    std::function<void(std::optional<QString>)> m_onGroupChanged;
    kit::LodanSearchField* m_search;
    QLineEdit* m_quantity;
    QVBoxLayout* m_column;
    QWidget* m_groups = nullptr;
    QWidget* m_list = nullptr;
    QList<VenuePriceRow*> m_rows;
    int m_current = -1;
};
