#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// A new event identifier: 32 lower-case hexadecimal digits.
QString newCrashEventId();

// The ingestion envelope of one event: the envelope header, the item header and the event itself, one
// JSON document a line.
QByteArray crashEnvelope(const QJsonObject& event, const QString& dsn);
