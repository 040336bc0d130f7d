/*
 * Serves a filtered view of a fixed item list. m_shown maps each visible row to an index shared by
 * m_items, m_folded and m_labels, which run parallel and stay as the constructor filled them. A
 * query replaces only m_shown, so a row number holds just until the rows next change.
 */
#include "kit/picker/PickerListModel.h"

#include "kit/format/OutsideText.h"

namespace kit {

PickerListModel::PickerListModel(
    QList<PickerItem> items, std::optional<QString> currentValue, QObject* parent)
    : QAbstractListModel(parent)
    , m_items(std::move(items))
    , m_current(std::move(currentValue))
{
    m_folded.reserve(m_items.size());
    m_labels.reserve(m_items.size());
    for (const PickerItem& item : m_items) {
        m_folded << foldForPicker(item.label);
        m_labels << outsideLine(item.label);
    }
    // The empty query matches every label, so the model starts with all its rows.
    m_shown = filterFoldedLabels(m_folded, QString());
}

void PickerListModel::setQuery(const QString& query)
{
    QList<int> shown = filterFoldedLabels(m_folded, query);
    // A reset makes an attached view drop its current index, so it is spared when the same rows
    // remain.
    if (shown == m_shown)
        return;
    beginResetModel();
    m_shown = std::move(shown);
    endResetModel();
}

int PickerListModel::rowOfValue(const QString& value) const
{
    // Among items with equal values the first visible one wins.
    for (int row = 0; row < m_shown.size(); ++row) {
        if (m_items[m_shown[row]].value == value)
            return row;
    }
    return -1;
}

int PickerListModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: no row has children.
    return parent.isValid() ? 0 : int(m_shown.size());
}

QVariant PickerListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_shown.size())
        return {};
    const PickerItem& item = itemAt(index.row());
    const QString& shown = m_labels[m_shown[index.row()]];
    switch (role) {
    case Qt::DisplayRole:
        return shown;
    case Qt::AccessibleTextRole:
        return outsideLineIsCut(item.label) ? outsideWhole(item.label) : shown;
    case Qt::ToolTipRole:
        return outsideLineIsCut(item.label) ? plainToolTip(outsideWhole(item.label)) : QString();
    case ValueRole:
        return item.value;
    case MarkedRole:
        // Without a current value no row is marked, whereas a current value that is present but
        // empty marks the items with an empty value.
        return m_current && item.value == *m_current;
    default:
        return {};
    }
}

} // namespace kit
