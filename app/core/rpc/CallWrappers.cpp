#include "core/rpc/CallWrappers.h"

#include "core/backend/BackendErrors.h"
#include "core/errors/NetworkErrors.h"
#include "core/json/JsonReaders.h"
#include "core/rpc/CallTimeoutError.h"

#include <limits>

namespace {

using namespace Qt::StringLiterals;

std::optional<int> attemptsLeftOf(const QJsonValue& value)
{
    // Only a number counts; anything else (a text, a map) is treated as absent.
    const std::optional<qint64> whole = jsonIntegerPart(value);
    if (!whole)
        return std::nullopt;
    return int(std::clamp<qint64>(*whole, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

QCoro::Task<QJsonObject> callQuarnRpc(QuarnRpcClient client, QString function, QJsonObject parameters)
{
    QJsonValue reply;
    try {
        reply = co_await client.call(function, std::move(parameters), client.timeout);
    } catch (const CallTimeoutError&) {
        throw KioskOfflineError();
    } catch (const BackendDatabaseError& error) {
        throw KioskServerError(error.message());
    } catch (const BackendTransportError& error) {
        // A connection that fails its TLS check is no network outage; it is told apart.
        if (isInsecureConnectionError(error))
            throw KioskServerError(kInsecureConnectionCode);
        throw KioskOfflineError();
    } catch (const BackendAuthTransportError& error) {
        if (error.isInsecure())
            throw KioskServerError(kInsecureConnectionCode);
        // The sign-in service was out of reach: offline, not a refusal.
        throw KioskOfflineError();
    } catch (const BackendAuthError& error) {
        throw KioskServerError(error.message());
    } catch (const BackendReplyFormatError&) {
        // A reply that cannot be decoded.
        throw KioskServerError(u"bad_response:"_s + function);
    } catch (const std::exception& error) {
        if (isNetworkError(error))
            throw KioskOfflineError();
        throw KioskServerError(u"unexpected"_s);
    }

    const std::optional<QJsonObject> map = asJsonMap(reply);
    if (!map)
        throw KioskServerError(u"bad_response:"_s + function);
    if (readJsonBool(*map, u"ok"_s) == true)
        co_return *map;

    const QString code = readJsonString(*map, u"error"_s).value_or(u"unknown"_s);
    if (const auto reason = passRefusalReasonFromCode(code))
        throw PassRefusedError(*reason);
    if (code == "bad_code"_L1)
        throw KioskBadCodeError(false);
    if (code == "helper_code_disabled"_L1)
        throw KioskBadCodeError(true);
    if (code == "rate_limited"_L1 || code == "try_again"_L1 || code == "forbidden"_L1)
        throw KioskServerError(code);
    throw KioskRequestRefusedError(code);
}

QCoro::Task<QJsonObject> callStationRpc(StationRpcClient client, QString function, QJsonObject parameters)
{
    using K = StationErrorKind;
    QJsonValue reply;
    try {
        reply = co_await client.call(function, std::move(parameters), client.timeout);
    } catch (const CallTimeoutError&) {
        throw StationServerError(K::offline);
    } catch (const BackendDatabaseError& error) {
        throw StationServerError(stationErrorKindFromCode(error.message()).value_or(K::other));
    } catch (const BackendTransportError& error) {
        if (isInsecureConnectionError(error))
            throw StationServerError::overInsecureConnection(K::offline);
        throw StationServerError(K::offline);
    } catch (const BackendAuthTransportError& error) {
        // A failed token refresh for want of a network must not read as a revoked station.
        if (error.isInsecure())
            throw StationServerError::overInsecureConnection(K::other);
        throw StationServerError(K::offline);
    } catch (const BackendTokenRefusedError& error) {
        // A stale token on one call is no verdict on the station: read it as the refusal of a
        // call, like any other, and leave the session's refresh to settle it.
        throw StationServerError(stationErrorKindFromCode(error.message()).value_or(K::other));
    } catch (const BackendAuthError&) {
        throw StationServerError(K::notStation);
    } catch (const std::exception& error) {
        throw StationServerError(isNetworkError(error) ? K::offline : K::other);
    }

    const std::optional<QJsonObject> map = asJsonMap(reply);
    if (!map)
        throw StationServerError(K::other);
    if (readJsonBool(*map, u"ok"_s) != false)
        co_return *map;

    const K kind = stationErrorKindFromCode(readJsonString(*map, u"error"_s)).value_or(K::other);
    std::optional<QDateTime> until = jsonDateTimeOrNull(map->value(u"until"_s));
    if (until)
        until = until->toLocalTime();
    throw StationServerError(kind, attemptsLeftOf(map->value(u"attempts_left"_s)), until);
}
