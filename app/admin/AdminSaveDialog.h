#pragma once

#include "admin/SaveWait.h"
#include "kit/dialogs/KitAlertDialog.h"

#include <memory>

// An administration dialog that saves. While its save runs the user can always leave the wait,
// with Escape, the cancel button or a tap beside the dialog: the dialog stays with its input
// (SaveWait). Once it does not wait, the same ways close it. Closed by the program (reject(): a
// lock, the window going) it closes at once, and the save it leaves running is told through
// savedAfterClose.
class AdminSaveDialog : public kit::KitFittedAlertDialog {
    Q_OBJECT
public:
    using KitFittedAlertDialog::KitFittedAlertDialog;

    bool isBusy() const { return m_wait->busy(); }
    const std::shared_ptr<SaveWait>& saveWait() const { return m_wait; }

protected:
    // The cancel button's action.
    void cancelOrEndWait();
    // For a save about to start: true when the dialog's create is still unanswered, whose wait it
    // then takes up again instead of sending the record a second time.
    bool waitForPendingCreate();
    // The busy state changed (a save began, its wait ended, its answer came): the actions follow.
    virtual void busyChanged() = 0;

    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

    std::shared_ptr<SaveWait> m_wait = std::make_shared<SaveWait>();

private:
    bool endWait();
};
