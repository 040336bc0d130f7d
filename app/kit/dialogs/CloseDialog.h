#pragma once

class QWidget;

namespace kit {

// Closes the dialog that holds `insideDialog` without a result, as a dismissal does: a caller
// awaiting it reads "cancelled". Does nothing outside a dialog.
void closeDialog(QWidget* insideDialog);

} // namespace kit
