#pragma once

#include "kit/picker/PickerItems.h"

#include <QCoro/QCoroTask>

#include <optional>

class QWidget;

namespace kit {

// The kiosk's choice of one value from a list, in a bottom sheet 70 % of the window high:
// completes with the tapped item's value, or none when the sheet is dismissed.
QCoro::Task<std::optional<QString>> showQuarnPickerSheet(
    QWidget* context, QList<PickerItem> items, std::optional<QString> currentValue, QString title);

} // namespace kit
