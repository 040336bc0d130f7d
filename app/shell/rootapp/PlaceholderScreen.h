#pragma once

#include <QWidget>

// Stands for a screen that a later part of the application builds: named like that screen (object
// name and title), with the actions the chooser hands that screen shown below its name.
class PlaceholderScreen : public QWidget {
    Q_OBJECT

public:
    explicit PlaceholderScreen(const QString& name, QWidget* actions = nullptr, QWidget* parent = nullptr);
};
