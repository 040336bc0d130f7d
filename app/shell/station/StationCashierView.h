#pragma once

#include "station/StationRecords.h"

#include <QString>

class QWidget;

// What a station shows while a person works on it: the venue shell of the station's organisation
// and venue with all its tabs, under the dark venue theme. Keyed by station and person, so the
// next person gets a fresh shell.
QWidget* buildStationCashierView(const StationInfo& station, const QString& subjectId, QWidget* parent);
