#pragma once

#include <QCoroTask>

class QWidget;

// The end-work action of the firing line: delivers what it can, then asks before the pass is logged
// out; with entries still unsent it asks twice, and says that those entries stay on this device.
QCoro::Task<void> confirmLeaveQuarnMode(QWidget* context);
