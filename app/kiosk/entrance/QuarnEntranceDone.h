#pragma once

#include "kit/widgets/AccessibleControl.h"

#include <QWidget>

#include <functional>

// The entrance's last view: a check mark and either the success texts or, for a visitor who is
// signed in already, the texts that send them to the reception. A tap anywhere goes back, so the
// whole view is one button, read by its texts.
class QuarnEntranceDone : public QWidget, public kit::AccessibleControl {
    Q_OBJECT
public:
    QuarnEntranceDone(bool alreadyPresent, std::function<void()> onBack, QWidget* parent);

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    void accessiblePress() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> m_onBack;
};
