#pragma once

#include <QWidget>

// Shown when the backend or the key-value store could not be set up: instead of an empty window the
// user reads the reason and can quit.
class StartupErrorView : public QWidget {
    Q_OBJECT

public:
    explicit StartupErrorView(const QString& reason, QWidget* parent = nullptr);
};
