#pragma once

#include <coroutine>

// An awaitable that suspends the coroutine and leaves its handle in `slot`, so a test decides when
// (or whether) the step goes on.
struct HeldAwait {
    std::coroutine_handle<>& slot;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) { slot = handle; }
    void await_resume() const noexcept { }
};
