#pragma once

// A platform authenticator in memory: whether it can authenticate, and how the next verify ends.
// A verify takes `delay` unless it is cancelled first.

#include "account/lock/FingerprintService.h"

#include <QCoroSignal>
#include <QCoroTimer>
#include <QObject>

#include <chrono>

class ScriptedAuthenticator : public QObject, public FingerprintAuthenticator {
    Q_OBJECT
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
        m_verifying = true;
        const auto ended = co_await qCoro(this, &ScriptedAuthenticator::cancelled, delay);
        m_verifying = false;
        co_return ended ? false : match;
    }
    void cancel() override
    {
        if (m_verifying)
            Q_EMIT cancelled();
    }

    bool available = true;
    bool match = true;
    std::chrono::milliseconds delay { 1 };
    int queries = 0;
    int answers = 0;
    int verifies = 0;
    QString lastReason;

Q_SIGNALS:
    void cancelled();

private:
    bool m_verifying = false;
};
