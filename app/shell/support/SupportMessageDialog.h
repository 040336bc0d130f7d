#pragma once

#include "kit/dialogs/KitBarrierDialog.h"
#include "shell/support/SupportMessage.h"

#include <QCoroTask>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;

namespace kit {
class LodanChoiceChipsBase;
}

// The contact dialog: what the message is about, the message, and the way it went. A failure keeps
// the text for another try and names the support address to write to instead.
class SupportMessageDialog : public kit::KitBarrierDialog {
    Q_OBJECT

public:
    static constexpr int maxWidth = 440;
    static constexpr int maxMessageLength = 2000;
    static constexpr int minMessageLength = 10;

    struct Sender {
        std::function<QCoro::Task<std::optional<QString>>()> appVersion;
        std::function<QCoro::Task<void>(SupportMessage)> send;
        // The signed-in user's address, named in the notes.
        std::optional<QString> email;
        QString platform;
    };

    SupportMessageDialog(
        QWidget* context, std::optional<QString> orgId, std::optional<QString> venueId, Sender sender);
    ~SupportMessageDialog() override;

    SupportMessageKind kind() const { return m_kind; }
    bool isSending() const { return m_sending; }
    bool isSent() const { return m_sent; }
    const std::optional<SupportSendFailureKind>& failure() const { return m_failure; }

    // The send action; does nothing while a send runs or while the message is too short.
    QCoro::Task<void> submit();

protected:
    QRect surfaceGeometry() const override;

private:
    void refresh();
    QString trimmedMessage() const;

    std::optional<QString> m_orgId;
    std::optional<QString> m_venueId;
    Sender m_sender;
    SupportMessageKind m_kind = SupportMessageKind::bug;
    bool m_sending = false;
    bool m_sent = false;
    std::optional<SupportSendFailureKind> m_failure;

    QFrame* m_card;
    QScrollArea* m_scroll;
    QWidget* m_form;
    kit::LodanChoiceChipsBase* m_kinds;
    QPlainTextEdit* m_message;
    QLabel* m_shortHint;
    QLabel* m_note;
    QLabel* m_error;
    QPushButton* m_cancel;
    QPushButton* m_send;
    QLabel* m_sentNote;
    QPushButton* m_close;
};

// Opens the contact dialog over the context for the organisation and venue (either may be none),
// sending through the app's backend client.
void openSupportMessageDialog(QWidget* context, std::optional<QString> orgId, std::optional<QString> venueId);
