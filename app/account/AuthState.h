#pragma once

#include <QString>

#include <optional>

enum class AuthStatus { signedOut, secondFactorRequired, signedIn };

// What every screen knows of the account sign-in: the status and the label shown for the user
// (the server's name, or the e-mail address until that is known).
struct AuthState {
    AuthStatus status = AuthStatus::signedOut;
    std::optional<QString> label;

    static AuthState signedOut() { return {}; }
    bool operator==(const AuthState&) const = default;
};
