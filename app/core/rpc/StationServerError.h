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
        if (m_notSecure)
            t += QStringLiteral(", not secure");
        return t + u')';
    }
    // The same failure over a connection that failed its certificate check: it keeps its kind (the
    // station treats it as it treats that kind) and screens say the connection is not secure.
    static StationServerError overInsecureConnection(StationErrorKind kind)
    {
        StationServerError error(kind);
        error.m_notSecure = true;
        return error;
    }

    StationErrorKind kind() const { return m_kind; }
    bool notSecure() const { return m_notSecure; }
    // The server's attempts_left (for PIN entry).
    const std::optional<int>& attemptsLeft() const { return m_attemptsLeft; }
    // The end of a PIN lock or similar block, in local time.
    const std::optional<QDateTime>& until() const { return m_until; }

private:
    StationErrorKind m_kind;
    std::optional<int> m_attemptsLeft;
    std::optional<QDateTime> m_until;
    bool m_notSecure = false;
};
