/*
 * Turns SIGTERM and SIGINT into an ordinary call of the quit callback on Unix. The handler writes
 * one byte into a socket pair, and a notifier in the event loop reads it and calls the callback
 * there, where any code may run. Elsewhere the callback is just stored.
 */
#include "shell/startup/QuitSignals.h"

#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A signal handler gets no object, so the pair is global and serves one QuitOnSignals at a time.
int g_pipe[2] = { -1, -1 };
struct sigaction g_previousTerm { };
struct sigaction g_previousInt { };

void onSignal(int)
{
    const char byte = 1;
    // Only async-signal-safe calls here; a full pipe already holds a quit request.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[0], &byte, 1);
}

} // namespace

QuitOnSignals::QuitOnSignals(std::function<void()> quit, QObject* parent)
    : QObject(parent)
    , m_quit(std::move(quit))
{
    // Without the pair no handler is installed, and both signals keep their earlier effect.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) != 0)
        return;
    m_notifier = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        // Takes one byte per activation; a byte left over makes the notifier fire again.
        [[maybe_unused]] const ssize_t read = ::read(g_pipe[1], &byte, 1);
        if (m_quit)
            m_quit();
    });
    struct sigaction action { };
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, &g_previousTerm);
    sigaction(SIGINT, &action, &g_previousInt);
}

QuitOnSignals::~QuitOnSignals()
{
    if (!m_notifier)
        return;
    // The earlier handlers return before the sockets close, so onSignal no longer runs for a new
    // signal once its descriptor is gone.
    sigaction(SIGTERM, &g_previousTerm, nullptr);
    sigaction(SIGINT, &g_previousInt, nullptr);
    delete m_notifier;
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}
#else
// Elsewhere the window system's own end-of-session messages close the window.
QuitOnSignals::QuitOnSignals(std::function<void()> quit, QObject* parent)
    : QObject(parent)
    , m_quit(std::move(quit))
{
}

QuitOnSignals::~QuitOnSignals() = default;
#endif
