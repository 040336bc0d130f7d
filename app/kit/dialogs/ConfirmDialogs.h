#pragma once

#include "kit/theme/ThemeData.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <optional>

class QPushButton;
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

// The kiosk's confirm row: the confirm action (key quarn_confirm_ok) as a text button in the danger
// red, then the filled cancel action (key quarn_confirm_cancel), aligned to the end, 8 apart and
// 44 high.
QWidget* buildQuarnConfirmButtons(
    QWidget* context, QString confirmLabel, std::function<void()> onConfirm, std::function<void()> onCancel);
// Gives a confirm and a cancel button the look of that row.
void styleQuarnConfirmButtons(QPushButton* confirm, QPushButton* cancel, const QWidget* context);

} // namespace kit
