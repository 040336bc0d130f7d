#pragma once

#include "kit/dialogs/KitAlertDialog.h"
#include "station/StationRegistration.h"

#include <QCoroTask>

#include <memory>
#include <optional>

class QPushButton;
class StationServerError;

namespace kit {
class KitTextField;
}

// Makes this computer a station: the station's name, and in the signed-out form the code a manager
// showed. Stays open with the refusal's text and what was typed; closes with 1 once registered.
class StationRegisterDialog : public kit::KitFittedAlertDialog {
    Q_OBJECT

public:
    // Without code mode the dialog asks for the name only (the action makes the code itself).
    StationRegisterDialog(
        QWidget* context, std::optional<QString> prefilledCode, bool codeMode, StationRegisterAction action);
    ~StationRegisterDialog() override;

    bool isBusy() const { return m_busy; }
    QCoro::Task<void> submit();

protected:
    // A tap beside the dialog does not close it.
    void mousePressEvent(QMouseEvent*) override { }

private:
    void refresh();

    StationRegisterAction m_action;
    bool m_busy = false;
    std::optional<QString> m_error;
    kit::KitTextField* m_code = nullptr;
    kit::KitTextField* m_label = nullptr;
    QWidget* m_errorHolder = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_go = nullptr;
};

// The dialog's text of a refused registration.
QString stationRegisterErrorText(const QObject* context, const StationServerError& error);

// The signed-out form over `context`, the code field filled with `prefilledCode`; true once this
// computer is a station. The station session of the scope claims the code.
QCoro::Task<bool> openStationRegisterDialog(
    QWidget* context, std::optional<QString> prefilledCode = std::nullopt);
// The staff form for a venue of the signed-in member: a code is made for it, claimed, and the
// member signed out.
QCoro::Task<bool> openStaffStationRegisterDialog(QWidget* context, QString orgId, QString venueId);

// The two forms for callers that do not wait for the dialog: it runs on its own, its failures
// reported.
void showStationRegisterDialog(QWidget* context, std::optional<QString> prefilledCode = std::nullopt);
void showStaffStationRegisterDialog(QWidget* context, QString orgId, QString venueId);
