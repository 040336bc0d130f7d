/*
 * Opens, stores, restores and ends the station's own anonymous backend session. The client in use
 * is published in the shared holder, and stationClient() reads it from there each time. Sign-in
 * stores the session before publishing the client, while recovery publishes first and then
 * contacts the backend. Both then watch the client's auth events, which write later sessions of
 * the same user back to the key store. Deletion takes these steps back: memory first, then the
 * sign-out, then the stored text.
 */
#include "station/StationBackendSession.h"

#include "core/async/DetachedTask.h"
#include "core/backend/AuthClient.h"
#include "core/backend/BackendClient.h"
#include "core/backend/BackendErrors.h"
#include "core/config/AppConfig.h"
#include "core/config/BackendSetup.h"
#include "core/errors/ErrorReporter.h"
#include "core/errors/NetworkErrors.h"
#include "core/store/SecureKeyStore.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

using namespace Qt::StringLiterals;

QString storeKey()
{
    return QString::fromLatin1(kStationSessionKey);
}

} // namespace

// The cast reads m_holder, not the parameter, which has already been moved from; m_holder must
// therefore stay declared before m_config. A holder of another type, or none, leaves m_config
// null.
StationBackendSession::StationBackendSession(
    std::shared_ptr<StationBackend> holder, std::shared_ptr<SecureKeyStore> store, ClientFactory createClient)
    : m_holder(std::move(holder))
    , m_config(dynamic_cast<StationBackendConfig*>(m_holder.get()))
    , m_store(std::move(store))
    , m_createClient(std::move(createClient))
{
    // The default factory captures the raw config pointer, which stays valid because m_holder
    // shares ownership of that same object.
    if (!m_createClient && m_config) {
        StationBackendConfig* config = m_config;
        m_createClient = [config] { return createStationBackendClient(*config); };
    }
    if (m_holder)
        m_client = m_holder->stationClient();
}

StationBackendSession::~StationBackendSession()
{
    // The watch has the client's auth object as its context, not this one, so Qt would not drop it
    // here. Its lambda captures this and would run on a destroyed object.
    QObject::disconnect(m_authSubscription);
}

bool StationBackendSession::hasStationClient() const
{
    return stationClient() != nullptr;
}

std::shared_ptr<BackendClient> StationBackendSession::stationClient() const
{
    return m_holder ? m_holder->stationClient() : nullptr;
}

void StationBackendSession::setClient(std::shared_ptr<BackendClient> client)
{
    m_client = client;
    if (m_config)
        m_config->setStationClient(std::move(client));
}

QCoro::Task<std::shared_ptr<BackendClient>> StationBackendSession::signInStationAnonymously()
{
    if (auto existing = stationClient())
        co_return existing;
    if (!m_config || !m_createClient)
        throw BackendAuthError(u"no_station_support"_s);
    std::shared_ptr<BackendClient> client = m_createClient();
    const AuthSession session = co_await client->auth().signInAnonymously();
    if (session.accessToken.isEmpty())
        throw BackendAuthError(u"no_session"_s);
    // Stored before anything is published: if the write fails, the holder still has no client and
    // the next sign-in starts afresh.
    if (!co_await storeSession(session.toJsonText())) {
        // An unsaved station would be orphaned by the next restart; end the new user instead.
        try {
            co_await client->auth().signOut();
        } catch (const std::exception&) {
        }
        throw StationSessionSaveError();
    }
    setClient(client);
    // Set before the watch starts, because the watch tells the station's user from others by this
    // id.
    m_stationUserId = session.user.id;
    if (m_config)
        m_config->setStationUserId(m_stationUserId);
    watchStationAuth(client);
    co_return client;
}

// Turns a failed write into a report and false. Sign-in stops on false; saveStationSession ignores
// it.
QCoro::Task<bool> StationBackendSession::storeSession(QString json)
{
    try {
        co_await m_store->write(storeKey(), json);
        co_return true;
    } catch (const std::exception& e) {
        reportError(u"quarn_station_auth.save"_s, e);
    }
    co_return false;
}

QCoro::Task<void> StationBackendSession::saveStationSession(AuthSession session)
{
    co_await storeSession(session.toJsonText());
}

void StationBackendSession::watchStationAuth(std::shared_ptr<BackendClient> client)
{
    QObject::disconnect(m_authSubscription);
    // A shared pointer in the lambda would let the client's own connection keep the client alive
    // for ever.
    std::weak_ptr<BackendClient> weak = client;
    m_authSubscription = QObject::connect(
        &client->auth(), &AuthClient::authChanged, &client->auth(), [this, weak](AuthClient::Event event) {
            std::shared_ptr<BackendClient> source = weak.lock();
            if (!source)
                return;
            const std::optional<AuthSession>& session = source->auth().currentSession();
            if (!session)
                return;
            // While no user id is known, a session of whichever user passes this check.
            if (m_stationUserId && *m_stationUserId != session->user.id)
                return;
            // A sign-out must not write the session back; removing the stored text is left to
            // deleteStationSession.
            if (event == AuthClient::Event::signedOut)
                return;
            runDetached(saveStationSession(*session), u"quarn_station_auth.save"_s);
        });
}

QCoro::Task<void> StationBackendSession::deleteStationSession()
{
    // This local reference keeps the client alive for the sign-out after the holder has let go of
    // it.
    std::shared_ptr<BackendClient> client = stationClient();
    setClient(nullptr);
    m_stationUserId.reset();
    if (m_config)
        m_config->setStationUserId(std::nullopt);
    // Cut before the sign-out, so that no event it raises can store the session again.
    QObject::disconnect(m_authSubscription);
    m_authSubscription = {};
    if (client) {
        try {
            co_await client->auth().signOut();
        } catch (const std::exception& e) {
            if (!isNetworkError(e))
                reportError(u"quarn_station_auth.signout"_s, e);
        }
    }
    // Its own try block: the stored text is removed even when the sign-out failed, for example
    // without a network.
    try {
        co_await m_store->remove(storeKey());
    } catch (const std::exception& e) {
        reportError(u"quarn_station_auth.delete"_s, e);
    }
    client.reset();
}

QCoro::Task<void> StationBackendSession::recoverStationSession()
{
    std::optional<QString> stored;
    try {
        stored = co_await m_store->read(storeKey());
    } catch (const std::exception& e) {
        reportError(u"quarn_station_auth.read"_s, e);
        co_return;
    }
    if (!stored || stored->isEmpty() || !m_config || !m_createClient)
        co_return;
    std::shared_ptr<BackendClient> client = m_createClient();
    setClient(client);
    // Read from the stored text, so the id is known before the backend answers and also when it
    // cannot be reached.
    m_stationUserId = stationUserIdFromSessionJson(*stored);
    m_config->setStationUserId(m_stationUserId);
    // Watched before the recovery, so that a session refreshed while it is recovered is stored
    // at once and not only at the next refresh.
    watchStationAuth(client);
    try {
        // A failure leaves the client published and the stored text untouched, so a start without
        // a network does not cost the station its identity.
        co_await client->auth().recoverSession(*stored);
    } catch (const std::exception& e) {
        if (!isNetworkError(e))
            reportError(u"quarn_station_auth.recover"_s, e);
    }
}

QCoro::Task<bool> StationBackendSession::hasStoredStationSession()
{
    // The leading colons are needed: the member of the same name hides the free function.
    co_return co_await ::hasStoredStationSession(m_store);
}

QCoro::Task<bool> hasStoredStationSession(std::shared_ptr<SecureKeyStore> store)
{
    try {
        const std::optional<QString> stored = co_await store->read(storeKey());
        co_return stored && !stored->isEmpty();
    } catch (const std::exception& e) {
        reportError(u"quarn_station_auth.stored"_s, e);
    }
    co_return false;
}

// Each level is checked for its type: {"user":{"id":"a1"}} gives a1, while {"user":{"id":7}}, an
// empty id or broken JSON gives none.
std::optional<QString> stationUserIdFromSessionJson(const QString& text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonValue user = document.object().value(u"user"_s);
    if (!user.isObject())
        return std::nullopt;
    const QJsonValue id = user.toObject().value(u"id"_s);
    if (!id.isString() || id.toString().isEmpty())
        return std::nullopt;
    return id.toString();
}
