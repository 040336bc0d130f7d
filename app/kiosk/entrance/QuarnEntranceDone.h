#pragma once

#include <QWidget>

#include <functional>

// The entrance's last view: a check mark and either the success texts or, for a visitor who is
// signed in already, the texts that send them to the reception. A tap anywhere goes back.
class QuarnEntranceDone : public QWidget {
    Q_OBJECT
public:
    QuarnEntranceDone(bool alreadyPresent, std::function<void()> onBack, QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> m_onBack;
};
