#pragma once

#include "core/errors/AppError.h"
#include "core/rpc/StationErrorKind.h"

#include <QDateTime>

#include <optional>

// The one failure of every station server call.
class StationServerError : public AppError {
public:
    explicit StationServerError(StationErrorKind kind, std::optional<int> attemptsLeft = std::nullopt,
        std::optional<QDateTime> until = std::nullopt)
        : m_kind(kind)
        , m_attemptsLeft(attemptsLeft)
        , m_until(std::move(until))
    {
    }
    QString typeName() const override { return QStringLiteral("StationServerError"); }
    QString text() const override
    {
        QString t = QStringLiteral("StationServerError(") + stationErrorKindName(m_kind);
        if (m_attemptsLeft)
            t += QStringLiteral(", attempts_left: %1").arg(*m_attemptsLeft);
        if (m_until)
            t += QStringLiteral(", until: ") + m_until->toString(Qt::ISODate);
        return t + u')';
    }
    StationErrorKind kind() const { return m_kind; }
    // The server's attempts_left (for PIN entry).
    const std::optional<int>& attemptsLeft() const { return m_attemptsLeft; }
    // The end of a PIN lock or similar block, in local time.
    const std::optional<QDateTime>& until() const { return m_until; }

private:
    StationErrorKind m_kind;
    std::optional<int> m_attemptsLeft;
    std::optional<QDateTime> m_until;
};
