/*
 * Assembles the home from views that a factory supplies and runs two actions given by the caller,
 * a periodic refresh and a guarded leave. The factory is called inside the constructor, after the
 * actions are stored, so a view can already ask for exitAction() there. leave() brackets its work
 * with busyChanged(true) and busyChanged(false), which lets a listener disable its exit button
 * meanwhile.
 */
#include "shell/rootapp/QuarnPassHome.h"

#include "core/async/DetachedTask.h"
#include "core/errors/ErrorReporter.h"
#include "shell/startup/AppWindow.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QuarnPassHome::QuarnPassHome(PassKind kind, Action refreshPass, Action leavePass, ViewFactory views,
    std::optional<std::chrono::milliseconds> refreshInterval, QWidget* parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_refreshPass(std::move(refreshPass))
    , m_leavePass(std::move(leavePass))
{
    setObjectName(u"QuarnPassHome"_s);
    setWindowTitle(u"QuarnPassHome"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // A view the kiosk side does not give is left out.
    const auto add = [&](const QString& name, int stretch) {
        if (QWidget* view = views ? views(name, this) : nullptr)
            layout->addWidget(view, stretch);
    };
    if (kind == PassKind::entrance) {
        add(u"QuarnEntranceView"_s, 0);
    } else {
        add(u"QuarnPassBar"_s, 0);
        add(u"QuarnAxisView"_s, 1);
    }
    if (refreshInterval && m_refreshPass) {
        m_timer = new QTimer(this);
        m_timer->setInterval(*refreshInterval);
        connect(m_timer, &QTimer::timeout, this, [this] { m_refreshPass(); });
        m_timer->start();
    }
}

void QuarnPassHome::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The lock is asked for on show, when the home sits in its real window; a window of another
    // type is left alone.
    if (auto* window = qobject_cast<AppWindow*>(this->window()))
        window->lockClosingWhileShown(this);
}

std::function<void()> QuarnPassHome::exitAction()
{
    if (m_busy || !m_leavePass)
        return {};
    return [this] { runDetached(leave(), u"quarn_pass_home.leave"_s); };
}

QCoro::Task<void> QuarnPassHome::leave()
{
    // Set before the signal and the first suspension, so exitAction() is already empty when a
    // listener of busyChanged asks for it.
    m_busy = true;
    Q_EMIT busyChanged(true);
    QPointer<QuarnPassHome> self(this);
    // The copy keeps the callable and its captures alive while its coroutine is suspended, even if
    // the home is deleted.
    const Action leavePass = m_leavePass;
    try {
        co_await leavePass();
    } catch (...) {
        // A failed leave is reported and then ends the busy state just as a successful one does.
        reportError(u"quarn_pass_home.leave"_s, std::current_exception());
    }
    if (!self)
        co_return;
    m_busy = false;
    Q_EMIT busyChanged(false);
}
