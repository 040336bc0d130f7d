#pragma once

#include <QString>

#include <optional>

// Build settings of the account sign-in.
struct SignInConfig {
    // The one account that signs in with a password instead of an e-mailed code (a store review
    // account); none disables the password sign-in.
    std::optional<QString> reviewAccountEmail;
    // The product icon that authenticator apps show beside a new factor; empty adds none.
    QString authenticatorIconAddress;
};

const SignInConfig& signInConfig();
