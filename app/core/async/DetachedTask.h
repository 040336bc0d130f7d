#pragma once

#include <QCoroTask>
#include <QString>

// Runs a task that nobody awaits. A failure has no caller to reach, so it is reported under the
// tag instead of vanishing with the task.
void runDetached(QCoro::Task<void> task, QString tag);
