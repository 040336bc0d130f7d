#pragma once

#include <QCoro/QCoroTask>

class QDialog;
class QWidget;

namespace kit {

// Shows the dialog modally and completes with its result code once it closes; the dialog is
// deleted afterwards and the focus goes back to the widget that had it, if it still exists.
QCoro::Task<int> runModalDialog(QDialog* dialog);

// Takes the keyboard focus away from the window of `context` (so a text field gives up its
// on-screen keyboard) before a kiosk dialog or sheet opens.
void removeKeyboardFocus(QWidget* context);

// Closes every page, dialog, sheet and menu shown over the window `home` (dialogs as dismissed).
void closeWindowsAbove(QWidget* home);

// The window a dialog over `context` belongs to; null without a context.
QWidget* dialogParentFor(QWidget* context);

// Gives a dialog the theme that holds at `context`: a window does not inherit palette and font
// from the widget it opens over.
void applyContextTheme(QWidget* dialog, const QWidget* context);

} // namespace kit
