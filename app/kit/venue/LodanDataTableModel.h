#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QSet>
#include <QStringList>

namespace kit {

// The texts of a venue data table: headers and rows of cells. A trailing empty header marks a
// last column that carries no data: its cells stay empty and the narrow cards leave it out.
class LodanDataTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role {
        CardTitleRole = Qt::UserRole + 1,
        CardSubtitleRole, // none (invalid) for a row with no filled cell after the first
    };

    explicit LodanDataTableModel(QObject* parent = nullptr);

    void setTable(QStringList headers, QList<QStringList> rows, QSet<int> rightAligned = {});
    const QStringList& headers() const { return m_headers; }
    const QList<QStringList>& rows() const { return m_rows; }
    bool isRightAligned(int column) const { return m_rightAligned.contains(column); }
    bool hasDatalessLastColumn() const;

    // The cells a narrow card shows of a row.
    QStringList cardCells(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_headers;
    QList<QStringList> m_rows;
    QSet<int> m_rightAligned;
};

} // namespace kit
