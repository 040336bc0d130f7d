#pragma once

// co_await nextEmission(object, &Class::signal): resumes once, on the event loop, after the next
// emission of a signal that may fire again and again (its arguments are not kept). Awaiting such a
// signal through qCoro is unsafe: its queued connection takes every emission made before the first
// is delivered, and the later ones call the waiter after it has ended (a use after free, or a
// false wake-up of the next wait in a loop). Here each wait takes one emission and a late call
// finds its waiter gone. A sender destroyed before it emits ends the wait too, from the event loop,
// so a step waiting on its own holder's signal goes on to find its QPointer guard empty.

#include <QCoreApplication>
#include <QObject>
#include <QPointer>

#include <coroutine>
#include <memory>
#include <utility>

template<typename Sender, typename Signal> class NextEmission {
public:
    NextEmission(Sender* sender, Signal signal)
        : m_sender(sender)
        , m_signal(signal)
    {
    }
    // Moved only before the wait starts (the compiler places the awaiter).
    NextEmission(NextEmission&&) noexcept = default;
    NextEmission& operator=(NextEmission&&) = delete;
    ~NextEmission()
    {
        if (m_waiting)
            *m_waiting = {};
        QObject::disconnect(m_connection);
        QObject::disconnect(m_gone);
    }

    bool await_ready() const noexcept { return m_sender.isNull(); }
    void await_suspend(std::coroutine_handle<> coroutine)
    {
        m_waiting = std::make_shared<std::coroutine_handle<>>(coroutine);
        const auto wake = [waiting = m_waiting] {
            if (const std::coroutine_handle<> resumed = std::exchange(*waiting, {}))
                resumed.resume();
        };
        m_connection = QObject::connect(static_cast<Sender*>(m_sender.data()), m_signal, m_sender.data(),
            wake, Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
        // Delivered through the application, which outlives the sender.
        m_gone = QObject::connect(
            m_sender.data(), &QObject::destroyed, QCoreApplication::instance(), wake, Qt::QueuedConnection);
    }
    void await_resume() const noexcept { }

private:
    QPointer<QObject> m_sender;
    Signal m_signal;
    std::shared_ptr<std::coroutine_handle<>> m_waiting;
    QMetaObject::Connection m_connection;
    QMetaObject::Connection m_gone;
};

template<typename Sender, typename Signal>
NextEmission<Sender, Signal> nextEmission(Sender* sender, Signal signal)
{
    return { sender, signal };
}
