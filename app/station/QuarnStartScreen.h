#pragma once

#include "kiosk/QuarnPass.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QToolButton;
class QuarnPassController;
class StationSessionController;

namespace kit {
class KitTextField;
}

// Where the start screen's two ways out lead; the root chooser fills them in.
struct QuarnStartActions {
    // To the account sign-in.
    std::function<void()> showAccountSignIn;
    // Back to the station's own screens (only offered while the computer is a station).
    std::function<void()> backToStation;
};

// The screen of a device with nobody signed in and no kiosk pass: one code, typed or scanned. A
// station code's payload opens the station registration; anything else is redeemed as a kiosk
// pass code. It tells why the last pass ended and how many entries still wait to be sent.
class QuarnStartScreen : public QWidget {
    Q_OBJECT

public:
    // Reads the pass, the station session and the modes from the scope above `parent`.
    QuarnStartScreen(QuarnStartActions actions, QWidget* parent);
    ~QuarnStartScreen() override;

    bool isBusy() const { return m_busy; }
    // The notice shown now, if any.
    std::optional<PassEndNotice> notice() const;
    QCoro::Task<void> submitStartCode(QString text);
    QCoro::Task<void> scan();

protected:
    // The unsent count is read again each time the screen is shown.
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void submitField();

    QuarnStartActions m_actions;
    std::shared_ptr<QuarnPassController> m_pass;
    std::shared_ptr<StationSessionController> m_station;
    bool m_stationMode = false;
    bool m_busy = false;
    int m_unsent = 0;
    // A failure of the last code that the pass state does not tell; cleared by the next change.
    std::optional<PassEndNotice> m_failure;
    QWidget* m_noticeHolder;
    QWidget* m_pendingHolder;
    QPushButton* m_scan = nullptr;
    kit::KitTextField* m_code;
    QToolButton* m_confirm;
    QPushButton* m_account;
    QPushButton* m_stationCode = nullptr;
    QPushButton* m_backToStation = nullptr;
};
