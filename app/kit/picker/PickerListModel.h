#pragma once

#include "kit/picker/PickerItems.h"

#include <QAbstractListModel>

#include <optional>

namespace kit {

// The picker's rows: the items that match the search, in their order. Labels are folded once, so
// each keystroke filters in one pass, and shown as outsideLine gives them (a cut one whole in the
// row's tooltip and accessible text).
class PickerListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        ValueRole = Qt::UserRole + 1,
        MarkedRole, // the row of the current value
    };

    PickerListModel(QList<PickerItem> items, std::optional<QString> currentValue, QObject* parent = nullptr);

    void setQuery(const QString& query);
    // The item shown at a row.
    const PickerItem& itemAt(int row) const { return m_items[m_shown[row]]; }
    // The row that shows an item's value, or -1 when it is filtered out or unknown.
    int rowOfValue(const QString& value) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QList<PickerItem> m_items;
    QStringList m_folded;
    QStringList m_labels;
    std::optional<QString> m_current;
    QList<int> m_shown;
};

} // namespace kit
