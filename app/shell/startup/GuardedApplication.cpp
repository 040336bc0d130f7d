/*
 * Stops a throw from an event handler at the event loop. notify hands each event to Qt and passes
 * whatever is thrown to failed, which reports it, logs it and calls the hook, then queues a snack
 * bar if the receiver is a widget. Each failure is reported, while the notices are spaced by one
 * timer shared by all windows.
 */
#include "shell/startup/GuardedApplication.h"

#include "core/errors/AppError.h"
#include "core/errors/ErrorReporter.h"
#include "core/scope/MissingScopeError.h"
#include "kit/dialogs/KitSnackBar.h"
#include "l10n/CatalogueLookup.h"
#include "l10n/LocalizationScope.h"
#include "shell/startup/ProgramLanguage.h"

#include <QEvent>
#include <QMetaEnum>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>

using namespace Qt::StringLiterals;

namespace {

// Built on first use, so the hook can be set before an application object exists. It is empty
// until set.
GuardedApplication::FailureHook& failureHook()
{
    static GuardedApplication::FailureHook hook;
    return hook;
}

QString eventName(const QEvent* event)
{
    // A type the enum has no name for gives its number, so a custom event 1001 is tagged
    // "event_loop.1001".
    const char* name = QMetaEnum::fromType<QEvent::Type>().valueToKey(event->type());
    return name ? QString::fromLatin1(name) : QString::number(int(event->type()));
}

// The text of the application catalogue that holds at the widget, else that of the program's language.
QString failedActionText(const QWidget* widget)
{
    if (const LocalizationScope* scope = LocalizationScope::find(widget); scope && scope->app())
        return scope->app()->somethingWentWrongTryAgain();
    // Loading the catalogue can throw too, and the notice still needs a text.
    try {
        return AppTextsLoader().load(programLocale()).result()->somethingWentWrongTryAgain();
    } catch (...) {
        return u"Something went wrong. Try again."_s;
    }
}

constexpr auto kNoticeGap = std::chrono::seconds(3);

} // namespace

GuardedApplication::GuardedApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

void GuardedApplication::setFailureHook(FailureHook hook)
{
    failureHook() = std::move(hook);
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        failed(receiver, event, std::current_exception());
        return true;
    }
}

void GuardedApplication::failed(QObject* receiver, const QEvent* event, std::exception_ptr error)
{
    const QString tag = u"event_loop."_s + eventName(event);
    const QString where = describeObjectPath(receiver);
    QString line = tag + u" at "_s + where;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        line += u": "_s + errorTypeName(e) + u": "_s + errorText(e);
    } catch (...) {
        line += u": a throw that is not an exception"_s;
    }
    reportError(tag, error, where);
    qWarning().noquote() << "caught at the event loop:" << line;
    if (const FailureHook& hook = failureHook())
        hook(line);

    // The user sees that the action did not work; after the event is done, and not once per
    // repaint of a view that keeps failing.
    auto* widget = qobject_cast<QWidget*>(receiver);
    // A failure at 0 s shows a notice, one at 1 s shows none and one at 3.5 s shows the next,
    // since a skipped notice does not restart the timer.
    if (!widget
        || (m_lastNotice.isValid() && m_lastNotice.elapsed() < std::chrono::milliseconds(kNoticeGap).count()))
        return;
    m_lastNotice.start();
    // The window may be gone by the time the queued call runs.
    QPointer<QWidget> window = widget->window();
    QTimer::singleShot(0, this, [window] {
        if (!window)
            return;
        // A throw from here would come back through notify as a new failure.
        try {
            kit::showSnackBar(
                window, failedActionText(window), std::chrono::seconds(8), u"quarn-action-failed"_s);
        } catch (...) {
        }
    });
}
