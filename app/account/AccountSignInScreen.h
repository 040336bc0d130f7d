#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class AuthService;
class QLabel;
class QPushButton;

namespace kit {
class KitTextField;
}

// The account sign-in: the e-mail address, then the code from the e-mail (or, for the review
// account, its password). A successful step changes the session; the screen itself never moves
// on. Every key is the prefix followed by the control's suffix (`quarn` + `_login_email`).
class AccountSignInScreen : public QWidget {
    Q_OBJECT

public:
    // The caller's controls under the form, given the busy flag (rebuilt when it changes).
    using Actions = std::function<QWidget*(bool busy)>;

    AccountSignInScreen(std::shared_ptr<AuthService> service, QString keyPrefix, Actions actions = {},
        QWidget* parent = nullptr);
    ~AccountSignInScreen() override;

    bool isBusy() const { return m_busy; }
    bool isCodeStep() const { return m_codeStep; }
    bool isPasswordMode() const { return m_passwordMode; }
    const std::optional<QString>& error() const { return m_error; }

    // "Send code", Enter in the address field and "Send the code again".
    QCoro::Task<void> sendCode();
    // The verify button and Enter in the second field: the code or the password.
    QCoro::Task<void> verify();
    // Back to the address, which stays; the second field is emptied.
    void changeEmail();

private:
    QString key(const char* suffix) const;
    void refresh();
    void setBusy(bool busy);

    std::shared_ptr<AuthService> m_service;
    QString m_prefix;
    Actions m_actions;
    bool m_codeStep = false;
    bool m_passwordMode = false;
    bool m_busy = false;
    std::optional<QString> m_error;

    kit::KitTextField* m_email;
    QPushButton* m_send;
    QLabel* m_sentTo;
    kit::KitTextField* m_code;
    kit::KitTextField* m_password;
    QPushButton* m_verify;
    QPushButton* m_resend;
    QPushButton* m_changeEmail;
    QWidget* m_errorHolder;
    QWidget* m_actionsHolder;
    QPointer<QWidget> m_actionsView;
    std::optional<bool> m_actionsBusy;
};
