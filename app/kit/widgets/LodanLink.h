#pragma once

#include <QPushButton>

// Opens the venue web application in the system's browser. Disabled when the build names no address.
class LodanLink : public QPushButton {
    Q_OBJECT

public:
    // plain: the flat look of a hint; else a framed button.
    explicit LodanLink(bool plain, QWidget* parent = nullptr);

    static QString address();
};
