#pragma once

#include "station/StationLockPad.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class AppScope;
class AuthStateController;
class StationSessionController;

// Lies over the whole application while the station is locked and nobody is signed in with an
// account: the screen below stays where it was but takes no input until the lock pad lets the
// person back in.
class LockOverlay : public QObject {
    Q_OBJECT

public:
    LockOverlay(AppScope& scope, QWidget* root, QWidget* below);

    bool isCovering() const;
    StationLockPad* lockPad() const { return m_pad; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void update();

    QPointer<QWidget> m_root;
    QPointer<QWidget> m_below;
    std::shared_ptr<StationSessionController> m_station;
    std::shared_ptr<AuthStateController> m_auth;
    QPointer<StationLockPad> m_pad;
};
