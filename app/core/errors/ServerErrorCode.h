#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringView>

#include <exception>
#include <optional>

// The code and detail of a venue-side refusal, taken only from the database-call error: its
// message trimmed and split at the first ":" (the detail is none without one).
struct ServerErrorCode {
    QString code;
    std::optional<QString> detail;
};

std::optional<ServerErrorCode> splitServerErrorCode(const std::exception& error);

// Lower-case letters, digits and underscores, 2 to 40 characters, the whole text.
const QRegularExpression& errorCodePattern();

// A code beginning "bad_" that names a reference the screen holds (its data is stale), as
// opposed to the few "bad_" codes that judge the input itself.
bool isBadReferenceCode(const std::exception& error);

// True when the failure is a database-call error whose code (the trimmed message before the first
// ":") is exactly `code`; false for every other failure, network failures and time-outs included.
bool hasServerErrorCode(const std::exception& error, QStringView code);
bool hasServerErrorCode(const std::exception_ptr& error, QStringView code);
