#pragma once

#include "kit/dialogs/KitBarrierDialog.h"
#include "station/StationRecords.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QFrame;
class QPushButton;
class StationServerError;
class StationSessionController;

namespace kit {
class KitTextField;
class ZelmorNotice;
} // namespace kit

// A staff member chooses their own six-digit PIN (typed twice); it is hashed here and saved with
// the signed-in account. Done runs once it is saved; cancel leaves.
class StationPinSetupScreen : public QWidget {
    Q_OBJECT

public:
    StationPinSetupScreen(
        std::function<void()> done, std::function<void()> cancel, QWidget* parent = nullptr);

    bool isBusy() const { return m_busy; }
    QCoro::Task<void> submitPinSetup();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refresh();

    std::function<void()> m_done;
    std::function<void()> m_cancel;
    bool m_busy = false;
    std::optional<QString> m_error;
    kit::KitTextField* m_pin;
    kit::KitTextField* m_again;
    QWidget* m_errorHolder;
    QPushButton* m_save;
    QPushButton* m_cancelButton;

public:
    ~StationPinSetupScreen() override;
};

// A helper without an account activates their place at the station: the code a shift manager gave
// them, then their own PIN. Closes with true once activated.
class HelperActivationDialog : public kit::KitBarrierDialog {
    Q_OBJECT

public:
    HelperActivationDialog(
        QWidget* context, std::shared_ptr<StationSessionController> station, StationPerson helper);
    ~HelperActivationDialog() override;

    int step() const { return m_step; }
    bool isBusy() const { return m_busy; }
    // Step 1: a well-formed code moves on; nothing is sent yet.
    void checkCode();
    QCoro::Task<void> submitHelperActivation();

protected:
    QRect surfaceGeometry() const override;
    // A tap beside the dialog does not close it.
    void mousePressEvent(QMouseEvent*) override { }

private:
    void refresh();

    std::shared_ptr<StationSessionController> m_station;
    StationPerson m_helper;
    int m_step = 1;
    bool m_busy = false;
    std::optional<QString> m_error;
    QFrame* m_card;
    QWidget* m_intro;
    kit::KitTextField* m_code;
    kit::KitTextField* m_pin;
    kit::KitTextField* m_again;
    QWidget* m_errorHolder;
    QPushButton* m_cancel;
    QPushButton* m_next;
    QPushButton* m_save;
};

QString helperActivationErrorText(const QObject* context, const StationServerError& error);

// Opens the helper activation modally; true when the helper was activated.
QCoro::Task<bool> openHelperActivation(
    QWidget* context, std::shared_ptr<StationSessionController> station, StationPerson helper);
