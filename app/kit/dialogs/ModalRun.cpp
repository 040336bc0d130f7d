#include "kit/dialogs/ModalRun.h"

#include "kit/theme/ThemeContext.h"

#include <QApplication>
#include <QCoro/QCoroSignal>
#include <QDialog>
#include <QPointer>

namespace kit {

QCoro::Task<int> runModalDialog(QDialog* dialog)
{
    QPointer<QWidget> previous = QApplication::focusWidget();
    QPointer<QDialog> guard(dialog);
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->open();
    const int result = co_await qCoro(dialog, &QDialog::finished);
    if (guard)
        guard->deleteLater();
    if (previous && previous->isVisible()) {
        previous->window()->activateWindow();
        previous->setFocus(Qt::OtherFocusReason);
    }
    co_return result;
}

void removeKeyboardFocus(QWidget* context)
{
    QWidget* focused = context ? context->window()->focusWidget() : QApplication::focusWidget();
    if (focused)
        focused->clearFocus();
}

QWidget* dialogParentFor(QWidget* context)
{
    return context ? context->window() : nullptr;
}

void applyContextTheme(QWidget* dialog, const QWidget* context)
{
    if (const ThemePtr theme = themeOf(context))
        setWidgetTheme(dialog, theme);
}

} // namespace kit
