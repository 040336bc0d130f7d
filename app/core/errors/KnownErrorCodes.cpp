/*
 * Maps failures to the short codes that the applications share. A database error or other plain
 * error is flattened to text and searched for a table entry, while an authentication error is
 * judged by its own code, then its status, then its wording. authErrorCode is the entry that
 * chooses between these paths, and no code at all is a normal result.
 */
#include "core/errors/KnownErrorCodes.h"

#include "core/backend/BackendErrors.h"
#include "core/errors/AppError.h"

#include <array>

namespace {

using namespace Qt::StringLiterals;

// The upper-case entries and ":PAID" are codes of the payment provider.
constexpr std::array kKnownCodes {
    "media_body_too_long"_L1,
    "media_audience"_L1,
    "media_off"_L1,
    "invalid_keys"_L1,
    "rate_limited"_L1,
    "missing_fields"_L1,
    "duplicate_candidate"_L1,
    "mfa_stale"_L1,
    "mfa_required"_L1,
    "too_long"_L1,
    "already_pending"_L1,
    "already_member"_L1,
    "already_decided"_L1,
    "not_club"_L1,
    "feature_off"_L1,
    "forbidden"_L1,
    "licence_format"_L1,
    "bad_venue"_L1,
    "contact_email_required"_L1,
    "not_found"_L1,
    "invalid_email"_L1,
    "logo_url_invalid"_L1,
    "already_requested"_L1,
    "already_verified"_L1,
    "invalid_focus"_L1,
    "invalid_kind"_L1,
    "bad_name"_L1,
    "bad_pesel"_L1,
    "bad_phone"_L1,
    "bad_birth_date"_L1,
    "bad_branch"_L1,
    "invalid_settings"_L1,
    "branch_duplicate"_L1,
    "no_person"_L1,
    "bad_amount"_L1,
    "bad_paid_on"_L1,
    "bad_source"_L1,
    "bad_reason"_L1,
    "bad_role"_L1,
    "bad_alloc"_L1,
    "alloc_over_fee"_L1,
    "alloc_over_payment"_L1,
    "payment_shared"_L1,
    "already_voided"_L1,
    "bad_subject"_L1,
    "bad_body"_L1,
    "unknown_variable"_L1,
    "bad_template_name"_L1,
    "template_duplicate"_L1,
    "too_many_templates"_L1,
    "revoked"_L1,
    "not_member"_L1,
    "template_too_large"_L1,
    "bad_template_path"_L1,
    "template_missing"_L1,
    "bad_tags"_L1,
    "bank_too_many"_L1,
    "bad_payload"_L1,
    "bad_decision"_L1,
    "too_many"_L1,
    "bad_note_type"_L1,
    "bad_date"_L1,
    "no_recipients"_L1,
    "daily_limit"_L1,
    "rate_limit_week"_L1,
    "priority_exists"_L1,
    "env_in_use"_L1,
    "production_keys_missing"_L1,
    "payu_unreachable"_L1,
    "env_mismatch"_L1,
    "mode_conflict"_L1,
    "partner_not_configured"_L1,
    "club_only"_L1,
    "payu_not_ready"_L1,
    "channel_inactive"_L1,
    "too_soon"_L1,
    "consent"_L1,
    "no_account"_L1,
    "NO_BALANCE"_L1,
    "TRANS_TOO_OLD"_L1,
    "REFUND_DISABLED"_L1,
    "REFUND_TO_OFTEN"_L1,
    "REFUND_TOO_OFTEN"_L1,
    "TRANS_NOT_ENDED"_L1,
    ":PAID"_L1,
    "IDEMPOTENCY"_L1,
    "payu_misconfigured"_L1,
    "not_payu"_L1,
    "no_channel"_L1,
    "no_reply"_L1,
    "note_required"_L1,
    "invalid_resolution"_L1,
    "not_open"_L1,
    "not_closed"_L1,
    "bad_category"_L1,
    "bad_requester"_L1,
    "bad_assignee"_L1,
    "requester_conflict"_L1,
    "requester_locked"_L1,
    "duplicate_name"_L1,
    "blocked_unverified"_L1,
    "blocked_no_privacy_url"_L1,
    "invalid_privacy_url"_L1,
    "bad_due"_L1,
    "bad_section"_L1,
    "invalid_items"_L1,
    "invalid_status"_L1,
    "invalid_patch"_L1,
    "otp_expired"_L1,
    "invalid_otp"_L1,
    "over_email_send_rate_limit"_L1,
    "mfa_verification_failed"_L1,
};
// The array takes its size from its entries, so adding or removing a code stops the build until
// this number is changed too.
static_assert(kKnownCodes.size() == 112);

} // namespace

// The span views a table that exists for the whole run, so callers may keep it.
std::span<const QLatin1StringView> knownServerErrorCodes()
{
    return kKnownCodes;
}

// A longer code has to stand before a shorter one it contains. "bank_too_many" and
// "too_many_templates" both precede "too_many"; in the other order a text with either would yield
// "too_many".
std::optional<QLatin1StringView> findKnownErrorCode(const QString& text)
{
    for (QLatin1StringView code : kKnownCodes) {
        if (text.contains(code))
            return code;
    }
    return std::nullopt;
}

// Compares the whole code, unlike findKnownErrorCode: "too_long_name" contains a known code but is
// not one.
bool isKnownServerErrorCode(QStringView code)
{
    for (QLatin1StringView known : kKnownCodes) {
        if (code == known)
            return true;
    }
    return false;
}

QString describeServerError(const std::exception& error)
{
    // The details and the hint are included so that a code found only there is recognised as well.
    if (auto db = dynamic_cast<const BackendDatabaseError*>(&error))
        return db->message() + u' ' + db->details().value_or(QString()) + u' '
            + db->hint().value_or(QString());
    return errorText(error);
}

// The order of the tests decides mixed wordings: "Token has expired or is invalid" gives
// otp_expired, because "expired" is looked for before "invalid". The word "invalid" alone is not
// enough; "Invalid login credentials" names no token, otp or code and gives none.
std::optional<QString> otpErrorCode(const QString& message)
{
    const QString m = message.toLower();
    if (m.contains("expired"_L1))
        return u"otp_expired"_s;
    if (m.contains("rate limit"_L1) || m.contains("security purposes"_L1) || m.contains("too many"_L1))
        return u"rate_limited"_s;
    if (m.contains("invalid"_L1) && (m.contains("token"_L1) || m.contains("otp"_L1) || m.contains("code"_L1)))
        return u"invalid_otp"_s;
    return std::nullopt;
}

// A known code is returned as it is, whatever the status, so over_email_send_rate_limit with
// status 429 does not become rate_limited. A code that is neither known nor translated here falls
// through to the status and the wording: with the message "Token has expired" it ends as
// otp_expired.
std::optional<QString> authErrorCodeOf(const BackendAuthError& error)
{
    const QString& code = error.code();
    if (!code.isEmpty()) {
        if (isKnownServerErrorCode(code))
            return code;
        // These two codes are not in the table and are translated to entries that are.
        if (code == "over_request_rate_limit"_L1)
            return u"rate_limited"_s;
        if (code == "mfa_challenge_expired"_L1)
            return u"mfa_verification_failed"_s;
    } else if (error.status() == "422"_L1) {
        return u"mfa_verification_failed"_s;
    }
    if (error.status() == "429"_L1)
        return u"rate_limited"_s;
    return otpErrorCode(error.message());
}

std::optional<QString> authErrorCode(const std::exception& error)
{
    // Tested before anything else, so that the text of a failed connection is not searched for a
    // code.
    if (dynamic_cast<const BackendAuthTransportError*>(&error))
        return std::nullopt;
    if (auto auth = dynamic_cast<const BackendAuthError*>(&error))
        return authErrorCodeOf(*auth);
    if (auto known = findKnownErrorCode(describeServerError(error)))
        return QString(*known);
    return std::nullopt;
}
