#include "book/BookTableModel.h"

#include "book/BookCalls.h"
#include "book/BookTexts.h"
#include "kit/format/DateTimeFormat.h"
#include "kit/format/OutsideText.h"
#include "kit/venue/LodanDataTableModel.h"

using namespace Qt::StringLiterals;

BookTableModel::BookTableModel(const VenueLocalizations& texts, QObject* parent)
    : QAbstractTableModel(parent)
    , m_texts(texts)
    , m_headers(bookColumnHeaders(texts))
{
}

void BookTableModel::setRows(QList<VenueBookRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void BookTableModel::appendRows(QList<VenueBookRow> rows)
{
    const qsizetype shown = m_rows.size();
    if (rows.size() <= shown) {
        setRows(std::move(rows));
        return;
    }
    beginInsertRows({}, int(shown), int(rows.size() - 1));
    m_rows = std::move(rows);
    endInsertRows();
}

QString BookTableModel::cellText(int row, int column) const
{
    const VenueBookRow& r = m_rows[row];
    QString text;
    switch (column) {
    case 0: {
        const QDate day = QDate::fromString(r.visitDate, Qt::ISODate);
        text = day.isValid() ? formatDateDmy(day) : r.visitDate;
        break;
    }
    case 1:
        text = formatTimeHm(r.createdAt);
        break;
    case 2:
        text = r.exitAt ? formatTimeHm(r.exitAt) : QString();
        break;
    case kNameColumn:
        text = bookNameText(m_texts, r);
        break;
    case kBasisColumn:
        text = basisLabel(m_texts, r.basis);
        // The detail is personal data, which a redacted entry no longer has.
        if (const auto detail = r.redacted ? std::nullopt : bookDetailText(m_texts, r))
            text += u" · "_s + *detail;
        break;
    case 5:
        text = !r.laneShort.isEmpty() ? r.laneShort : r.laneName;
        break;
    case kLabelsColumn:
        text = bookLabelsText(r);
        break;
    case kBillColumn:
        text = bookBillText(m_texts, r).replace(u'\n', u", "_s);
        break;
    case kPaymentColumn:
        text = bookPaymentLines(m_texts, r).join(u", "_s);
        break;
    case 9:
        text = bookStateText(m_texts, r);
        break;
    default:
        break;
    }
    // Names and addresses come from the server.
    return text.isEmpty() ? u"-"_s : kit::shownText(text);
}

int BookTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int BookTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QVariant BookTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return cellText(index.row(), column);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(
            Qt::Alignment((column == kBillColumn ? Qt::AlignTrailing : Qt::AlignLeading) | Qt::AlignVCenter));
    case CellKeyRole: {
        const VenueBookRow& r = m_rows[index.row()];
        switch (column) {
        case kNameColumn:
            return r.sectionName ? QVariant(u"venue-section-pill-"_s + r.visitId) : QVariant();
        case kBasisColumn:
            if (r.redacted)
                return {};
            if (bookPermitText(m_texts, r))
                return u"venue-book-permit-"_s + r.visitId;
            if (bookAddressText(r))
                return u"venue-book-address-"_s + r.visitId;
            return {};
        case kLabelsColumn:
            return u"venue-book-labels-"_s + r.visitId;
        case kBillColumn:
            return u"venue-book-bill-"_s + r.visitId;
        case kPaymentColumn:
            return u"venue-book-pay-"_s + r.visitId;
        default:
            return {};
        }
    }
    case kit::LodanDataTableModel::CardTitleRole:
        return cellText(index.row(), 0);
    case kit::LodanDataTableModel::CardSubtitleRole: {
        QStringList rest;
        for (int c = 1; c < kColumns; ++c)
            rest << cellText(index.row(), c);
        return rest.join(u" · "_s);
    }
    default:
        return {};
    }
}

QVariant BookTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_headers.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_headers[section];
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(
            (section == kBillColumn ? Qt::AlignTrailing : Qt::AlignLeading) | Qt::AlignVCenter));
    return {};
}
