#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

class AuthStateController;
class CashierLockController;
class QLabel;
class QPushButton;

namespace kit {
class QuarnConfirmPanel;
class ZelmorNotice;
} // namespace kit

// Holds the keyboard focus of the lock screen and starts the unlock: by itself once, as soon as
// unlocking is possible and the application is in the foreground, and on Enter or the keypad's
// Enter. Other keys pass on.
class UnlockTrigger : public QWidget {
    Q_OBJECT
public:
    explicit UnlockTrigger(QWidget* parent = nullptr);

    // Unlocking is possible (the authenticator answers) and the screen is not busy or confirming.
    void setInputs(bool enabled, bool blocked);
    bool triggered() const { return m_triggered; }

Q_SIGNALS:
    void unlockRequested(bool automatic);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void triggerUnlockOnResume();

    bool m_enabled = false;
    bool m_blocked = false;
    bool m_triggered = false;
};

// The cash desk's lock screen over the whole window: the person, the way to unlock, and log-out.
// While a verify runs it shows what it waits for and a way to cancel it.
class CashierLockScreen : public QWidget {
    Q_OBJECT
public:
    CashierLockScreen(std::shared_ptr<CashierLockController> controller,
        std::shared_ptr<AuthStateController> auth, QWidget* parent = nullptr);

    bool isBusy() const { return m_busy; }
    UnlockTrigger* trigger() const { return m_trigger; }

    void unlock(bool automatic = false);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void placeContent();

    std::shared_ptr<CashierLockController> m_controller;
    std::shared_ptr<AuthStateController> m_auth;
    bool m_busy = false;
    bool m_confirmingLogout = false;
    QString m_error;

    UnlockTrigger* m_trigger = nullptr;
    QLabel* m_person = nullptr;
    QPushButton* m_unlockButton = nullptr;
    QLabel* m_waiting = nullptr;
    QPushButton* m_cancel = nullptr;
    kit::ZelmorNotice* m_notice = nullptr;
    QPushButton* m_logout = nullptr;
    QPointer<kit::QuarnConfirmPanel> m_confirm;
    QWidget* m_column = nullptr;
};
