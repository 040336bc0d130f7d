/*
 * Turns a support message into JSON and sends it through the backend client. supportMessagePayload
 * names the kind through supportMessageKindValue, and sendSupportMessage makes one call with the
 * result, without a retry. It returns normally only on success; errors caught from the call and
 * refused replies both leave as SupportSendFailure, so a caller can tell them apart by kind.
 */
#include "shell/support/SupportMessage.h"

#include "core/backend/BackendClient.h"
#include "core/errors/NetworkErrors.h"
#include "core/rpc/Deadline.h"

using namespace Qt::StringLiterals;

QString supportMessageKindValue(SupportMessageKind kind)
{
    switch (kind) {
    case SupportMessageKind::bug:
        return u"bug"_s;
    case SupportMessageKind::problem:
        return u"problem"_s;
    case SupportMessageKind::other:
        return u"other"_s;
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return u"other"_s;
}

QString SupportSendFailure::text() const
{
    const char* names[] = { "tooMany", "other", "offline" };
    return u"QuarnSupportFailure(%1)"_s.arg(QLatin1StringView(names[static_cast<int>(m_kind)]));
}

QJsonObject supportMessagePayload(const SupportMessage& message)
{
    QJsonObject payload;
    payload.insert(u"app"_s, u"quarn"_s);
    payload.insert(u"kind"_s, supportMessageKindValue(message.kind));
    payload.insert(u"message"_s, message.message.trimmed());
    if (message.appVersion)
        payload.insert(u"app_version"_s, *message.appVersion);
    payload.insert(u"platform"_s, message.platform);
    if (message.orgId)
        payload.insert(u"org_id"_s, *message.orgId);
    if (message.venueId)
        payload.insert(u"venue_id"_s, *message.venueId);
    return payload;
}

QCoro::Task<void> sendSupportMessage(
    std::shared_ptr<BackendClient> client, SupportMessage message, std::chrono::milliseconds timeout)
{
    const QJsonObject payload = supportMessagePayload(message);
    std::optional<HttpReply> reply;
    try {
        reply = co_await withTimeout(client->invokeFunction(u"support-message"_s, payload), timeout);
    } catch (const std::exception& error) {
        // The time limit, a connection that failed and any other failure on the way: not sent.
        throw SupportSendFailure(connectionProblemOf(error) == ConnectionProblem::notSecure
                ? SupportSendFailureKind::notSecure
                : SupportSendFailureKind::offline);
    }
    // Trimming and lower-casing let a value such as "True" count as well. A 200 reply that carries
    // it does not return below but ends as other.
    const bool relayFailed = reply->header("x-relay-error").trimmed().toLower() == "true";
    if (reply->status >= 200 && reply->status < 300 && !relayFailed)
        co_return;
    throw SupportSendFailure(
        reply->status == 429 ? SupportSendFailureKind::tooMany : SupportSendFailureKind::other);
}
