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
class QrCodeView;
} // namespace kit

// The second factor: the code of the authenticator app confirms a verified factor, or a new one is
// set up first (QR code and secret). Success upgrades the session; the screen itself never moves on.
class AccountMfaScreen : public QWidget {
    Q_OBJECT

public:
    AccountMfaScreen(std::shared_ptr<AuthService> service, std::function<void()> signOutAction,
        QString keyPrefix, QString introText, QWidget* parent = nullptr);
    ~AccountMfaScreen() override;

    bool isBusy() const { return m_busy; }
    bool isEnrolling() const { return m_enrolling; }
    const std::optional<QString>& factorId() const { return m_factorId; }
    const std::optional<QString>& qrAddress() const { return m_qrAddress; }
    const std::optional<QString>& error() const { return m_error; }
    int failedAttempts() const { return m_failedAttempts; }

    // Finds the verified factor, else enrols a new one (which removes the unfinished ones). Runs
    // once after the first frame and again from "start over".
    QCoro::Task<void> prepareMfa();
    // The confirm button and Enter in the code field.
    QCoro::Task<void> confirm();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString key(const char* suffix) const;
    void refresh();

    std::shared_ptr<AuthService> m_service;
    std::function<void()> m_signOut;
    QString m_prefix;
    QString m_intro;
    std::optional<QString> m_factorId;
    std::optional<QString> m_qrAddress;
    std::optional<QString> m_secret;
    bool m_enrolling = false;
    bool m_busy = true;
    std::optional<QString> m_error;
    int m_failedAttempts = 0;
    bool m_prepared = false;

    QLabel* m_title;
    QLabel* m_request;
    QWidget* m_setup;
    QLabel* m_introLabel;
    QWidget* m_qrHolder;
    QPointer<kit::QrCodeView> m_qr;
    QLabel* m_secretLabel;
    QLabel* m_secretText;
    kit::KitTextField* m_code;
    QPushButton* m_confirm;
    QWidget* m_errorHolder;
    QPushButton* m_restart;
    QPushButton* m_logout;
};
