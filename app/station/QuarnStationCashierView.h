#pragma once

#include "kit/venue/VenueShellSpec.h"
#include "station/StationRecords.h"

#include <QWidget>

// What a station shows while a person works on it: the venue shell of the station's organisation
// and venue, with every tab, in the dark venue theme. The shell is keyed by the station and the
// working person, so a change of person builds a fresh one and nothing of the previous screen stays.
class QuarnStationCashierView : public QWidget {
    Q_OBJECT
public:
    struct Frames {
        std::function<QWidget*(const VenueShellModel& model, QWidget* content)> pageFrame;
        std::function<QWidget*(QWidget* child)> errorFrame;
        std::function<QWidget*()> loadingView;
    };

    // `workerId`: the person's or helper's identifier, empty without one.
    QuarnStationCashierView(const StationInfo& station, const QString& workerId, VenueShellBuilder shell,
        Frames frames, QWidget* parent = nullptr);

    QWidget* shell() const { return m_shell; }

private:
    QWidget* m_shell = nullptr;
};

// The spec the view hands the shell.
VenueShellSpec stationCashierShellSpec(
    const StationInfo& station, const QuarnStationCashierView::Frames& frames);
