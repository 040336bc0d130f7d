#pragma once

#include <QCoroTask>
#include <QString>

class QWidget;

// Stands for a part of the schedule that a later step builds: named like it (object name and
// title), showing its name.
QWidget* schedulePlaceholderPage(const QString& name, QWidget* parent);

// A dialog that stands for one still to come: named like it, it closes with nothing.
QCoro::Task<void> showSchedulePlaceholderDialog(QWidget* context, QString name);
