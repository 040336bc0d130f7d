#pragma once

#include "admin/StationsPanelState.h"
#include "admin/VenueStationRecords.h"

#include <QWidget>

#include <exception>
#include <functional>
#include <optional>

class QBoxLayout;
class QVBoxLayout;
namespace kit {
class LodanFlowLayout;
}

// The venue's stations as the passes tab holds them, with adding, resuming, extending and
// revoking. The list belongs to the tab; the panel shows the newest one it is given.
class VenueStationsPanel : public QWidget {
    Q_OBJECT
public:
    VenueStationsPanel(
        QString orgId, QString venueId, std::function<void()> reload, QWidget* parent = nullptr);
    ~VenueStationsPanel() override;
    void setList(const std::optional<VenueStationList>& stations, const std::exception_ptr& error);
    const std::shared_ptr<StationsPanelController>& controller() const { return m_controller; }

    // Opens the add dialog for the kind, then reloads the list whatever it returned.
    QCoro::Task<void> openStationAddDialog(StationKind kind);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void fitTiles();

    QString m_orgId;
    QString m_venueId;
    std::function<void()> m_reload;
    std::shared_ptr<StationsPanelController> m_controller;
    std::optional<VenueStationList> m_stations;
    std::exception_ptr m_error;
    QBoxLayout* m_header;
    QVBoxLayout* m_body;
    QList<QWidget*> m_tiles;
};
