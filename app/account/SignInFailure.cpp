/*
 * Sorts the exceptions of the sign-in calls into the few kinds the screens can explain.
 * rethrowAsSignInFailure asks signInFailureKindOf for a kind, which looks at the exception's type
 * first and turns to the status and code rules of kindOfApiError for a refusal by the service.
 */
#include "account/SignInFailure.h"

#include "core/backend/BackendErrors.h"
#include "core/rpc/CallTimeoutError.h"

namespace {

const char* kindName(SignInFailureKind kind)
{
    switch (kind) {
    case SignInFailureKind::invalidCode:
        return "invalidCode";
    case SignInFailureKind::offline:
        return "offline";
    case SignInFailureKind::notSecure:
        return "notSecure";
    case SignInFailureKind::unknownAccount:
        return "unknownAccount";
    case SignInFailureKind::rateLimited:
        return "rateLimited";
    case SignInFailureKind::other:
        return "other";
    }
    return "other";
}

// The order matters, because the plain status rule at the end is the broadest. Status 422 with
// otp_disabled gives unknownAccount, and 400 with a code containing rate_limit gives rateLimited;
// tested later, both would come out as invalidCode.
SignInFailureKind kindOfApiError(const QString& status, const QString& code)
{
    if (code == QLatin1StringView("otp_disabled"))
        return SignInFailureKind::unknownAccount;
    if (status == QLatin1StringView("429") || code.contains(QLatin1StringView("rate_limit")))
        return SignInFailureKind::rateLimited;
    if (code == QLatin1StringView("otp_expired"))
        return SignInFailureKind::invalidCode;
    // A 403 counts as a wrong code just when it carries no error code; a 403 with some other code
    // ends as other.
    if (status == QLatin1StringView("403") && code.isEmpty())
        return SignInFailureKind::invalidCode;
    if (status == QLatin1StringView("400") || status == QLatin1StringView("401")
        || status == QLatin1StringView("422"))
        return SignInFailureKind::invalidCode;
    return SignInFailureKind::other;
}

} // namespace

QString SignInFailure::text() const
{
    return QStringLiteral("SignInFailure(%1)").arg(QLatin1StringView(kindName(m_kind)));
}

std::optional<SignInFailureKind> signInFailureKindOf(const std::exception& error)
{
    if (const auto* transport = dynamic_cast<const BackendAuthTransportError*>(&error))
        return transport->isInsecure() ? SignInFailureKind::notSecure : SignInFailureKind::offline;
    if (const auto* auth = dynamic_cast<const BackendAuthError*>(&error)) {
        // An error without an HTTP status never reached the service: the client's own refusal
        // (no session, an unreadable reply).
        if (auth->status().isEmpty())
            return SignInFailureKind::invalidCode;
        return kindOfApiError(auth->status(), auth->code());
    }
    if (dynamic_cast<const CallTimeoutError*>(&error))
        return SignInFailureKind::offline;
    return std::nullopt;
}

// The pointer must hold an exception, since rethrowing a null one is undefined. The bare throw
// keeps the original object and its type, and what does not derive from std::exception passes
// straight through.
void rethrowAsSignInFailure(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const SignInFailure&) {
        throw;
    } catch (const std::exception& error) {
        if (const auto kind = signInFailureKindOf(error))
            throw SignInFailure(*kind);
        throw;
    }
}
