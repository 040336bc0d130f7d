#pragma once

#include "cashier/PoolRecords.h"
#include "kit/theme/KitEnums.h"
#include "l10n/VenueLocalizations.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace kit {
class LodanColors;
}

// Which optional columns a section table shows at a width: the time from 680 px, the lane from 790 px,
// the shots from 560 px (and only where the table has them).
struct PoolTableColumns {
    bool time = false;
    bool lane = false;
    bool shots = false;
    friend bool operator==(const PoolTableColumns&, const PoolTableColumns&) = default;
};
PoolTableColumns poolTableColumns(int width, bool shotsColumn);

// The texts of a pool row's columns 0 to 3.
struct PoolRowTexts {
    QString name;
    QString timeOrDate;
    QString lane;
    QString shots;
    friend bool operator==(const PoolRowTexts&, const PoolRowTexts&) = default;
};
// overdue: the visit date (DD.MM.YYYY, or the text as sent) instead of the arrival time.
PoolRowTexts poolRowTexts(const VenuePoolVisit& visit, bool overdue, bool labelsOnly);

// The instructor and the tag names of a labels-only row, "-" without any.
QString labelsSummaryText(const std::optional<VenueDayLabelsVisit>& labels);

class QListView;
class PoolTableModel;

// One painted row of a section table: its texts, the section pill beside the name, and the trailing
// cell (the bill pill, or the labels summary in the labels-only mode).
struct PoolTableRow {
    QString visitId;
    PoolRowTexts texts;
    std::optional<QString> sectionPill; // text of the pill beside the name
    QString sectionTooltip;
    QString trailingText;
    std::optional<kit::LodanPillTone> trailingTone; // a pill; none paints plain text
    bool trailingMuted = false;
    bool selected = false;
    friend bool operator==(const PoolTableRow&, const PoolTableRow&) = default;
};

// One section's visits: a header row and a row per visit, painted (no control per row), the optional
// columns shown by width. Rows are items of a list view: the arrow keys move between them, Enter or
// Space chooses one, and each row's accessible text reads its columns. An unchanged row is not
// repainted; the keyboard's row and the focus stay across new inputs.
class VenuePoolTable : public QWidget {
    Q_OBJECT
public:
    // The keys of a row's parts, as item data of the rows' model.
    enum Role { rowKeyRole = Qt::UserRole + 1, sectionPillKeyRole, trailingKeyRole };

    struct Inputs {
        QList<VenuePoolVisit> visits;
        bool overdue = false;
        bool labelsOnly = false;
        std::optional<QString> selectedVisitId;
        QHash<QString, VenueDayLabelsVisit> labelsByVisit;
        std::function<void(QString)> onSelect;
    };
    VenuePoolTable(Inputs inputs, QWidget* parent);
    PoolTableColumns columns() const { return m_columns; }
    void setInputs(Inputs inputs);

    QListView* rowsView() const { return m_list; }
    const QList<PoolTableRow>& rows() const;
    // The row of a visit in the table's coordinates; empty when it is not listed.
    QRect rowRect(const QString& visitId) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    PoolTableRow rowOf(const VenuePoolVisit& visit) const;
    // The row of a visit, made again only when the visit changed since it was last made.
    PoolTableRow rowFor(
        const VenuePoolVisit& visit, QHash<QString, std::pair<VenuePoolVisit, PoolTableRow>>& made);
    void choose(int row);

    Inputs m_inputs;
    // The rows made for the last inputs, by visit, with the visit they were made of; they hold while
    // what else a row shows (the section, the labels, the language) stays.
    QHash<QString, std::pair<VenuePoolVisit, PoolTableRow>> m_made;
    const void* m_madeWith = nullptr;
    bool m_shotsColumn;
    PoolTableColumns m_columns;
    QWidget* m_header;
    QListView* m_list;
    PoolTableModel* m_model;
};

// The four figures of the day: present, today, takings and arrears (which opens the overdue section).
QWidget* buildVenueKpiRow(const VenuePool& pool, const std::optional<struct VenueReportZorar>& dayMoney,
    bool showArrears, std::function<void()> toggleArrears, QWidget* parent);
