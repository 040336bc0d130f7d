#pragma once

#include "core/errors/AppError.h"

#include <chrono>

// The wait for a server call was abandoned after its time-out; a network failure.
class CallTimeoutError : public AppError {
public:
    explicit CallTimeoutError(std::chrono::milliseconds limit)
        : m_limit(limit)
    {
    }
    QString typeName() const override { return QStringLiteral("CallTimeoutError"); }
    QString text() const override
    {
        return QStringLiteral("CallTimeoutError(no reply within %1 ms)").arg(qint64(m_limit.count()));
    }
    std::chrono::milliseconds limit() const { return m_limit; }

private:
    std::chrono::milliseconds m_limit;
};
