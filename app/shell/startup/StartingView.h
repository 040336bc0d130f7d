#pragma once

#include "kit/theme/Themes.h"

#include <QWidget>

// What the window shows from its first frame until start-up attaches the first screen: the brand
// and a turning arc on the program's own theme (dark, as the theme mode is until its setting is
// read), never an empty grey window. Once that frame is out, it opens the theme's fonts while
// start-up waits for the key ring, so the first screen is set without waiting for them.
class StartingView : public QWidget {
    Q_OBJECT
public:
    explicit StartingView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    kit::ThemePtr m_theme;
    bool m_fontsLoading = false;
};
