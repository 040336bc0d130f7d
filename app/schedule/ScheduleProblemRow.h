#pragma once

#include "schedule/ProblemFixButtons.h"

#include <QWidget>

#include <functional>

class QLabel;

// One problem of the shown day, "sch-problem-row-<booking>-<type>": what is wrong, the booking it
// concerns (when the day holds it) and every fix the server offers. A tap outside the fix buttons
// opens that booking's detail, also when the day does not hold it.
class ScheduleProblemRow : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        ProblemFixButtons::Inputs fixes;
        std::function<void(const QString& bookingId)> openDetail;
    };

    explicit ScheduleProblemRow(Inputs inputs, QWidget* parent = nullptr);

    const ScheduleProblem& problem() const { return m_in.fixes.problem; }
    QLabel* bookingLine() const { return m_booking; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void open();

    Inputs m_in;
    QLabel* m_booking = nullptr;
};
