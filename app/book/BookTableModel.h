#pragma once

#include "book/BookRecords.h"

#include <QAbstractTableModel>
#include <QList>

class VenueLocalizations;

// The loaded entries of the visit book as its table shows them. The records are the tab state's
// own list (shared, not copied); each cell's text is made when a view asks for it, so the rows are
// kept once however many views show them.
class BookTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role {
        // The key of the control that the table draws in the cell; none for a plain text cell.
        CellKeyRole = Qt::UserRole + 100,
    };

    static constexpr int kColumns = 10;
    static constexpr int kNameColumn = 3;
    static constexpr int kBasisColumn = 4;
    static constexpr int kLabelsColumn = 6;
    static constexpr int kBillColumn = 7;
    static constexpr int kPaymentColumn = 8;

    // `texts` must outlive the model.
    BookTableModel(const VenueLocalizations& texts, QObject* parent = nullptr);

    const QList<VenueBookRow>& rows() const { return m_rows; }
    const VenueBookRow& rowAt(int row) const { return m_rows[row]; }
    // Other rows: the view starts over.
    void setRows(QList<VenueBookRow> rows);
    // The same rows followed by more: only those are inserted.
    void appendRows(QList<VenueBookRow> rows);

    // The plain text of a cell, "-" for an empty one.
    QString cellText(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const VenueLocalizations& m_texts;
    QStringList m_headers;
    QList<VenueBookRow> m_rows;
};
