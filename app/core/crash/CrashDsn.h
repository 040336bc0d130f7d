#pragma once

#include "core/errors/AppError.h"

#include <QString>
#include <QUrl>

// A malformed DSN; the text names the DSN without any secret part.
class CrashDsnError : public AppError {
public:
    explicit CrashDsnError(QString message)
        : m_message(std::move(message))
    {
    }
    QString typeName() const override { return QStringLiteral("CrashDsnError"); }
    QString text() const override { return m_message; }

private:
    QString m_message;
};

// The project address of the crash-report service: scheme://publicKey@host[:port][/prefix]/projectId.
struct CrashDsn {
    QString publicKey;
    QString projectId;
    QUrl envelopeUrl;
    // The DSN without a secret part, as envelopes name it.
    QString publicDsn;

    // Throws CrashDsnError. A secret part after ":" in the user information is ignored, never sent.
    static CrashDsn parse(const QString& dsn);

    // The value of the X-Sentry-Auth header of an ingestion request.
    QByteArray authHeader(const QString& clientName) const;
};
