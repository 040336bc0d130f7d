/*
 * Sends requests to the backend over HTTP and turns the replies into values or exceptions. rpc and
 * invokeFunction check the name, build the URL, await the auth client's refreshIfExpired and then
 * call send, which does the network exchange. The refresh has to come first because send copies
 * the stored access token into the request headers. rpc goes on to sort out the status and decode
 * the JSON, while invokeFunction hands the reply back as it is.
 */
#include "core/backend/BackendClient.h"

#include "core/backend/AuthClient.h"
#include "core/backend/BackendErrors.h"
#include "core/backend/BackendReplies.h"
#include "core/backend/TlsBackend.h"
#include "core/json/OffThreadDecode.h"

#include <QCoroNetworkReply>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>

#include <stdexcept>

namespace {

using namespace Qt::StringLiterals;

// A coroutine resumed by the reply's finished signal may still be inside that signal's emission,
// so the reply is left for the event loop to delete.
struct DeleteLater {
    void operator()(QObject* object) const { object->deleteLater(); }
};

// Names go into the URL path, so only plain names are accepted.
void requirePlainName(const QString& name, bool allowHyphen)
{
    static const QRegularExpression plain(u"^[A-Za-z0-9_]+$"_s);
    static const QRegularExpression plainOrHyphen(u"^[A-Za-z0-9_-]+$"_s);
    // Hyphens are allowed for edge functions only, so a name such as a-b passes in invokeFunction
    // and throws in rpc.
    if (!(allowHyphen ? plainOrHyphen : plain).match(name).hasMatch())
        throw std::invalid_argument("backend: not a plain function name");
}

BackendTransportError transportError(const QNetworkReply& reply)
{
    using Kind = BackendTransportError::Kind;
    Kind kind = Kind::other;
    switch (reply.error()) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::ProxyConnectionRefusedError:
        kind = Kind::refused;
        break;
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::ProxyNotFoundError:
        kind = Kind::hostNotFound;
        break;
    case QNetworkReply::SslHandshakeFailedError:
        kind = Kind::tls;
        break;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ProxyConnectionClosedError:
        kind = Kind::reset;
        break;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
    // Qt enforces a transfer timeout by aborting the reply, and an abort is reported as a
    // cancelled operation, so it counts as a timeout here.
    case QNetworkReply::OperationCanceledError:
        kind = Kind::timeout;
        break;
    default:
        break;
    }
    // errorString() names the URL at most; the URL never holds a token.
    return BackendTransportError(kind, reply.errorString());
}

} // namespace

QByteArray HttpReply::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

std::shared_ptr<BackendClient> BackendClient::create(
    QUrl projectUrl, QString publishableKey, BackendClientOptions options)
{
    // The constructor is private, so make_shared cannot reach it; the shared pointer is what lets
    // send call shared_from_this.
    return std::shared_ptr<BackendClient>(
        new BackendClient(std::move(projectUrl), std::move(publishableKey), std::move(options)));
}

// m_auth is built last and gets a reference to a client that no shared pointer owns yet, so the
// AuthClient constructor must not call send.
BackendClient::BackendClient(QUrl projectUrl, QString publishableKey, BackendClientOptions options)
    : m_projectUrl(std::move(projectUrl))
    , m_publishableKey(std::move(publishableKey))
    , m_options(std::move(options))
    , m_network(std::make_unique<QNetworkAccessManager>())
    , m_auth(std::make_unique<AuthClient>(*this))
{
}

BackendClient::~BackendClient() = default;

QUrl BackendClient::endpoint(QLatin1StringView path) const
{
    QUrl url = m_projectUrl;
    QString base = url.path();
    // A project path of / would otherwise give //rest/v1.
    while (base.endsWith(u'/'))
        base.chop(1);
    url.setPath(base + path);
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

QUrl BackendClient::restUrl() const
{
    return endpoint("/rest/v1"_L1);
}

QUrl BackendClient::authUrl() const
{
    return endpoint("/auth/v1"_L1);
}

QUrl BackendClient::functionsUrl() const
{
    return endpoint("/functions/v1"_L1);
}

void BackendClient::setAccessToken(QString token)
{
    m_accessToken = std::move(token);
}

void BackendClient::clearAccessToken()
{
    m_accessToken.reset();
}

QCoro::Task<HttpReply> BackendClient::send(
    QByteArray method, QUrl url, QByteArray body, HttpHeaders extraHeaders)
{
    // Holds the client, and with it m_network, until the reply has been read, even when the caller
    // lets go of its pointer during the wait.
    auto self = shared_from_this();
    QNetworkRequest request(url);
    // A redirect comes back as its 3xx status, and the key and token are not sent on to its
    // target.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(int(m_options.transferTimeout.count()));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json"_ba);
    request.setRawHeader("Accept"_ba, "application/json"_ba);
    request.setRawHeader("apikey"_ba, m_publishableKey.toUtf8());
    request.setRawHeader(
        "Authorization"_ba, "Bearer "_ba + m_accessToken.value_or(m_publishableKey).toUtf8());
    // Set last, so an extra header of the same name replaces the one above, Authorization
    // included.
    for (const auto& [name, value] : extraHeaders)
        request.setRawHeader(name, value);

    chooseTlsBackendOnce();
    std::unique_ptr<QNetworkReply, DeleteLater> reply(m_network->sendCustomRequest(request, method, body));
    co_await reply.get();

    // A 404 or 500 also sets an error on the reply, so the presence of a status, not error(),
    // tells whether the server answered.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        throw transportError(*reply);
    HttpReply result { status.toInt(), reply->rawHeaderPairs(), reply->readAll() };
    // A connection closed early can end a reply without an error; its body is then shorter than
    // announced. (A compressed body is announced compressed, so only plain bodies are checked.)
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    if (announced.isValid() && result.header("Content-Encoding"_ba).isEmpty()
        && announced.toLongLong() != result.body.size())
        throw BackendTransportError(BackendTransportError::Kind::reset, u"reply cut short"_s);
    co_return result;
}

QCoro::Task<QJsonValue> BackendClient::rpc(QString function, QJsonObject parameters)
{
    requirePlainName(function, false);
    QUrl url = restUrl();
    url.setPath(url.path() + "/rpc/"_L1 + function);
    co_await m_auth->refreshIfExpired();
    const HttpReply reply
        = co_await send("POST"_ba, url, QJsonDocument(parameters).toJson(QJsonDocument::Compact));
    if (reply.status < 200 || reply.status > 299)
        throwReplyFailure(reply);
    // An empty body is not valid JSON, so it is answered before any parsing; a body of blanks or
    // line ends counts as empty too.
    if (reply.body.trimmed().isEmpty())
        co_return QJsonValue(QJsonValue::Null);
    struct Parsed {
        std::optional<QJsonValue> value;
        QString reason;
    };
    // Captures its own handle on the body and nothing of the client, since it may run on another
    // thread.
    std::function<Parsed()> parse = [body = reply.body] {
        Parsed parsed;
        parsed.value = parseReplyJson(body, &parsed.reason);
        return parsed;
    };
    // A long reply is parsed on the thread pool, so the screens keep drawing meanwhile.
    Parsed parsed;
    if (reply.body.size() >= kOffThreadReplyBytes)
        parsed = co_await runOffThread(std::move(parse));
    else
        parsed = parse();
    // A JSON null is a value too; only an empty optional leads to the throw below.
    if (parsed.value) {
        QJsonValue value = *parsed.value;
        co_return value;
    }
    throw BackendReplyFormatError(function, parsed.reason);
}

QCoro::Task<HttpReply> BackendClient::invokeFunction(QString name, QJsonObject body, HttpHeaders extraHeaders)
{
    requirePlainName(name, true);
    QUrl url = functionsUrl();
    url.setPath(url.path() + u'/' + name);
    co_await m_auth->refreshIfExpired();
    co_return co_await send(
        "POST"_ba, url, QJsonDocument(body).toJson(QJsonDocument::Compact), std::move(extraHeaders));
}
