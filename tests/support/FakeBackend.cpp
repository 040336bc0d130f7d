/*
 * Accepts loopback connections, cuts complete HTTP requests out of the bytes received, records
 * them and writes back the reply scripted for their path. Data runs from accept() through a
 * connection's buffer to serve(), which asks replyFor() for the answer and either writes it,
 * starts a timer or parks it for releaseHeld(). A connection's busy flag keeps its answers in
 * request order while one is outstanding. Everything is driven by signals and timers, so nothing
 * is answered unless the event loop of the server's thread runs, and the state has no locks.
 */
#include "support/FakeBackend.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 409:
        return "Conflict";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    case 504:
        return "Gateway Timeout";
    // Other codes still go out with their number, for example "429 Status".
    default:
        return "Status";
    }
}

} // namespace

QByteArray FakeRequest::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QJsonObject FakeRequest::json() const
{
    // A body that is not JSON, or is an array, ends up as an empty object, not as an error.
    return QJsonDocument::fromJson(body).object();
}

FakeReply FakeReply::json(const QJsonValue& value, int status)
{
    QByteArray body;
    if (value.isObject())
        body = QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    else if (value.isArray())
        body = QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    else {
        // QJsonDocument writes only objects and arrays: cut the scalar out of a one-element list.
        const QByteArray list = QJsonDocument(QJsonArray { value }).toJson(QJsonDocument::Compact);
        // Drops the brackets: [true] has 6 characters, so the 4 from index 1 remain, "true".
        body = list.mid(1, list.size() - 2);
    }
    return raw(status, body, "application/json");
}

FakeReply FakeReply::raw(int status, QByteArray body, QByteArray contentType)
{
    FakeReply reply;
    reply.status = status;
    reply.body = std::move(body);
    // Content-Length and Connection are not stored here, because write() adds them to what it
    // sends.
    reply.headers.append({ "Content-Type", std::move(contentType) });
    return reply;
}

FakeReply FakeReply::databaseError(
    const QString& message, int status, std::optional<QString> details, std::optional<QString> hint)
{
    QJsonObject body { { u"code"_s, u"P0001"_s }, { u"message"_s, message } };
    // Both keys are present even without a value; they then hold JSON null.
    body.insert(u"details"_s, details ? QJsonValue(*details) : QJsonValue());
    body.insert(u"hint"_s, hint ? QJsonValue(*hint) : QJsonValue());
    return json(body, status);
}

FakeReply FakeReply::dropped()
{
    FakeReply reply;
    reply.drop = true;
    return reply;
}

FakeReply FakeReply::after(std::chrono::milliseconds wait) const
{
    // The modifiers work on a copy, so they can be chained and a shared reply stays as it was.
    FakeReply copy = *this;
    copy.delay = wait;
    return copy;
}

FakeReply FakeReply::withHeader(QByteArray name, QByteArray value) const
{
    FakeReply copy = *this;
    // Appends without replacing: a name already present is sent twice.
    copy.headers.append({ std::move(name), std::move(value) });
    return copy;
}

FakeReply FakeReply::truncated() const
{
    FakeReply copy = *this;
    copy.truncate = true;
    return copy;
}

FakeReply FakeReply::held() const
{
    FakeReply copy = *this;
    // Takes precedence over after(): serve() tests hold first, and releaseHeld() writes without
    // waiting for the delay.
    copy.hold = true;
    return copy;
}

struct FakeBackend::Connection {
    // Becomes null when the socket is destroyed, which serve() and write() check before using it.
    QPointer<QTcpSocket> socket;
    QByteArray buffer;
    // A delayed reply is pending; further requests on this connection wait for it.
    bool busy = false;
};

FakeBackend::FakeBackend(quint16 port)
    : m_server(std::make_unique<QTcpServer>())
{
    // A failed listen marks the test as failed but construction goes on.
    if (!m_server->listen(QHostAddress::LocalHost, port))
        ADD_FAILURE() << "FakeBackend: cannot listen on 127.0.0.1";
    QObject::connect(m_server.get(), &QTcpServer::newConnection, m_server.get(), [this] { accept(); });
}

FakeBackend::~FakeBackend()
{
    // Ends the traffic while the Connection objects exist; m_server, which owns the sockets, is
    // declared first and so destroyed after them.
    for (auto& connection : m_connections) {
        if (connection->socket)
            connection->socket->abort();
    }
}

QUrl FakeBackend::url() const
{
    return QUrl(u"http://127.0.0.1:%1"_s.arg(m_server->serverPort()));
}

QUrl FakeBackend::closedPortUrl()
{
    // Take a free port and release it again: nothing listens there afterwards.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(u"http://127.0.0.1:%1"_s.arg(port));
}

void FakeBackend::on(const QString& path, FakeReply reply)
{
    // Replaces an earlier standing reply of the path, whereas once() adds to a queue.
    m_standing.insert(path, std::move(reply));
}

void FakeBackend::once(const QString& path, FakeReply reply)
{
    m_queued[path].push_back(std::move(reply));
}

QString FakeBackend::rpcPath(const QString& function)
{
    return u"/rest/v1/rpc/"_s + function;
}

void FakeBackend::onRpc(const QString& function, const QJsonValue& result)
{
    on(rpcPath(function), FakeReply::json(result));
}

void FakeBackend::onRpc(const QString& function, FakeReply reply)
{
    on(rpcPath(function), std::move(reply));
}

void FakeBackend::onceRpc(const QString& function, FakeReply reply)
{
    once(rpcPath(function), std::move(reply));
}

void FakeBackend::respondRpc(const QString& function, Responder responder)
{
    m_responders.insert(rpcPath(function), std::move(responder));
}

QList<FakeRequest> FakeBackend::requestsTo(const QString& path) const
{
    QList<FakeRequest> found;
    for (const FakeRequest& request : m_requests) {
        // The path is compared without its query string, which is kept apart in request.query.
        if (request.path == path)
            found.append(request);
    }
    return found;
}

FakeRequest FakeBackend::lastRequestTo(const QString& path) const
{
    const auto found = requestsTo(path);
    if (found.isEmpty()) {
        ADD_FAILURE() << "FakeBackend: no request to " << path.toStdString();
        // An empty request lets the test run on to its own checks after the recorded failure.
        return {};
    }
    return found.last();
}

void FakeBackend::accept()
{
    // Takes all waiting connections, as one signal may stand for several.
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        auto connection = std::make_unique<Connection>();
        connection->socket = socket;
        // Stays valid when m_connections grows: the vector moves the unique_ptr, not the
        // Connection, and entries are not removed before destruction.
        Connection* raw = connection.get();
        m_connections.push_back(std::move(connection));
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, raw] {
            // A request may arrive in pieces, so bytes are collected even while the connection is
            // busy and serve() returns at once.
            raw->buffer += raw->socket->readAll();
            serve(*raw);
        });
    }
}

FakeReply FakeBackend::replyFor(const FakeRequest& request)
{
    const QString& path = request.path;
    auto queued = m_queued.find(path);
    // A used-up queue stays in the hash, so finding the path is not enough.
    if (queued != m_queued.end() && !queued->empty()) {
        FakeReply reply = std::move(queued->front());
        queued->pop_front();
        return reply;
    }
    auto responder = m_responders.constFind(path);
    if (responder != m_responders.cend())
        return (*responder)(request);
    auto standing = m_standing.constFind(path);
    if (standing != m_standing.cend())
        return *standing;
    // What the backend says for a function it does not know.
    QJsonObject body { { u"code"_s, u"PGRST202"_s },
        { u"message"_s, u"Could not find the function %1"_s.arg(path) }, { u"details"_s, QJsonValue() },
        { u"hint"_s, QJsonValue() } };
    return FakeReply::json(body, 404);
}

void FakeBackend::serve(Connection& connection)
{
    // Loops because the buffer can hold several requests; it stops at an incomplete one or when a
    // reply has to wait.
    while (!connection.busy && connection.socket) {
        const qsizetype end = connection.buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> lines = connection.buffer.left(end).split('\n');
        FakeRequest request;
        // value() gives an empty string for a missing part, so a malformed start line does not
        // index out of range.
        const QList<QByteArray> start = lines.value(0).trimmed().split(' ');
        request.method = start.value(0);
        const QUrl target(QString::fromLatin1(start.value(1)));
        // The target "/a/b?x=1" is matched as "/a/b".
        request.path = target.path();
        request.query = QUrlQuery(target.query());
        qsizetype length = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0)
                continue;
            const QByteArray name = line.left(colon).trimmed();
            const QByteArray value = line.mid(colon + 1).trimmed();
            request.headers.append({ name, value });
            if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
                length = value.toLongLong();
        }
        // With the blank line at 100 and a body of 20, 124 bytes are needed; until then nothing is
        // removed and the next readyRead parses again from the start.
        if (connection.buffer.size() < end + 4 + length)
            return;
        request.body = connection.buffer.mid(end + 4, length);
        connection.buffer.remove(0, end + 4 + length);
        // Recorded before the reply is chosen, so a responder already finds its own request in
        // requests(), and dropped or held ones count too.
        m_requests.append(request);

        const FakeReply reply = replyFor(request);
        // Logged when the reply is chosen, which for a delayed or held one is before it is sent; 0
        // stands for a dropped connection.
        if (m_log)
            m_log(request, reply.drop ? 0 : reply.status);
        if (reply.hold) {
            connection.busy = true;
            m_held.emplace_back(&connection, reply);
            return;
        }
        if (reply.delay.count() <= 0) {
            write(connection.socket, reply);
            continue;
        }
        connection.busy = true;
        Connection* raw = &connection;
        // With the socket as context the timer is cancelled if the socket is destroyed, so the
        // callback does not run after that.
        QTimer::singleShot(reply.delay, connection.socket.data(), [this, raw, reply] {
            write(raw->socket, reply);
            raw->busy = false;
            // Requests that came in during the wait raise no new readyRead, so they are picked up
            // here.
            serve(*raw);
        });
    }
}

void FakeBackend::releaseHeld()
{
    std::vector<std::pair<Connection*, FakeReply>> held;
    // Emptied first, since serve() below may park new replies; those wait for the next release.
    held.swap(m_held);
    for (auto& [connection, reply] : held) {
        reply.hold = false;
        write(connection->socket, reply);
        connection->busy = false;
    }
    // A second pass, so that the held replies are all written before any follow-up request is
    // answered.
    for (auto& [connection, reply] : held)
        serve(*connection);
}

void FakeBackend::write(QTcpSocket* socket, const FakeReply& reply)
{
    if (!socket)
        return;
    if (reply.drop) {
        socket->abort();
        return;
    }
    QByteArray out
        = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    for (const auto& [name, value] : reply.headers)
        out += name + ": " + value + "\r\n";
    // A truncated body of 10 bytes announces 26, so the client is still waiting for 16 when the
    // connection closes.
    const qsizetype announced = reply.body.size() + (reply.truncate ? 16 : 0);
    out += "Content-Length: " + QByteArray::number(announced) + "\r\n";
    out += reply.truncate ? "Connection: close\r\n\r\n" : "Connection: keep-alive\r\n\r\n";
    out += reply.body;
    socket->write(out);
    if (reply.truncate) {
        socket->flush();
        // Closes only after pending bytes are written, where abort() would discard them.
        socket->disconnectFromHost();
    }
}
