#pragma once

#include "admin/StationLogState.h"

#include <QWidget>

class QBoxLayout;
class QVBoxLayout;
namespace kit {
class LodanDataTable;
class LodanDateField;
class LodanSectionHeader;
} // namespace kit

// What happened at the venue's stations between two days, refreshed while the zorar ends today.
class VenueStationLogPanel : public QWidget {
    Q_OBJECT
public:
    VenueStationLogPanel(QString orgId, QString venueId, std::chrono::milliseconds refresh,
        QWidget* parent = nullptr, std::function<QDate()> today = {});
    ~VenueStationLogPanel() override;
    const std::shared_ptr<StationLogController>& controller() const { return m_controller; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void layOutHeader();

    std::shared_ptr<StationLogController> m_controller;
    QBoxLayout* m_header;
    QBoxLayout* m_fields;
    QWidget* m_headerSlot;
    kit::LodanSectionHeader* m_title = nullptr;
    kit::LodanDateField* m_from;
    kit::LodanDateField* m_to;
    QVBoxLayout* m_body;
    kit::LodanDataTable* m_table;
};

// The table rows of the events, in their order.
QList<QStringList> stationLogRows(const VenueLocalizations& texts, const QList<VenueStationEvent>& events);
