#pragma once

#include <QString>

#include <optional>

// A new TOTP factor: the factor to challenge and confirm, and the key for the authenticator app
// (the otpauth address to show as a QR code, and the secret to type by hand).
struct TotpEnrolment {
    QString factorId;
    std::optional<QString> uri;
    std::optional<QString> secret;
};
