#pragma once

#include "station/StationRecords.h"

#include <QWidget>

#include <memory>

class StationSessionController;
struct StationHomeActions;

// The station may not be used (revoked, expired or suspended): retry, account sign-in, or removing
// the station from this computer after a question.
QWidget* buildStationBlockedScreen(StationStatus status, std::shared_ptr<StationSessionController> station,
    const StationHomeActions& actions, QWidget* parent);

// The first check could not reach the server: retry starts the station session again.
// notSecure: the connection failed its certificate check, which the page says instead.
QWidget* buildStationOfflineScreen(
    std::shared_ptr<StationSessionController> station, bool notSecure, QWidget* parent);
