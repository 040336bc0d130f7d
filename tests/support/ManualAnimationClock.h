#pragma once

// While one lives, Qt's animations run on a clock the test moves by hand, so a test looks at an
// animation half-way and at its end without waiting for real time.

#include <QAnimationDriver>
#include <QCoreApplication>

#include <chrono>

class ManualAnimationClock : public QAnimationDriver {
public:
    ManualAnimationClock() { install(); }
    ~ManualAnimationClock() override { uninstall(); }

    // Moves the time on, after the animations started meanwhile have joined the clock.
    void forward(std::chrono::milliseconds step)
    {
        QCoreApplication::processEvents();
        m_elapsed += step.count();
        advanceAnimation();
        QCoreApplication::processEvents();
    }
    qint64 elapsed() const override { return m_elapsed; }

protected:
    // Qt counts from the driver's start: an animation started later begins at zero too.
    void start() override
    {
        m_elapsed = 0;
        QAnimationDriver::start();
    }

private:
    qint64 m_elapsed = 0;
};
