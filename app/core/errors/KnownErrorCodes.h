#pragma once

#include <QLatin1StringView>
#include <QString>

#include <exception>
#include <optional>
#include <span>

class BackendAuthError;

// The codes shared by the applications on this backend, in search order. The order matters:
// error texts are searched by substring, so the first code found in a text wins.
std::span<const QLatin1StringView> knownServerErrorCodes();

// The first known code, in list order, that occurs anywhere in the text. The result views the
// table's own entry, so a caller can compare it with a code or switch on it without copying.
std::optional<QLatin1StringView> findKnownErrorCode(const QString& text);
bool isKnownServerErrorCode(QStringView code);

// For the database-call error its message, details and hint joined by blanks (a missing part as
// an empty text); for any other error its text form.
QString describeServerError(const std::exception& error);

// The code of an authentication or access failure (forbidden, mfa_required, rate_limited, ...):
// none for the authentication transport failure, authErrorCodeOf for other authentication errors,
// else the known code found in describeServerError.
std::optional<QString> authErrorCode(const std::exception& error);
std::optional<QString> authErrorCodeOf(const BackendAuthError& error);
// A code guessed from the wording of a one-time-code refusal.
std::optional<QString> otpErrorCode(const QString& message);
