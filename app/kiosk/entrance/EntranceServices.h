#pragma once

#include "core/rpc/CallWrappers.h"
#include "kiosk/QuarnPass.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QObject;
class QuarnPassController;
class QWidget;

// What the entrance steps reach beyond their flow: the pass and its controller, the kiosk call
// client and the page that reads a code with the camera.
struct EntranceServices {
    std::shared_ptr<QuarnPassController> pass;
    QuarnRpcClient kiosk;
    std::function<QCoro::Task<std::optional<QString>>(QWidget* context)> scanner;

    // The pass in use, if any.
    std::optional<QuarnPass> presentPass() const;

    // From the provider scope that holds at `context`.
    static EntranceServices of(const QObject* context);
};

// The callbacks a step gets from the flow.
struct EntranceStepActions {
    std::function<void()> back;
    std::function<void()> restartIdle;
    std::function<void(bool)> setBusy;
};
