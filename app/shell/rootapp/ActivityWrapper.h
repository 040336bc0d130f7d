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

// The cash desk lock plugged into the hooks the activity ticker and the station call: activity
// is recorded by the lock, and the idle check runs its rules. Start-up installs them.
std::vector<ProviderOverride> cashierLockHookOverrides();

// Sits around the whole application: while the cash desk or the station is locked it lays the
// lock view over the application. The application below is inert then (no click, key or shortcut
// reaches it, and the input that found the desk idle too long does not act on it either: the
// activity ticker locks before the input is delivered), keeps its state, and gets the focus back
// after unlock.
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

private:
    enum class Cover { none, station, cashier };
    void rebuild();
    Cover coverNow() const;

    AppScope& m_scope;
    QWidget* m_app;
    StationLockFactory m_stationLock;
    QStackedLayout* m_layers = nullptr;
    QPointer<QWidget> m_lockView;
    Cover m_cover = Cover::none;
    QPointer<QWidget> m_focusBeforeLock;
    std::vector<std::unique_ptr<AppScope::Subscription>> m_subscriptions;
};
