/*
 * Climbs the parent chain from the given widget, itself included, and rejects the nearest QDialog
 * it meets.
 */
#include "kit/dialogs/CloseDialog.h"

#include <QDialog>

namespace kit {

void closeDialog(QWidget* insideDialog)
{
    for (QWidget* widget = insideDialog; widget; widget = widget->parentWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(widget)) {
            dialog->reject();
            return;
        }
    }
}

} // namespace kit
