/*
 * Wraps each station procedure of the server in a coroutine: it builds the JSON parameters, awaits
 * callStationRpc and passes a reply that matters through parseStationReply. Calls without a result
 * are still awaited, so that an error they raise reaches the caller. Parameters are taken by value
 * because they must survive the suspension. An unlock takes two calls, first the challenge and
 * then the proof made from its nonce.
 */
#include "station/StationApi.h"

#include <QJsonValue>

namespace {

using namespace Qt::StringLiterals;

QJsonValue textOrNull(const std::optional<QString>& text)
{
    // An explicit null keeps the key in the object; inserting an undefined value would drop it.
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

// Both keys go out; the unused one is null.
QJsonObject subjectParameters(const std::optional<QString>& personId, const std::optional<QString>& helperId)
{
    // Exactly one subject is allowed. Both or neither throws here, before any request is sent.
    if (personId.has_value() == helperId.has_value())
        throw StationServerError(StationErrorKind::other);
    return QJsonObject { { u"p_person"_s, textOrNull(personId) }, { u"p_helper"_s, textOrNull(helperId) } };
}

} // namespace

QCoro::Task<StationContext> fetchStationContext(StationRpcClient api)
{
    const QJsonObject reply
        = co_await callStationRpc(std::move(api), u"quarn_station_context"_s, QJsonObject());
    // The reader runs inside parseStationReply, so whatever it throws on a malformed reply passes
    // through there first.
    co_return parseStationReply([&] { return readStationContext(reply); });
}

QCoro::Task<QList<StationPerson>> fetchStationPeople(StationRpcClient api)
{
    const QJsonObject reply
        = co_await callStationRpc(std::move(api), u"quarn_station_people"_s, QJsonObject());
    co_return parseStationReply([&] { return readStationPeople(reply); });
}

QCoro::Task<void> sendStationLockCall(StationRpcClient api)
{
    co_await callStationRpc(std::move(api), u"quarn_station_lock"_s, QJsonObject());
}

QCoro::Task<void> sendStationEndCall(StationRpcClient api)
{
    co_await callStationRpc(std::move(api), u"quarn_station_end"_s, QJsonObject());
}

QCoro::Task<StationInfo> claimStation(StationRpcClient api, QString code, QString label, QString platform)
{
    QJsonObject parameters;
    parameters.insert(u"p_code"_s, code);
    parameters.insert(u"p_label"_s, label);
    parameters.insert(u"p_platform"_s, platform);
    const QJsonObject reply = co_await callStationRpc(std::move(api), u"quarn_station_claim"_s, parameters);
    co_return parseStationReply([&] { return readClaimedStation(reply); });
}

// The nonce goes into stationUnlockProof. Send the unlock for the same person or helper, since the
// subject's id is part of what the proof covers.
QCoro::Task<QString> requestStationChallenge(
    StationRpcClient api, std::optional<QString> personId, std::optional<QString> helperId)
{
    const QJsonObject parameters = subjectParameters(personId, helperId);
    const QJsonObject reply
        = co_await callStationRpc(std::move(api), u"quarn_station_challenge"_s, parameters);
    co_return parseStationReply([&] { return readChallengeNonce(reply); });
}

QCoro::Task<PinUnlockResult> sendStationUnlock(StationRpcClient api, std::optional<QString> personId,
    std::optional<QString> helperId, QString nonce, QString proof)
{
    QJsonObject parameters = subjectParameters(personId, helperId);
    parameters.insert(u"p_nonce"_s, nonce);
    // Only the nonce and the proof travel; neither the PIN nor the derived key is among the
    // parameters.
    parameters.insert(u"p_proof"_s, proof);
    const QJsonObject reply = co_await callStationRpc(std::move(api), u"quarn_station_unlock"_s, parameters);
    co_return parseStationReply([&] { return readPinUnlockResult(reply, personId, helperId); });
}

QCoro::Task<void> sendStationResume(StationRpcClient api, QString token)
{
    QJsonObject parameters;
    parameters.insert(u"p_token"_s, token);
    co_await callStationRpc(std::move(api), u"quarn_station_resume"_s, parameters);
}

QCoro::Task<void> sendStationSelfBlock(StationRpcClient api)
{
    co_await callStationRpc(std::move(api), u"quarn_station_self_block"_s, QJsonObject());
}

QCoro::Task<void> sendHelperPin(StationRpcClient api, QString helperId, QString code, StationPinHash hash)
{
    QJsonObject parameters;
    parameters.insert(u"p_helper"_s, helperId);
    parameters.insert(u"p_code"_s, code);
    parameters.insert(u"p_salt"_s, hash.salt);
    parameters.insert(u"p_hash"_s, hash.hash);
    // Sent along with the salt because the same key can only be derived again with the same count.
    parameters.insert(u"p_iterations"_s, hash.iterations);
    // A constant, as the length cannot be read from the hash. hashNewPin also accepts 4 or 5
    // digits, so the caller must have made sure of six, as checkNewPin does.
    parameters.insert(u"p_pin_length"_s, 6);
    co_await callStationRpc(std::move(api), u"quarn_station_helper_set_pin"_s, parameters);
}
