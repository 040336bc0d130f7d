#pragma once

#include "kit/theme/ThemeData.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class QWidget;

namespace kit {

// The venue screens' confirmation: true only when the confirm action was chosen.
QCoro::Task<bool> showLodanConfirm(QWidget* context, QString cancelLabel, QString confirmLabel,
    QString message, QString title, bool destructive = false);

// The button style of destructive actions on the venue screens.
ButtonStyle lodanDangerButtonStyle(const QWidget* context);
// A push button's own style sheet for a button style.
QString buttonStyleSheet(const ButtonStyle& style);

// The kiosk and station confirmation: true from its confirm action, none from cancel or dismissal.
QCoro::Task<std::optional<bool>> showQuarnConfirm(QString cancelLabel, QString confirmLabel, QWidget* context,
    QString message, QString title, bool destructive = false);

// The confirmation of the user's and the station's own actions; its cancel action holds the
// focus, so Enter cancels. True only from the confirm action.
QCoro::Task<bool> showNavConfirm(QWidget* context, QString confirmLabel, QString message, QString title);

} // namespace kit
