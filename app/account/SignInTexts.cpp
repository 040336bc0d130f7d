/*
 * Chooses the message for a failed sign-in step. The failure kind decides first, and the step
 * matters only for invalidCode, where a mistyped password and a mistyped code need different
 * words.
 */
#include "account/SignInTexts.h"

#include "l10n/LocalizationScope.h"

QString invalidCodeText(const AccountLocalizations& texts, SignInStep step)
{
    switch (step) {
    case SignInStep::confirmEmailCode:
        return texts.thisCodeDoesNotWorkIt2();
    case SignInStep::password:
        return texts.wrongPassword();
    case SignInStep::confirmSecondFactor:
        return texts.thisCodeDoesNotWorkCheck();
    // These steps submit no code or password that could be wrong, so they share the general
    // message.
    case SignInStep::sendCode:
    case SignInStep::prepareSecondFactor:
        break;
    }
    return texts.somethingWentWrong();
}

// The parameter hides the function of the same name here: the caller brings its own wording for a
// refused code.
QString signInFailureText(
    const AccountLocalizations& texts, SignInFailureKind kind, const QString& invalidCodeText)
{
    switch (kind) {
    case SignInFailureKind::invalidCode:
        return invalidCodeText;
    case SignInFailureKind::offline:
        return texts.noConnectionToTheServer();
    case SignInFailureKind::notSecure:
        return texts.theConnectionToTheServerIsNot();
    case SignInFailureKind::unknownAccount:
        return texts.thereIsNoAccountWithThis();
    case SignInFailureKind::rateLimited:
        return texts.tooManyAttemptsTryAgainIn();
    case SignInFailureKind::other:
        break;
    }
    return texts.somethingWentWrong();
}

QString signInFailureText(const AccountLocalizations& texts, SignInFailureKind kind, SignInStep step)
{
    return signInFailureText(texts, kind, invalidCodeText(texts, step));
}

// Counts characters without asking for digits, and does not trim: "123456" passes, while the same
// code with a leading space has seven and fails.
bool isSixCharacterCode(const QString& trimmedCode)
{
    return trimmedCode.size() == 6;
}
