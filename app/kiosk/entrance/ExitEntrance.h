#pragma once

#include "kiosk/entrance/EntranceServices.h"

#include <QCoroTask>

class QWidget;

// The staff's way out of the entrance: a code read with the camera (or typed) is redeemed; a
// refused code shows why for 4 s; a new access asks what the device is to do: end work here (the
// new access is logged out at once and the device leaves kiosk mode) or switch to it.
QCoro::Task<void> exitEntranceWithCode(QWidget* context, EntranceServices services);
