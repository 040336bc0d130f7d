#pragma once

#include "account/SignInFailure.h"

#include <QString>

class AccountLocalizations;

// The sign-in steps, each with its own text for a code or password the service refused.
enum class SignInStep { sendCode, confirmEmailCode, password, prepareSecondFactor, confirmSecondFactor };

QString invalidCodeText(const AccountLocalizations& texts, SignInStep step);

// What a sign-in screen shows for a failed step.
QString signInFailureText(
    const AccountLocalizations& texts, SignInFailureKind kind, const QString& invalidCodeText);
QString signInFailureText(const AccountLocalizations& texts, SignInFailureKind kind, SignInStep step);

// A code as the screens send it: trimmed; usable when it has exactly six characters.
bool isSixCharacterCode(const QString& trimmedCode);
