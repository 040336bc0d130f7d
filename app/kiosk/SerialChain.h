#pragma once

#include <coroutine>
#include <deque>

// Runs asynchronous steps one after the other in the order they asked for their turn, each after the
// one before it has ended, whether that one succeeded or failed. UI thread only.
//
//   co_await chain.turn();
//   SerialChain::Hold hold(chain); // the next step starts when this goes out of scope
class SerialChain {
public:
    struct Turn {
        SerialChain& chain;
        bool await_ready() const noexcept { return !chain.m_busy; }
        void await_suspend(std::coroutine_handle<> waiter) { chain.m_waiters.push_back(waiter); }
        void await_resume() const noexcept { chain.m_busy = true; }
    };
    class Hold {
    public:
        explicit Hold(SerialChain& chain)
            : m_chain(chain)
        {
        }
        ~Hold() { m_chain.release(); }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        SerialChain& m_chain;
    };

    SerialChain() = default;
    SerialChain(const SerialChain&) = delete;
    SerialChain& operator=(const SerialChain&) = delete;

    Turn turn() { return Turn { *this }; }
    bool busy() const { return m_busy; }

private:
    void release()
    {
        m_busy = false;
        if (m_waiters.empty())
            return;
        const std::coroutine_handle<> next = m_waiters.front();
        m_waiters.pop_front();
        // The next step marks the chain busy as it resumes.
        next.resume();
    }

    bool m_busy = false;
    std::deque<std::coroutine_handle<>> m_waiters;
};
