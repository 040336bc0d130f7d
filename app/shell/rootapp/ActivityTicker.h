#pragma once

#include "core/scope/AppScope.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class StationSessionController;

// The period of the idle checks of the station and the cash desk lock; none runs no checks.
extern const Provider<std::optional<std::chrono::milliseconds>> idleCheckIntervalProvider;
// Tells the cash desk lock that the user is active (its own time of last activity).
extern const Provider<std::function<void()>> cashierActivityProvider;

// What keeps the locks in step with the person at the computer, for as long as the root view
// lives: every press of a pointer, touch or key counts as activity (the event is never consumed),
// a return of the application to the foreground runs the station's lifecycle step, and a periodic
// tick runs the cash desk's idle check and then the station's auto-lock.
class ActivityTicker : public QObject {
    Q_OBJECT

public:
    explicit ActivityTicker(AppScope& scope, QObject* parent = nullptr);
    ~ActivityTicker() override;

    bool isTicking() const { return m_timer.isActive(); }
    void onUserActivity();
    // One tick: the cash desk's idle check, then the station's auto-lock.
    void runIdleChecks();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::shared_ptr<StationSessionController> m_station;
    std::function<void()> m_cashierActivity;
    std::function<void()> m_checkCashierIdle;
    QTimer m_timer;
};
