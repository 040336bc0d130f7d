/*
 * Holds the rail's collapse choice in memory and mirrors it to a preference. The provider loads
 * the stored value while it creates the controller, so the first reader already sees it. A save
 * changes the memory first and writes afterwards, and both paths go through one setter that
 * signals only real changes.
 */
#include "shell/nav/NavCollapsedController.h"

#include "core/errors/ErrorReporter.h"
#include "core/store/Preferences.h"
#include "core/store/StoreProviders.h"

using namespace Qt::StringLiterals;

namespace {

// A stored truth value, as written here ("true"/"false") or as a native flag; anything else none.
std::optional<bool> readStoredFlag(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    // Case and outer spaces do not matter, so " True" reads as true; "1" or a missing value gives
    // none.
    const QString text = value.toString().trimmed().toLower();
    if (text == u"true"_s)
        return true;
    if (text == u"false"_s)
        return false;
    return std::nullopt;
}

} // namespace

NavCollapsedController::NavCollapsedController(std::shared_ptr<Preferences> preferences)
    : m_preferences(std::move(preferences))
{
}

void NavCollapsedController::load()
{
    if (m_state.changedByUser || !m_preferences)
        return;
    try {
        m_preferences->check();
        const std::optional<bool> stored = readStoredFlag(m_preferences->value(preferenceKey));
        if (!m_state.changedByUser)
            set({ stored, false });
    } catch (const std::exception& error) {
        reportError(u"quarn_nav_state.load"_s, error);
    }
}

void NavCollapsedController::save(bool collapsed)
{
    set({ collapsed, true });
    if (!m_preferences)
        return;
    try {
        m_preferences->setText(preferenceKey, collapsed ? u"true"_s : u"false"_s);
        m_preferences->sync();
    } catch (const std::exception& error) {
        reportError(u"quarn_nav_state.save"_s, error);
    }
}

void NavCollapsedController::set(NavCollapsedState next)
{
    // Both fields count: saving the same value that was loaded still signals, because
    // changedByUser turns true, while a load that finds nothing equals the initial state and stays
    // silent.
    if (next == m_state)
        return;
    m_state = next;
    Q_EMIT stateChanged();
}

const Provider<std::shared_ptr<NavCollapsedController>> navCollapsedProvider(
    "navCollapsedProvider", [](ProviderRef& ref) {
        auto controller = std::make_shared<NavCollapsedController>(ref.read(preferencesProvider));
        controller->load();
        return controller;
    });
