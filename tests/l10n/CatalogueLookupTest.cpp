/*
 * Checks the way from a user's preferred languages to finished texts. A preference list is first
 * resolved to a supported locale, with English as the fallback; the lookups then turn a locale
 * into the text object of its language and throw for a language without one. The load functions
 * wrap the same result in a future that is already finished. The tests share no state and can run
 * in any order.
 */
#include "l10n/CatalogueLookup.h"

#include "l10n/AppLocalizationsLanguages.h"
#include "l10n/LanguageCodes.h"
#include "l10n/SupportAddress.h"
#include "l10n/VenueLocalizationsLanguages.h"

#include <gtest/gtest.h>

namespace {

TEST(LocaleResolution, FirstSupportedPreferredLanguageWins)
{
    // The list is walked in order and unsupported entries are passed over: "pt", "pl" gives pl,
    // and "pt" alone falls back to en. Territory and encoding are dropped, so "de_AT.UTF-8" gives
    // de. An empty list and "C" also end at en.
    const struct {
        QStringList preferred;
        const char* language;
    } cases[] = {
        { { "uk", "en" }, "uk" },
        { { "de-AT" }, "de" },
        { { "de_AT.UTF-8" }, "de" },
        { { "pt", "pl" }, "pl" },
        { { "pt" }, "en" },
        { { "iw" }, "en" },
        { { "iw", "cs-CZ" }, "cs" },
        { {}, "en" },
        { { "C" }, "en" },
    };
    for (const auto& c : cases) {
        const QLocale resolved = resolveAppLocale(c.preferred);
        EXPECT_EQ(QLocale::languageToCode(resolved.language()), QString::fromLatin1(c.language))
            << c.preferred.join(u',').toStdString();
        EXPECT_TRUE(isSupportedAppLanguage(resolved));
    }
}

TEST(LocaleResolution, DeprecatedCodesNeverReachASupportedLanguage)
{
    const auto& table = deprecatedLanguageCodes();
    EXPECT_EQ(table.size(), 78);
    EXPECT_EQ(table.value(QStringLiteral("iw")), QStringLiteral("he"));
    EXPECT_EQ(table.value(QStringLiteral("mo")), QStringLiteral("ro"));
    // Neither the old code nor its replacement may be a catalogue language. So mapping iw to he,
    // for example, cannot change which language is resolved: both are unsupported.
    for (auto it = table.begin(); it != table.end(); ++it) {
        EXPECT_FALSE(catalogueLanguages().contains(it.key())) << it.key().toStdString();
        EXPECT_FALSE(catalogueLanguages().contains(it.value())) << it.value().toStdString();
    }
}

TEST(CatalogueLookup, GivesTheLanguageClassWithItsLocaleName)
{
    const auto venue = lookupVenueLocalizations(QLocale(QLocale::Polish, QLocale::Poland));
    EXPECT_NE(dynamic_cast<const VenueLocalizationsPolish*>(venue.get()), nullptr);
    EXPECT_EQ(venue->localeName(), QStringLiteral("pl"));

    // Territory plays no part.
    const auto app = lookupAppLocalizations(QLocale(QLocale::German, QLocale::Austria));
    EXPECT_NE(dynamic_cast<const AppLocalizationsGerman*>(app.get()), nullptr);
    EXPECT_EQ(app->localeName(), QStringLiteral("de"));

    EXPECT_EQ(lookupAccountLocalizations(QLocale(QLocale::English))->weSentACodeTo(QStringLiteral("a@b.pl")),
        QStringLiteral("We sent a code to a@b.pl."));
}

TEST(CatalogueLookup, UnsupportedLocaleFailsNamingCatalogueAndLocale)
{
    const QLocale portuguese(QLocale::Portuguese, QLocale::Brazil);
    EXPECT_FALSE(isSupportedAppLanguage(portuguese));
    EXPECT_FALSE(isSupportedAppLanguage(QLocale::c()));
    // A try block and not EXPECT_THROW, because the whole message is compared. It names the
    // catalogue and the locale with its territory, pt_BR.
    try {
        lookupVenueLocalizations(portuguese);
        FAIL() << "no error";
    } catch (const UnsupportedLocaleError& error) {
        EXPECT_EQ(std::string(error.what()),
            "VenueLocalizations.delegate failed to load unsupported locale \"pt_BR\". This is likely an "
            "issue with "
            "the localizations generation tool. Please file an issue with a reproducible sample application "
            "and the "
            "configuration of the message generator that was used.");
    }
    // The error leaves the call itself; it is not stored in the future.
    EXPECT_THROW(loadAppLocalizations(QLocale(QLocale::Hebrew)), UnsupportedLocaleError);
}

TEST(CatalogueLookup, LoadIsCompleteOnReturn)
{
    const auto future = loadAccountLocalizations(QLocale(QLocale::Slovak));
    // Asserted before result(), which would block on an unfinished future.
    ASSERT_TRUE(future.isFinished());
    EXPECT_NE(future.result(), nullptr);
    EXPECT_FALSE(AppTextsLoader().shouldReload(AppTextsLoader()));
}

TEST(CatalogueTexts, PlaceholdersQuotesAndAddressAreJoined)
{
    const auto venue = lookupVenueLocalizations(QLocale(QLocale::English));
    EXPECT_EQ(venue->theSignaturesBelowConfirmThatThe(QStringLiteral("Cup"), QStringLiteral("2026")),
        QStringLiteral(
            "The signatures below confirm that the results of the competition \"Cup\" (2026) are true "
            "and correct."));
    EXPECT_EQ(venue->theZorarHasEntriesAndA(25000, 20000),
        QStringLiteral(
            "The zorar has 25000 entries, and a printout holds at most 20000. Narrow the date zorar."));
    EXPECT_EQ(venue->somethingWentWrongTryAgainAnd(QStringLiteral("lane_busy")),
        QStringLiteral("Something went wrong. Try again, and if it keeps happening write to ")
            + supportAddress() + QStringLiteral(" (code: lane_busy)."));
    // Empty arguments do not drop the joiner.
    EXPECT_EQ(venue->commaPair(QString(), QString()), QStringLiteral(", "));
    EXPECT_FALSE(supportAddress().isEmpty());
}

} // namespace
