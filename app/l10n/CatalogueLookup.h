#pragma once

#include "l10n/AccountLocalizations.h"
#include "l10n/AppLocalizations.h"
#include "l10n/LanguageCodes.h"
#include "l10n/VenueLocalizations.h"

#include <QFuture>
#include <QLocale>

#include <memory>
#include <stdexcept>

// Raised by a lookup for a language that has no catalogue class; the root view never asks for one.
class UnsupportedLocaleError : public std::logic_error {
public:
    UnsupportedLocaleError(const char* catalogue, const QLocale& locale);
};

// The language class of the locale's normalised language; throws UnsupportedLocaleError.
std::shared_ptr<const AppLocalizations> lookupAppLocalizations(const QLocale& locale);
std::shared_ptr<const VenueLocalizations> lookupVenueLocalizations(const QLocale& locale);
std::shared_ptr<const AccountLocalizations> lookupAccountLocalizations(const QLocale& locale);

// The loads are already complete when they return: every text is compiled in, so the first frame after
// a locale change shows the new texts. An unsupported locale throws at once.
QFuture<std::shared_ptr<const AppLocalizations>> loadAppLocalizations(const QLocale& locale);
QFuture<std::shared_ptr<const VenueLocalizations>> loadVenueLocalizations(const QLocale& locale);
QFuture<std::shared_ptr<const AccountLocalizations>> loadAccountLocalizations(const QLocale& locale);

// Catalogue objects change only with the locale, never because the loaders were made again.
constexpr bool neverReloadTexts()
{
    return false;
}

// The text loaders a localisation scope is built from, one per catalogue; stateless.
struct AppTextsLoader {
    bool isSupported(const QLocale& locale) const { return isSupportedAppLanguage(locale); }
    QFuture<std::shared_ptr<const AppLocalizations>> load(const QLocale& locale) const
    {
        return loadAppLocalizations(locale);
    }
    bool shouldReload(const AppTextsLoader&) const { return neverReloadTexts(); }
};

struct VenueTextsLoader {
    bool isSupported(const QLocale& locale) const { return isSupportedAppLanguage(locale); }
    QFuture<std::shared_ptr<const VenueLocalizations>> load(const QLocale& locale) const
    {
        return loadVenueLocalizations(locale);
    }
    bool shouldReload(const VenueTextsLoader&) const { return neverReloadTexts(); }
};

struct AccountTextsLoader {
    bool isSupported(const QLocale& locale) const { return isSupportedAppLanguage(locale); }
    QFuture<std::shared_ptr<const AccountLocalizations>> load(const QLocale& locale) const
    {
        return loadAccountLocalizations(locale);
    }
    bool shouldReload(const AccountTextsLoader&) const { return neverReloadTexts(); }
};
