#pragma once

#include <chrono>

// Writes of the local stores that have started and not yet finished. Quitting waits for them, so
// that a signal to end the program never cuts a key-store write in half.
class PendingWrite {
public:
    PendingWrite();
    ~PendingWrite();
    PendingWrite(const PendingWrite&) = delete;
    PendingWrite& operator=(const PendingWrite&) = delete;

    static int count();
    // Runs the event loop until no write is pending or the limit passes; whether none is pending.
    static bool waitUntilNone(std::chrono::milliseconds limit);
};
