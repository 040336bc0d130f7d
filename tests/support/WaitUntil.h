#pragma once

// Runs the event loop until a condition holds (timers, replies and detached tasks make progress
// meanwhile) or the limit passes; answers whether it holds.

#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <functional>

inline bool waitUntil(
    const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(5))
{
    if (condition())
        return true;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    poll.start(5);
    loop.exec();
    return condition();
}
