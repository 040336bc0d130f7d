#pragma once

#include <QLocale>
#include <QString>

#include <optional>

// The language of the sign-in e-mails for the locale the application shows: "pl" or "en".
QString emailLanguageFor(const QLocale& locale);

// Whether the address, trimmed and without regard to case, is the configured review account.
bool isReviewAccount(const QString& email, const std::optional<QString>& reviewAccountEmail);
bool isReviewAccount(const QString& email);

// The TOTP key address to show as a QR code: the product icon is added as `image` unless the
// address already names one.
QString authenticatorQrAddress(const QString& uri, const QString& iconAddress);
QString authenticatorQrAddress(const QString& uri);
