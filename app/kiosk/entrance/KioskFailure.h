#pragma once

#include "core/rpc/KioskErrors.h"

#include <QString>

#include <exception>
#include <optional>

class AppLocalizations;

// A failed kiosk call, sorted by what the entrance does about it. The steps catch everything in
// their coroutines and sort here: GCC 12 mishandles temporaries of conditional expressions and
// returns inside the try blocks of a coroutine, so the coroutines keep those blocks plain.
struct KioskFailure {
    enum class Kind { passRefused, offline, refused, server, other };
    Kind kind = Kind::other;
    std::optional<PassRefusalReason> reason;
    // The refusal's or the server's code; for a refusal its part before the first ":" in `kind`.
    QString code;
    bool retryLater = false;
    // The connection failed its certificate check (a server failure of its own code).
    bool notSecure = false;

    // The part of the code before the first ":".
    QString codeKind() const { return code.section(QLatin1Char(':'), 0, 0); }
};

KioskFailure classifyKioskFailure(const std::exception_ptr& error);

// The text of an offline or server failure: no connection, not secure, try again in a moment, or the
// generic one.
QString kioskFailureText(const AppLocalizations& texts, const KioskFailure& failure);
