#pragma once

#include <QFrame>

#include <functional>

class QLabel;
class QPushButton;

namespace kit {

class ColorTransition;

// The warning strip over a firing-line visit whose entries do not reach the server: the count
// and a discard action in the danger red.
class QuarnStuckStrip : public QFrame {
    Q_OBJECT
public:
    QuarnStuckStrip(int stuckCount, std::function<void()> onDiscard, QWidget* parent = nullptr);

    QLabel* countLabel() const { return m_count; }
    QPushButton* discardButton() const { return m_discard; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void applyScale();

    QLabel* m_count;
    QPushButton* m_discard;
    // The panel's fill and border, moving to a new theme's over 200 ms.
    ColorTransition* m_surface = nullptr;
    ColorTransition* m_border = nullptr;
};

} // namespace kit
