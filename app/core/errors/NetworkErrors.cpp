/*
 * Sorts failures into refused by the TLS check, offline, or neither. The insecure test is the base
 * of the others: isTransportType asks it first, so a refused connection is not taken for an outage
 * by its class. On top of that, isNetworkError compares exact type names, while
 * looksLikeNetworkError searches the error's text.
 */
#include "core/errors/NetworkErrors.h"

#include "core/backend/BackendErrors.h"
#include "core/errors/AppError.h"
#include "core/rpc/CallTimeoutError.h"
#include "core/rpc/KioskErrors.h"
#include "core/rpc/StationServerError.h"

#include <array>

namespace {

using namespace Qt::StringLiterals;

bool isTransportType(const std::exception& error)
{
    // A TLS refusal can have the same class as a plain outage, so it has to be ruled out before
    // the casts below.
    if (isInsecureConnectionError(error))
        return false;
    return dynamic_cast<const CallTimeoutError*>(&error) || dynamic_cast<const BackendTransportError*>(&error)
        || dynamic_cast<const BackendAuthTransportError*>(&error);
}

} // namespace

// The first class that fits decides, each with its own mark: a kind, a flag or a code. A time-out
// fits none of them and gives false.
bool isInsecureConnectionError(const std::exception& error)
{
    if (auto* transport = dynamic_cast<const BackendTransportError*>(&error))
        return transport->kind() == BackendTransportError::Kind::tls;
    if (auto* auth = dynamic_cast<const BackendAuthTransportError*>(&error))
        return auth->isInsecure();
    if (auto* kiosk = dynamic_cast<const KioskServerError*>(&error))
        return kiosk->code() == kInsecureConnectionCode;
    if (auto* station = dynamic_cast<const StationServerError*>(&error))
        return station->notSecure();
    return false;
}

// A transport error of kind tls gives notSecure, a CallTimeoutError gives offline, and a
// StateError gives none.
ConnectionProblem connectionProblemOf(const std::exception& error)
{
    if (isInsecureConnectionError(error))
        return ConnectionProblem::notSecure;
    return isNetworkError(error) ? ConnectionProblem::offline : ConnectionProblem::none;
}

bool isNetworkError(const std::exception& error)
{
    if (isTransportType(error) || dynamic_cast<const KioskOfflineError*>(&error))
        return true;
    static constexpr std::array names { "SocketException"_L1, "HandshakeException"_L1, "ClientException"_L1,
        "RetryableFetchException"_L1, "WebSocketException"_L1 };
    // errorTypeName has removed the namespace, so these names match a class in any namespace, but
    // only as a whole.
    const QString type = errorTypeName(error);
    for (QLatin1StringView name : names) {
        if (type == name)
            return true;
    }
    return false;
}

bool looksLikeNetworkError(const std::exception& error)
{
    if (isTransportType(error))
        return true;
    // A refused connection can still match here by its text, so a caller that tells the two apart
    // must ask connectionProblemOf first.
    static constexpr std::array marks { "SocketException"_L1, "ClientException"_L1, "Failed host lookup"_L1,
        "TimeoutException"_L1, "NetworkException"_L1, "XMLHttpRequest"_L1 };
    const QString text = errorText(error);
    for (QLatin1StringView mark : marks) {
        if (text.contains(mark))
            return true;
    }
    return false;
}
