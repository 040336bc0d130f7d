#pragma once

// A loopback HTTP/1.1 server standing in for the hosted backend: it records every request and
// answers scripted replies per path. Runs on the test's own event loop (127.0.0.1, ephemeral
// port), so a test awaits its calls with runTask (support/TaskRunner.h).
//
//   FakeBackend server;
//   auto client = BackendClient::create(server.url(), u"publishable"_s);
//   server.onRpc(u"lodan_venue_bill_get"_s, QJsonObject { { u"id"_s, u"b1"_s } });
//   server.onRpc(u"lodan_venue_bill_pay"_s, FakeReply::databaseError(u"bill_changed"_s));
//   server.onceRpc(u"quarn_session"_s, FakeReply::json(QJsonObject { { u"ok"_s, true } }).after(50ms));
//   server.onRpc(u"quarn_visit_create"_s, FakeReply::dropped());
//   server.onceRpc(u"lodan_venue_tag_save"_s, FakeReply::json(QJsonObject {}).held());
//   ... server.releaseHeld() answers it.
//   ... server.lastRpc(u"lodan_venue_bill_pay"_s).json() is what the client sent.
//
// A path without a script answers 404 as the backend does for an unknown function.

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QTcpServer;
class QTcpSocket;

struct FakeRequest {
    QByteArray method;
    QString path;
    QUrlQuery query;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    // The first header of that name, compared without case; empty when absent.
    QByteArray header(const QByteArray& name) const;
    // The body as a JSON object; empty when it is not one.
    QJsonObject json() const;
};

struct FakeReply {
    int status = 200;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    std::chrono::milliseconds delay { 0 };
    // Close the connection instead of answering.
    bool drop = false;
    // Announce more body than is sent, then close.
    bool truncate = false;
    // Not answered until the test releases it (FakeBackend::releaseHeld).
    bool hold = false;

    static FakeReply json(const QJsonValue& value, int status = 200);
    static FakeReply raw(int status, QByteArray body, QByteArray contentType = "text/plain");
    // The backend's error body for a refusing server function: code P0001 and the message.
    static FakeReply databaseError(const QString& message, int status = 400,
        std::optional<QString> details = std::nullopt, std::optional<QString> hint = std::nullopt);
    static FakeReply dropped();

    FakeReply after(std::chrono::milliseconds wait) const;
    FakeReply withHeader(QByteArray name, QByteArray value) const;
    FakeReply truncated() const;
    // The same reply, kept back for as long as the test wants the server silent.
    FakeReply held() const;
};

class FakeBackend {
public:
    // port 0: an ephemeral one.
    explicit FakeBackend(quint16 port = 0);
    ~FakeBackend();
    FakeBackend(const FakeBackend&) = delete;
    FakeBackend& operator=(const FakeBackend&) = delete;

    // The project URL to give a backend client: http://127.0.0.1:<port>.
    QUrl url() const;
    // A URL on the same host where nothing listens.
    static QUrl closedPortUrl();

    // The standing reply of a path, given to every request that no queued reply takes.
    void on(const QString& path, FakeReply reply);
    // A one-off reply, used before the standing one; several queue up in order.
    void once(const QString& path, FakeReply reply);
    // Shorthands for server functions under /rest/v1/rpc/<function>.
    void onRpc(const QString& function, const QJsonValue& result);
    void onRpc(const QString& function, FakeReply reply);
    void onceRpc(const QString& function, FakeReply reply);
    // A reply made for each request, after the queued ones and in place of the standing one; for a
    // server that keeps state of its own.
    using Responder = std::function<FakeReply(const FakeRequest&)>;
    void respondRpc(const QString& function, Responder responder);
    static QString rpcPath(const QString& function);

    const QList<FakeRequest>& requests() const { return m_requests; }
    QList<FakeRequest> requestsTo(const QString& path) const;
    // The last request to the path; fails the test when there is none.
    FakeRequest lastRequestTo(const QString& path) const;
    FakeRequest lastRpc(const QString& function) const { return lastRequestTo(rpcPath(function)); }
    void clearRequests() { m_requests.clear(); }
    // Answers every held reply now, in the order the requests came.
    void releaseHeld();
    // Told of every request with the status of its reply (the stand-in server prints them).
    using RequestLog = std::function<void(const FakeRequest&, int status)>;
    void setRequestLog(RequestLog log) { m_log = std::move(log); }

private:
    struct Connection;
    void accept();
    void serve(Connection& connection);
    FakeReply replyFor(const FakeRequest& request);
    static void write(QTcpSocket* socket, const FakeReply& reply);

    std::unique_ptr<QTcpServer> m_server;
    QHash<QString, FakeReply> m_standing;
    QHash<QString, Responder> m_responders;
    QHash<QString, std::deque<FakeReply>> m_queued;
    QList<FakeRequest> m_requests;
    std::vector<std::unique_ptr<Connection>> m_connections;
    std::vector<std::pair<Connection*, FakeReply>> m_held;
    RequestLog m_log;
};
