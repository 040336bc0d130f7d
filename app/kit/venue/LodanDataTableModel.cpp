/*
 * Holds the texts behind both forms of the table: display texts and alignments for the columns,
 * and a title and subtitle per row for the cards. setTable replaces everything inside one reset,
 * and the other methods only read. An empty last heading marks a column without text, which is
 * blanked in the table and left out of the cards.
 */
#include "kit/venue/LodanDataTableModel.h"

#include "kit/format/OutsideText.h"

namespace kit {

LodanDataTableModel::LodanDataTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void LodanDataTableModel::setTable(QStringList headers, QList<QStringList> rows, QSet<int> rightAligned)
{
    beginResetModel();
    m_headers = std::move(headers);
    m_rows = std::move(rows);
    // Cells hold names from the server.
    for (QStringList& cells : m_rows)
        for (QString& cell : cells)
            cell = shownText(cell);
    m_rightAligned = std::move(rightAligned);
    endResetModel();
}

bool LodanDataTableModel::hasDatalessLastColumn() const
{
    return !m_headers.isEmpty() && m_headers.last().isEmpty();
}

// With headings Name, Time and an empty one, the row A, 9:00, x gives A, 9:00. A row outside the
// table gives an empty list.
QStringList LodanDataTableModel::cardCells(int row) const
{
    QStringList cells = m_rows.value(row);
    if (hasDatalessLastColumn() && !cells.isEmpty())
        cells.removeLast();
    return cells;
}

int LodanDataTableModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: a cell has no child rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int LodanDataTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_headers.size());
}

QVariant LodanDataTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    switch (role) {
    case Qt::DisplayRole: {
        if (hasDatalessLastColumn() && index.column() == m_headers.size() - 1)
            return QString();
        // A row with fewer cells than headings yields an empty text for those it lacks.
        return m_rows[index.row()].value(index.column());
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(
            (isRightAligned(index.column()) ? Qt::AlignTrailing : Qt::AlignLeading) | Qt::AlignVCenter));
    case CardTitleRole:
        return cardCells(index.row()).value(0);
    case CardSubtitleRole: {
        // An empty cell (a time not yet known) leaves no gap between two separators.
        QStringList shown = cardCells(index.row()).mid(1);
        shown.removeAll(QString());
        // An invalid value, not an empty text, tells the card delegate to leave out the subtitle
        // and centre the title. Otherwise a row A, empty, 9:00, B gives "9:00 · B".
        if (shown.isEmpty())
            return {};
        return shown.join(QStringLiteral(" · "));
    }
    default:
        return {};
    }
}

QVariant LodanDataTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_headers.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_headers[section];
    // Matches the alignment of the cells, so a heading sits on the same side as its column.
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(
            (isRightAligned(section) ? Qt::AlignTrailing : Qt::AlignLeading) | Qt::AlignVCenter));
    return {};
}

} // namespace kit
