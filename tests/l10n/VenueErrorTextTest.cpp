/*
 * Checks which sentence a venue user reads for a given failure. Database refusals are looked up by
 * the code in their message, connection failures of several types share one offline sentence, and
 * the rest ends in a generic text, with the code added when the message looks like one. The first
 * two tests call venueErrorText with the English catalogue; the last goes through
 * readVenueErrorText, which takes the language from a widget.
 */
#include "l10n/VenueErrorText.h"

#include "core/backend/BackendErrors.h"
#include "core/rpc/CallTimeoutError.h"
#include "core/rpc/KioskErrors.h"
#include "l10n/CatalogueLookup.h"
#include "l10n/LocalizationScope.h"
#include "l10n/SupportAddress.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace Qt::StringLiterals;

// Only the message varies between cases; the other arguments stay fixed, so a difference in the
// result comes from the code in the message.
BackendDatabaseError refusal(const QString& message)
{
    return BackendDatabaseError(message, u"P0001"_s, std::nullopt, std::nullopt, 400);
}

class VenueErrorTextTest : public ::testing::Test {
protected:
    // Taken from the catalogue, so rewording the generic text does not break the tests, unlike the
    // sentences spelled out in the cases.
    QString generic() const { return m_en->somethingWentWrongTryAgainAnd2(); }
    QString genericWithCode(const QString& code) const { return m_en->somethingWentWrongTryAgainAnd(code); }

    std::shared_ptr<const VenueLocalizations> m_en = lookupVenueLocalizations(QLocale(QLocale::English));
};

// Spaces around a code are ignored. An unknown detail of "missing" falls back to the text of the
// bare code, so "missing:first_name" reads like "missing", while "too_long" has no such fallback.
// "Lane_busy" differs from "lane_busy" only in its capital letter and already loses the code in
// the text.
TEST_F(VenueErrorTextTest, ServerCodesAndTheirDetails)
{
    const struct {
        const char* message;
        QString text;
    } cases[] = {
        { "  bill_changed  ", u"The bill has changed"_s },
        // Only missing and too_long look at the detail.
        { "bill_changed:now", u"The bill has changed"_s },
        { "bad_ammo", u"That choice is no longer available. Refresh and try again."_s },
        { "try_again", u"Something is wrong with the data. Check it and try again."_s },
        { "helper_code_disabled", u"The daily helper code is turned off in the zorar settings."_s },
        { "missing:permit_number", u"Enter the firearms permit number (at least 3 characters)."_s },
        { "missing:permit_issuer", u"Enter the authority that issued the permit (at least 2 characters)."_s },
        { "missing:first_name", u"A required field is empty."_s },
        { "missing", u"A required field is empty."_s },
        { "too_long:permit_issuer", u"The authority name is too long (at most 120 characters)."_s },
        { "too_long:group", u"This text is too long."_s },
        // The table names no other detail of too_long, and the colon keeps it from looking like a code.
        { "too_long:notes", generic() },
        { "too_long", genericWithCode(u"too_long"_s) },
        // Unlisted codes are shown with the code; texts that are not codes without it.
        { "lane_busy", genericWithCode(u"lane_busy"_s) },
        { " lane_busy ", genericWithCode(u"lane_busy"_s) },
        { "Lane_busy", generic() },
        { "x", generic() },
        { "error", generic() },
        { "unknown", generic() },
        // Access codes come after the table, found anywhere in the text.
        { "forbidden", u"You do not have permission to do this."_s },
        { "mfa_required", u"Confirm with the code from your app and try again."_s },
        { "mfa_stale",
            u"Sign in again with the code from your authenticator app (2FA) and try once more."_s },
    };
    for (const auto& c : cases)
        EXPECT_EQ(venueErrorText(*m_en, refusal(QString::fromLatin1(c.message))), c.text) << c.message;
}

TEST_F(VenueErrorTextTest, NetworkAndOtherFailures)
{
    const QString offline = u"No connection to the server. Check your internet and try again."_s;
    EXPECT_EQ(venueErrorText(*m_en, CallTimeoutError(std::chrono::seconds(15))), offline);
    EXPECT_EQ(
        venueErrorText(*m_en, BackendTransportError(BackendTransportError::Kind::refused, u"refused"_s)),
        offline);
    EXPECT_EQ(venueErrorText(*m_en, BackendAuthTransportError(u"host down"_s)), offline);
    // Recognised by its wording alone, since the type is a plain std::runtime_error; the same type
    // with "bill_changed" gets the generic text below.
    EXPECT_EQ(venueErrorText(*m_en, std::runtime_error("ClientException: Connection closed")), offline);

    // Only the database-call error carries a code for the table and the generic text.
    EXPECT_EQ(venueErrorText(*m_en, KioskServerError(u"bill_changed"_s)), generic());
    EXPECT_EQ(venueErrorText(*m_en, std::runtime_error("bill_changed")), generic());
    // Access codes are also understood in a refused kiosk request, not just in a database error.
    EXPECT_EQ(venueErrorText(*m_en, KioskRequestRefusedError(u"forbidden"_s)),
        u"You do not have permission to do this."_s);
    EXPECT_TRUE(generic().contains(supportAddress()));
}

TEST_F(VenueErrorTextTest, AThrownFailureReadsInTheLanguageOfTheScreen)
{
    QWidget root;
    new LocalizationScope(QLocale(QLocale::Polish), LocalizationScope::allCatalogues(), &root);
    // The scope was given root, not this widget, so Polish has to be found by way of the parent.
    // Being declared after root, screen is destroyed first and root never tries to delete it.
    QWidget screen(&root);
    const auto polish = lookupVenueLocalizations(QLocale(QLocale::Polish));
    const QString generic = polish->somethingWentWrongTryAgainAnd2();

    // make_exception_ptr wraps the error without a throw in the test; the reader has to recover
    // the concrete type from the pointer to find the code.
    EXPECT_EQ(readVenueErrorText(&screen, std::make_exception_ptr(refusal(u"bill_changed"_s))),
        polish->theBillHasChanged());
    EXPECT_EQ(
        readVenueErrorText(&screen, std::make_exception_ptr(CallTimeoutError(std::chrono::seconds(15)))),
        polish->noConnectionToTheServerCheck());
    // What is no std::exception, and no failure at all, never escape: the generic text.
    EXPECT_EQ(readVenueErrorText(&screen, std::make_exception_ptr(42)), generic);
    // Rethrowing an empty exception_ptr is undefined, so this case must be told apart before any
    // rethrow.
    EXPECT_EQ(readVenueErrorText(&screen, std::exception_ptr()), generic);
}

} // namespace
