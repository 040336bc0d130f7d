#pragma once

#include "station/StationRecords.h"

#include <QCoroTask>

#include <functional>

class QWidget;

// What the station screens ask of the screens around them: the root chooser's requests and the
// views of other parts. Each may be missing; an action without it is offered disabled.
struct StationHomeActions {
    // Show the account sign-in (with its cancel) although a station exists.
    std::function<void()> requestAccountSignIn;
    // After the account sign-in, show the staff PIN set-up.
    std::function<void()> requestPinSetup;
    // Show the signed-out start screens (entering with a code) although a station exists.
    std::function<void()> requestStartScreen;
    // The helper's two-step activation for a helper without a PIN; true when it went through.
    std::function<QCoro::Task<bool>(QWidget* context, StationPerson helper)> openHelperActivation;
    // The cash desk of the station for the person (or helper) on shift.
    std::function<QWidget*(const StationInfo& station, const QString& subjectId, QWidget* parent)>
        cashierView;
};
