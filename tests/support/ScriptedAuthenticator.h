#pragma once

// A platform authenticator in memory: whether it can authenticate, and how the next verify ends.

#include "account/lock/FingerprintService.h"

#include <QCoroTimer>

#include <chrono>

class ScriptedAuthenticator : public FingerprintAuthenticator {
public:
    QCoro::Task<bool> canAuthenticate() override
    {
        ++queries;
        co_await QCoro::sleepFor(delay);
        ++answers;
        if (!available)
            throw FingerprintPlatformError(QStringLiteral("NotAvailable"));
        co_return true;
    }
    QCoro::Task<bool> authenticate(QString reason) override
    {
        ++verifies;
        lastReason = reason;
        co_await QCoro::sleepFor(delay);
        co_return match;
    }

    bool available = true;
    bool match = true;
    std::chrono::milliseconds delay { 1 };
    int queries = 0;
    int answers = 0;
    int verifies = 0;
    QString lastReason;
};
