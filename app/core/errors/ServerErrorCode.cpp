/*
 * Reads a refusal's code from the message of a database error, and only from there; any other
 * failure has no code. The tests below all go through splitServerErrorCode, so they agree on what
 * the code is.
 */
#include "core/errors/ServerErrorCode.h"

#include "core/backend/BackendErrors.h"

#include <array>

// "missing:permit_number" gives the code "missing" and the detail "permit_number". Only the first
// colon splits, so "a:b:c" has the detail "b:c", and "missing:" has an empty detail, which is not
// the same as none.
std::optional<ServerErrorCode> splitServerErrorCode(const std::exception& error)
{
    auto db = dynamic_cast<const BackendDatabaseError*>(&error);
    if (!db)
        return std::nullopt;
    const QString message = db->message().trimmed();
    if (message.isEmpty())
        return std::nullopt;
    const qsizetype colon = message.indexOf(u':');
    if (colon < 0)
        return ServerErrorCode { message, std::nullopt };
    return ServerErrorCode { message.left(colon), message.mid(colon + 1) };
}

const QRegularExpression& errorCodePattern()
{
    static const QRegularExpression pattern(QStringLiteral("^[a-z0-9_]{2,40}$"));
    return pattern;
}

// "bad_lane" is true and "bad_reason" false. The exceptions are compared whole, so a new "bad_"
// code about the input itself must be added to this list.
bool isBadReferenceCode(const std::exception& error)
{
    static constexpr std::array<const char*, 6> inputCodes { "bad_reason", "bad_input", "bad_amounts",
        "bad_invoice", "bad_tag", "bad_instructor" };
    const auto split = splitServerErrorCode(error);
    if (!split || !split->code.startsWith(QLatin1StringView("bad_")))
        return false;
    for (const char* code : inputCodes) {
        if (split->code == QLatin1StringView(code))
            return false;
    }
    return true;
}

bool hasServerErrorCode(const std::exception& error, QStringView code)
{
    const auto split = splitServerErrorCode(error);
    return split && split->code == code;
}

bool hasServerErrorCode(const std::exception_ptr& error, QStringView code)
{
    // Rethrowing needs a pointer that holds an exception, so an empty one is answered here.
    if (!error)
        return false;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return hasServerErrorCode(e, code);
    } catch (...) {
        return false;
    }
}
