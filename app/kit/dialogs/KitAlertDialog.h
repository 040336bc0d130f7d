#pragma once

#include "kit/dialogs/KitBarrierDialog.h"

class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;

namespace kit {

// A modal alert over the barrier of its window: a title, a message and a row of actions at its
// end. Escape or a tap beside it closes it with no choice (rejected).
class KitAlertDialog : public KitBarrierDialog {
    Q_OBJECT
public:
    // Opens over `context`, in its window and under its theme.
    KitAlertDialog(QWidget* context, const QString& title, const QString& message, int messageMaxWidth = 0);

    // Adds a control under the message, above the actions.
    void addContent(QWidget* content);
    // Adds an action at the end of the row that closes the dialog with `result`.
    QPushButton* addAction(const QString& label, int result, const QString& kind = {});
    QHBoxLayout* actionRow() const { return m_actions; }
    QLabel* titleLabel() const { return m_title; }
    QLabel* messageLabel() const { return m_message; }

protected:
    QRect surfaceGeometry() const override;

private:
    QFrame* m_card;
    QLabel* m_title;
    QLabel* m_message;
    QHBoxLayout* m_actions;
};

// An alert dialog that is never narrower or shorter than its content needs, while the window has
// room for it: for dialogs with fields and content that changes while they are open.
class KitFittedAlertDialog : public KitAlertDialog {
    Q_OBJECT
public:
    using KitAlertDialog::KitAlertDialog;

protected:
    QRect surfaceGeometry() const override;
};

// Result codes the confirm dialogs close with; a dismissal is QDialog::Rejected (0).
inline constexpr int kDialogConfirmed = 2;
inline constexpr int kDialogCancelled = 3;

} // namespace kit
