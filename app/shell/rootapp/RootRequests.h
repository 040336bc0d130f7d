#pragma once

#include "core/scope/AppScope.h"

#include <QObject>

#include <memory>

// The start screen comes with the account sign-in first in this edition.
inline constexpr bool accountSignInFirst = true;
// The sign-in screen offers the station code.
inline constexpr bool stationModeSupported = true;

// The four requests that screens set and clear to steer the first-screen chooser.
struct RootRequestFlags {
    bool accountSignInRequested = accountSignInFirst;
    bool startScreenRequested = false;
    bool stationAccountSignInRequested = false;
    bool stationPinSetupRequested = false;
    bool operator==(const RootRequestFlags&) const = default;
};

// App-wide holder of the four flags.
class RootRequestController : public QObject {
    Q_OBJECT

public:
    explicit RootRequestController(QObject* parent = nullptr)
        : QObject(parent)
    {
    }

    const RootRequestFlags& state() const { return m_state; }

    void setAccountSignInRequested(bool value) { update(&RootRequestFlags::accountSignInRequested, value); }
    void setStartScreenRequested(bool value) { update(&RootRequestFlags::startScreenRequested, value); }
    void setStationAccountSignInRequested(bool value)
    {
        update(&RootRequestFlags::stationAccountSignInRequested, value);
    }
    void setStationPinSetupRequested(bool value)
    {
        update(&RootRequestFlags::stationPinSetupRequested, value);
    }
    // Both station requests off at once, with one change.
    void clearStationRequests()
    {
        RootRequestFlags next = m_state;
        next.stationAccountSignInRequested = false;
        next.stationPinSetupRequested = false;
        set(next);
    }

Q_SIGNALS:
    void changed();

private:
    void update(bool RootRequestFlags::*flag, bool value)
    {
        RootRequestFlags next = m_state;
        next.*flag = value;
        set(next);
    }
    void set(const RootRequestFlags& next)
    {
        if (next == m_state)
            return;
        m_state = next;
        Q_EMIT changed();
    }

    RootRequestFlags m_state;
};

extern const Provider<std::shared_ptr<RootRequestController>> rootRequestProvider;
