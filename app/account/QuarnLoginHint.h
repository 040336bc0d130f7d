#pragma once

#include <QWidget>

// Under the signed-out sign-in: where accounts, clubs and venues are made (the web application),
// with the link that opens it.
class QuarnLoginHint : public QWidget {
    Q_OBJECT

public:
    explicit QuarnLoginHint(QWidget* parent = nullptr);
};
