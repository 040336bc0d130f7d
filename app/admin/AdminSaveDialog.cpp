/*
 * Escape, a press beside the surface and the cancel action each try endWait() first and go on to
 * close the dialog, or to the base class, when no wait was ended. Each change of the wait made
 * here is followed by busyChanged(), so the subclass's actions keep up with it.
 */
#include "admin/AdminSaveDialog.h"

#include "kit/dialogs/CloseDialog.h"

#include <QKeyEvent>
#include <QMouseEvent>

void AdminSaveDialog::cancelOrEndWait()
{
    if (!endWait())
        kit::closeDialog(surface());
}

bool AdminSaveDialog::waitForPendingCreate()
{
    if (!m_wait->rejoin())
        return false;
    busyChanged();
    return true;
}

bool AdminSaveDialog::endWait()
{
    if (!m_wait->endWait())
        return false;
    busyChanged();
    return true;
}

void AdminSaveDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Cancel) && endWait()) {
        event->accept();
        return;
    }
    KitFittedAlertDialog::keyPressEvent(event);
}

void AdminSaveDialog::mousePressEvent(QMouseEvent* event)
{
    // A press on the surface itself skips endWait(), so working in the form does not end the wait.
    if (surface() && !surface()->geometry().contains(event->position().toPoint()) && endWait()) {
        event->accept();
        return;
    }
    KitFittedAlertDialog::mousePressEvent(event);
}
