/*
 * Makes event identifiers and packs an event into the envelope text that is sent or stored.
 */
#include "core/crash/CrashEnvelope.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QUuid>

using namespace Qt::StringLiterals;

QString newCrashEventId()
{
    // The Id128 form has no braces or hyphens.
    return QUuid::createUuid().toString(QUuid::Id128);
}

QByteArray crashEnvelope(const QJsonObject& event, const QString& dsn)
{
    // The identifier is copied from the event, so header and event agree.
    const QJsonObject header {
        { "event_id"_L1, event.value("event_id"_L1) },
        { "dsn"_L1, dsn },
        { "sent_at"_L1, QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs) },
    };
    // Serialised once, so the length in bytes describes exactly the payload sent. Compact form
    // keeps each document on one line.
    const QByteArray payload = QJsonDocument(event).toJson(QJsonDocument::Compact);
    const QJsonObject item {
        { "type"_L1, "event"_L1 },
        { "content_type"_L1, "application/json"_L1 },
        { "length"_L1, payload.size() },
    };
    return QJsonDocument(header).toJson(QJsonDocument::Compact) + '\n'
        + QJsonDocument(item).toJson(QJsonDocument::Compact) + '\n' + payload + '\n';
}
