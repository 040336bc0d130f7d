#pragma once

#include <QString>

#include <functional>

// What the station-aware server-call client tells the station session about a failed database
// call: the error's message (the code, optionally followed by ":" and a detail). The station
// session controller's handleStationCallError has this shape; it answers whether it acted.
using StationCallErrorHook = std::function<bool(const QString& message)>;
