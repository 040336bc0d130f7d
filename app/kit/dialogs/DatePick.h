#pragma once

#include <QCoro/QCoroTask>
#include <QDateTime>

#include <functional>
#include <optional>

class QDialog;
class QWidget;

namespace kit {

// Wraps the date dialog before it shows (a theme of its own, for example).
using DatePickerDialogBuilder = std::function<void(QWidget* context, QDialog* dialog)>;

// The date dialog: first, initial and last cut to their day; completes with the picked day at
// 00:00 local time, or none when the dialog was closed without a pick.
QCoro::Task<std::optional<QDateTime>> pickDate(QWidget* context, QDateTime first, QDateTime initial,
    QDateTime last, DatePickerDialogBuilder dialogBuilder = {});

// Puts the child under a copy of the context's theme whose main colour is the kiosk accent, with
// onAccent on it, and the kiosk surface as its surface.
void wrapDatePickerTheme(QWidget* context, QWidget* child);

// The kiosk's date pick (the visitor's birth date): removes the keyboard focus, then the date
// dialog in the kiosk's colours.
QCoro::Task<std::optional<QDateTime>> pickKioskDate(
    QWidget* context, QDateTime first, QDateTime initial, QDateTime last);

} // namespace kit
