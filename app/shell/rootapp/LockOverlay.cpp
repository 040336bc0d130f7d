/*
 * Derives one flag, whether the pad covers the window, from the station state and the account
 * state, and works it out again in update() whenever either controller signals a change. The pad
 * is a child of the root widget and is sized by hand, so an event filter on the root keeps it in
 * step between updates.
 */
#include "shell/rootapp/LockOverlay.h"

#include "account/AuthProviders.h"
#include "account/AuthStateController.h"
#include "core/scope/AppScope.h"
#include "station/FingerprintService.h"
#include "station/StationLockPad.h"
#include "station/StationProviders.h"
#include "station/StationSessionController.h"

#include <QEvent>

LockOverlay::LockOverlay(AppScope& scope, QWidget* root, QWidget* below)
    : QObject(root)
    , m_root(root)
    , m_below(below)
    , m_station(scope.read(stationSessionProvider))
    , m_auth(scope.read(authStateControllerProvider))
{
    m_pad = new StationLockPad(m_station, scope.read(fingerprintServiceProvider), root);
    root->installEventFilter(this);
    connect(m_station.get(), &StationSessionController::stateChanged, this, &LockOverlay::update);
    connect(m_auth.get(), &AuthStateController::stateChanged, this, &LockOverlay::update);
    update();
}

bool LockOverlay::isCovering() const
{
    return m_pad && m_pad->isVisible();
}

bool LockOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_root && event->type() == QEvent::Resize && m_pad)
        m_pad->setGeometry(m_root->rect());
    return QObject::eventFilter(watched, event);
}

void LockOverlay::update()
{
    if (!m_pad || !m_root)
        return;
    const bool locked = std::holds_alternative<StationLocked>(m_station->state());
    // A locked station whose user still owes the second factor stays covered: of the account
    // states, only signedIn lifts the pad.
    const bool cover = locked && m_auth->state().status != AuthStatus::signedIn;
    if (m_below)
        m_below->setEnabled(!cover);
    m_pad->setGeometry(m_root->rect());
    m_pad->setVisible(cover);
    if (cover) {
        // Widgets added to the root since the last update would otherwise be stacked above the
        // pad.
        m_pad->raise();
        m_pad->setFocus(Qt::OtherFocusReason);
    }
}
