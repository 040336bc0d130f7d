#pragma once

#include "cashier/PoolRecords.h"
#include "l10n/VenueLocalizations.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;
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
};
// overdue: the visit date (DD.MM.YYYY, or the text as sent) instead of the arrival time.
PoolRowTexts poolRowTexts(const VenuePoolVisit& visit, bool overdue, bool labelsOnly);

// The instructor and the tag names of a labels-only row, "-" without any.
QString labelsSummaryText(const std::optional<VenueDayLabelsVisit>& labels);

// One section's visits: a header row and a row per visit, the optional columns shown by width.
class VenuePoolTable : public QWidget {
    Q_OBJECT
public:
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

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct ShownRow {
        VenuePoolVisit visit;
        bool selected = false;
        std::optional<VenueDayLabelsVisit> labels;
        QWidget* widget = nullptr;
    };
    QWidget* makeRow(
        const VenuePoolVisit& visit, bool selected, const std::optional<VenueDayLabelsVisit>& labels);

    Inputs m_inputs;
    bool m_shotsColumn;
    PoolTableColumns m_columns;
    QVBoxLayout* m_rows;
    QHash<QString, ShownRow> m_shown;
};

// The four figures of the day: present, today, takings and arrears (which opens the overdue section).
QWidget* buildVenueKpiRow(const VenuePool& pool, const std::optional<struct VenueReportZorar>& dayMoney,
    bool showArrears, std::function<void()> toggleArrears, QWidget* parent);
