#pragma once

#include "kiosk/AxisState.h"

#include <QString>

class AppLocalizations;

// The text the firing line shows for an outcome; every kind has its own.
QString axisOutcomeText(const AppLocalizations& texts, AxisEntryOutcome kind);
