#pragma once

#include "station/StationPinEntry.h"

#include <QCoroTask>

#include <optional>

class QWidget;

// The PIN dialog for a person chosen on the station: the PIN pad in a modal dialog at most 360
// wide (key station_pin_dialog) that neither a tap beside it nor Escape during a check closes.
// True once the submit action succeeded, false after cancel.
QCoro::Task<bool> openPersonPinDialog(QWidget* context, QString name, std::optional<QString> subtitle,
    StationPinSubmit submit, StationPinErrorText errorText);
