#pragma once

#include "core/errors/AppError.h"

#include <QCoroTask>

#include <exception>
#include <optional>
#include <utility>

// notSecure: the connection failed its certificate check.
enum class SignInFailureKind { invalidCode, offline, notSecure, unknownAccount, rateLimited, other };

// What a sign-in step failed with, as the sign-in screens tell it.
class SignInFailure : public AppError {
public:
    explicit SignInFailure(SignInFailureKind kind)
        : m_kind(kind)
    {
    }
    QString typeName() const override { return QStringLiteral("SignInFailure"); }
    QString text() const override;
    SignInFailureKind kind() const { return m_kind; }

private:
    SignInFailureKind m_kind;
};

// The kind of a failure of the auth client; none for a failure that is not the client's (it is
// rethrown unchanged).
std::optional<SignInFailureKind> signInFailureKindOf(const std::exception& error);

// Rethrows the failure as a SignInFailure where it has a kind, else unchanged.
[[noreturn]] void rethrowAsSignInFailure(std::exception_ptr failure);

// Awaits one call of the auth client and maps its failures.
template<typename T> QCoro::Task<T> runSignInCall(QCoro::Task<T> step)
{
    std::exception_ptr failure;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(step);
            co_return;
        } else {
            co_return co_await std::move(step);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    rethrowAsSignInFailure(failure);
}
