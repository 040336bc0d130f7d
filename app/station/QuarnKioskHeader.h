#pragma once

#include "kiosk/QuarnPass.h"

#include <QFrame>

#include <functional>

class QBoxLayout;
class QLabel;
class QPushButton;

namespace kit {
class ColorTransition;
}

// The kiosk header over the firing line: the venue, the person working under the pass and until
// when the pass lasts, and the end-work button (disabled without an action). From 600 wide the
// button sits right of the texts, narrower it stretches under them.
class QuarnKioskHeader : public QFrame {
    Q_OBJECT
public:
    static constexpr int wideFrom = 600;

    QuarnKioskHeader(const QuarnPass& pass, std::function<void()> onEndWork, QWidget* parent = nullptr);

    // A refreshed pass: a new end time, another person's label.
    void setPass(const QuarnPass& pass);

    bool isStacked() const { return m_stacked; }
    QPushButton* endWorkButton() const { return m_endWork; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void arrange(int width);
    void applyScale();

    QWidget* m_texts;
    QLabel* m_venue;
    QLabel* m_person;
    QLabel* m_until;
    QPushButton* m_endWork;
    QBoxLayout* m_layout;
    bool m_stacked = false;
    qreal m_scale = 0;
    // The panel's colour, moving to a new theme's over 200 ms.
    kit::ColorTransition* m_surface = nullptr;
};
