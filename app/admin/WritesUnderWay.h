#pragma once

#include "core/scope/AppScope.h"

#include <QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QString>

#include <exception>
#include <memory>

// One write on its way to the server, and what it came back with.
class WriteFlight : public QObject {
    Q_OBJECT
public:
    QJsonValue reply;
    std::exception_ptr failure;

Q_SIGNALS:
    void ended();
};

// The administration's writes that were sent and are not answered yet, by what they send. They
// carry no client id, so the server cannot tell a repeat from a new record: a write equal to one
// still on its way (an editor opened anew with the same input while the first save waits) is not
// sent again; it takes that one's answer.
class WritesUnderWay {
public:
    // The flight of an equal write under way, or null.
    std::shared_ptr<WriteFlight> under(const QString& key) const { return m_flights.value(key); }
    void start(const QString& key, std::shared_ptr<WriteFlight> flight) { m_flights.insert(key, flight); }
    void end(const QString& key) { m_flights.remove(key); }

private:
    QHash<QString, std::shared_ptr<WriteFlight>> m_flights;
};

extern const Provider<std::shared_ptr<WritesUnderWay>> writesUnderWayProvider;

// callOrgRpc for a write of the administration: sent unless an equal one is still on its way,
// whose answer (or failure) it then gives.
QCoro::Task<QJsonValue> callAdminWrite(
    AppScope& scope, QString orgId, QString function, QJsonObject parameters);
