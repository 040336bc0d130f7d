#pragma once

#include "core/scope/AppScope.h"

#include <QObject>

#include <memory>
#include <optional>

class Preferences;

// The remembered choice of a collapsed or expanded rail; none lets the window's width decide.
struct NavCollapsedState {
    std::optional<bool> collapsed;
    bool changedByUser = false;
    bool operator==(const NavCollapsedState&) const = default;
};

// App-wide holder of the rail's collapse choice, shared by every frame, kept in the preference
// quarn_nav_collapsed. Preference failures are reported, never shown; the rail then works with
// the value in memory.
class NavCollapsedController : public QObject {
    Q_OBJECT

public:
    static inline const QString preferenceKey = QStringLiteral("quarn_nav_collapsed");

    explicit NavCollapsedController(std::shared_ptr<Preferences> preferences);

    const NavCollapsedState& state() const { return m_state; }

    // Reads the stored choice, unless the user already chose one meanwhile.
    void load();
    // The user's choice: in force at once, then written.
    void save(bool collapsed);

Q_SIGNALS:
    void stateChanged();

private:
    void set(NavCollapsedState next);

    std::shared_ptr<Preferences> m_preferences;
    NavCollapsedState m_state;
};

extern const Provider<std::shared_ptr<NavCollapsedController>> navCollapsedProvider;
