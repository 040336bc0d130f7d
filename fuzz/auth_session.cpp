// The auth service's session: its reply, the copy stored in the key ring and read back at start
// (the user's and the station's), the access token's claims, and the service's refusals.

#include "FuzzSupport.h"
#include "core/backend/AuthSession.h"
#include "core/backend/BackendErrors.h"
#include "core/backend/BackendReplies.h"
#include "station/StationBackendSession.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = bytesOf(data, size);
    const QString text = QString::fromUtf8(bytes);
    constexpr qint64 now = 1767225600;
    (void)accessTokenAssuranceLevel(text);
    (void)stationUserIdFromSessionJson(text);
    (void)authReplyFailure(HttpReply { 400, {}, bytes });
    if (const std::optional<AuthSession> session = readAuthSessionText(text, now)) {
        (void)session->expiresWithin(now, 60);
        (void)accessTokenAssuranceLevel(session->accessToken);
        // What is stored reads back as the same session.
        const std::optional<AuthSession> again = readAuthSessionText(session->toJsonText(), now);
        if (!again || again->accessToken != session->accessToken
            || again->refreshToken != session->refreshToken || again->expiresAt != session->expiresAt
            || again->user.id != session->user.id)
            std::abort();
    }
    for (const QJsonObject& map : objectsIn(jsonOf(bytes))) {
        (void)readAuthUser(map);
        (void)readAuthSession(map, now);
    }
    return 0;
}
