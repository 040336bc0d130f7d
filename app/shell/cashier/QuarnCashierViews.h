#pragma once

#include <QWidget>

class QLabel;

// A message with its action under it, centred and at most 520 wide (the cashier screen's load
// failure with its retry).
class QuarnCashierErrorView : public QWidget {
    Q_OBJECT

public:
    static constexpr int maxWidth = 520;

    QuarnCashierErrorView(const QString& message, QWidget* action, QWidget* parent = nullptr);

    QLabel* message() const { return m_message; }

private:
    QLabel* m_message;
};

// The account has no club with a cash desk: whom to ask, and the web application where clubs and
// ranges are set up.
QWidget* buildCashierNoAccessView(QWidget* parent);

// The cash desk while it has no venue to show yet: its frame around a spinner.
QWidget* buildCashierLoadingView(QWidget* parent);

// Centres a view of at most `maxWidth` in whatever space it is given.
QWidget* centredInFrame(QWidget* view, int maxWidth, QWidget* parent);
