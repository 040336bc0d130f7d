#pragma once

#include "core/scope/AppScope.h"

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QStackedLayout;
class QTimer;

// The period of the idle check (the cash desk's idle rules, then the station's idle lock): 5 s;
// none runs no check.
extern const Provider<std::optional<std::chrono::milliseconds>> idleCheckIntervalProvider;

// Sits around the whole application: reports the user's pointer presses and key presses as
// activity (to the cash desk lock and the station session), and while the cash desk or the
// station is locked lays the lock view over the application. The application below is inert then
// (no click, key or shortcut reaches it), keeps its state, and gets the focus back after unlock.
class ActivityWrapper : public QWidget {
    Q_OBJECT
public:
    // The station's lock pad shown when the station is locked and nobody is signed in.
    using StationLockFactory = std::function<QWidget*(AppScope&)>;

    ActivityWrapper(
        AppScope& scope, QWidget* app, StationLockFactory stationLock = {}, QWidget* parent = nullptr);
    ~ActivityWrapper() override;

    QWidget* app() const { return m_app; }
    // The lock view shown, none while nothing is locked.
    QWidget* lockView() const { return m_lockView; }

    // Activity of the user: recorded by the cash desk lock, then by the station session.
    void onUserActivity();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Cover { none, station, cashier };
    void rebuild();
    Cover coverNow() const;
    void startActivityTicker();

    AppScope& m_scope;
    QWidget* m_app;
    StationLockFactory m_stationLock;
    QStackedLayout* m_layers = nullptr;
    QPointer<QWidget> m_lockView;
    Cover m_cover = Cover::none;
    QPointer<QWidget> m_focusBeforeLock;
    QTimer* m_tick = nullptr;
    std::vector<std::unique_ptr<AppScope::Subscription>> m_subscriptions;
};
