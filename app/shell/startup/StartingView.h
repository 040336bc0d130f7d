#pragma once

#include <QWidget>

// What the window shows from its first frame until start-up attaches the first screen: the brand
// and a turning arc on the program's own theme (dark, as the theme mode is until its setting is
// read), never an empty grey window.
class StartingView : public QWidget {
    Q_OBJECT
public:
    explicit StartingView(QWidget* parent = nullptr);
};
