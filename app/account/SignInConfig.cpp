/*
 * Hands out one constant set of sign-in settings, built on first use.
 */
#include "account/SignInConfig.h"

const SignInConfig& signInConfig()
{
    static const SignInConfig config { std::nullopt, QString() };
    return config;
}
