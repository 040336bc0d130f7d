#include "kit/dialogs/ModalRun.h"

#include "kit/theme/ThemeContext.h"

#include <QApplication>
#include <QCoro/QCoroSignal>
#include <QDialog>
#include <QMenu>
#include <QPointer>

#include <memory>

namespace kit {

namespace {

// Tells how a dialog ended: its result when it finished, rejected when it was destroyed first
// (its parent window closed under it), so the step that awaits it always goes on.
class DialogEnd : public QObject {
    Q_OBJECT
public:
    explicit DialogEnd(QDialog* dialog)
    {
        connect(dialog, &QDialog::finished, this, &DialogEnd::ended);
        connect(dialog, &QObject::destroyed, this, [this] {
            // Not from inside the dialog's destructor: the awaiting step goes on from the event loop.
            QMetaObject::invokeMethod(
                this, [this] { Q_EMIT ended(QDialog::Rejected); }, Qt::QueuedConnection);
        });
    }

Q_SIGNALS:
    void ended(int result);
};

} // namespace

QCoro::Task<int> runModalDialog(QDialog* dialog)
{
    QPointer<QWidget> previous = QApplication::focusWidget();
    QPointer<QDialog> guard(dialog);
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->setWindowModality(Qt::ApplicationModal);
    const auto end = std::make_unique<DialogEnd>(dialog);
    dialog->open();
    const int result = co_await qCoro(end.get(), &DialogEnd::ended);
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

void closeWindowsAbove(QWidget* home)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget == home || !widget->isVisible())
            continue;
        if (auto* dialog = qobject_cast<QDialog*>(widget))
            dialog->reject();
        else if (auto* menu = qobject_cast<QMenu*>(widget))
            menu->close();
        else if (widget->windowType() == Qt::Dialog || widget->windowType() == Qt::Sheet)
            widget->close();
    }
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

#include "ModalRun.moc"
