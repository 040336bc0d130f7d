#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>

class AuthClient;
class QNetworkAccessManager;
class SessionStorage;

// How a client's authentication layer keeps and refreshes its session. The sign-in layer reads
// these; the client itself only sends the current access token.
struct BackendAuthOptions {
    // None keeps no session at all (the station's own client keeps its session elsewhere).
    std::shared_ptr<SessionStorage> sessionStorage;
    bool pkceFlow = true;
    bool autoRefreshToken = true;
};

struct BackendClientOptions {
    BackendAuthOptions auth;
    // The client's own limit for one exchange; the call wrappers apply their shorter ones.
    std::chrono::milliseconds transferTimeout = std::chrono::seconds(60);
};

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

struct HttpReply {
    int status = 0;
    HttpHeaders headers;
    QByteArray body;

    // The first header of that name (compared without case); empty when absent.
    QByteArray header(const QByteArray& name) const;
};

// A client of the hosted backend's HTTP interface for one project URL and publishable key. Every
// request carries "apikey" and "Authorization: Bearer" with the session's access token, or the
// publishable key while there is no session. Always held in a shared pointer: a call in flight
// keeps its client alive.
class BackendClient : public std::enable_shared_from_this<BackendClient> {
public:
    static std::shared_ptr<BackendClient> create(
        QUrl projectUrl, QString publishableKey, BackendClientOptions options = {});
    ~BackendClient();

    BackendClient(const BackendClient&) = delete;
    BackendClient& operator=(const BackendClient&) = delete;

    const QUrl& projectUrl() const { return m_projectUrl; }
    const QString& publishableKey() const { return m_publishableKey; }
    const BackendAuthOptions& authOptions() const { return m_options.auth; }

    // Endpoint bases derived from the project URL.
    QUrl restUrl() const;
    QUrl authUrl() const;
    QUrl functionsUrl() const;

    // Calls a server function with its parameters as a JSON object. A 2xx reply is decoded as
    // JSON of any kind (an empty body is null). Failures: BackendDatabaseError for the backend's
    // error body, BackendAuthError for a refused token, BackendTransportError when no usable
    // reply came, BackendHttpError for any other non-2xx, BackendReplyFormatError for a 2xx body
    // that is not JSON.
    QCoro::Task<QJsonValue> rpc(QString function, QJsonObject parameters);

    // Calls an edge function; the reply comes back whatever its status. Only a failure to get a
    // reply is thrown (BackendTransportError).
    QCoro::Task<HttpReply> invokeFunction(QString name, QJsonObject body, HttpHeaders extraHeaders = {});

    // The seam of the sign-in layer: it sets the session's access token after a sign-in or a
    // refresh and clears it at sign-out.
    void setAccessToken(QString token);
    void clearAccessToken();
    const std::optional<QString>& accessToken() const { return m_accessToken; }

    // One exchange with the backend carrying the client's headers; for the sign-in service at
    // authUrl() and the like. Redirects are not followed and TLS errors are never ignored. Only a
    // failure to get a reply is thrown (BackendTransportError); every status is returned.
    QCoro::Task<HttpReply> send(QByteArray method, QUrl url, QByteArray body, HttpHeaders extraHeaders = {});

    QNetworkAccessManager* networkAccessManager() const { return m_network.get(); }

    // The client of the auth service, which owns this client's session.
    AuthClient& auth() const { return *m_auth; }

private:
    BackendClient(QUrl projectUrl, QString publishableKey, BackendClientOptions options);
    QUrl endpoint(QLatin1StringView path) const;

    QUrl m_projectUrl;
    QString m_publishableKey;
    BackendClientOptions m_options;
    std::optional<QString> m_accessToken;
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::unique_ptr<AuthClient> m_auth;
};
