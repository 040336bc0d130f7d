#pragma once

#include "admin/VenuePassesTabState.h"

#include <QWidget>

class PassLogSection;
class QScrollArea;
class QVBoxLayout;
class VenuePassCodeCard;
class VenueStationsPanel;
class VenueStationLogPanel;

// Who works at the venue right now, with let-in codes and disconnects, the stations, the day's pass
// log and the station log. Refreshes itself every 10 s, keeping its scroll position.
class VenuePassesTab : public QWidget {
    Q_OBJECT
public:
    VenuePassesTab(QString orgId, QString venueId, QWidget* parent = nullptr,
        VenuePassesTabController::Inputs overrides = {});
    ~VenuePassesTab() override;
    const std::shared_ptr<VenuePassesTabController>& controller() const { return m_controller; }

    // Asks first; revokes only on yes while the tab is still shown.
    QCoro::Task<void> confirmAndRevokePass(VenuePass pass);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void rebuildBoard();

    std::shared_ptr<VenuePassesTabController> m_controller;
    QScrollArea* m_scroll;
    VenueStationsPanel* m_stations;
    QWidget* m_kioskCode;
    QVBoxLayout* m_boardSlot;
    QVBoxLayout* m_cardSlot;
    VenuePassCodeCard* m_card = nullptr;
    std::optional<VenuePassCode> m_cardCode;
    PassLogSection* m_passLog;
    VenueStationLogPanel* m_stationLog;
    int m_boardWidth = -1;
    // What the board was last built from: a refresh that brings the same is not a rebuild, so a
    // menu open on a tile stays open and its choice is not lost.
    struct BoardInputs {
        std::optional<QList<VenuePass>> passes;
        QList<VenueHelper> helpers;
        bool listFailed = false;
        bool issuing = false;
        bool canManageStations = false;
        std::optional<VenueHelperPinList> helperPins;
        std::optional<VenuePlanByPerson> plan;
        int width = -1;
        friend bool operator==(const BoardInputs&, const BoardInputs&) = default;
    };
    std::optional<BoardInputs> m_builtBoard;
};
