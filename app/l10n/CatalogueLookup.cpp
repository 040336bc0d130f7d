/*
 * Turns a locale into an immutable catalogue of texts in its language. The locale is reduced to a
 * normalised language code, whose position in catalogueLanguages() selects an enumerator, and one
 * template shared by the three lookups constructs the class for it. A language outside that list
 * ends in UnsupportedLocaleError. The load functions run the same synchronous lookup and wrap its
 * result in a finished future.
 */
#include "l10n/CatalogueLookup.h"

#include "l10n/AccountLocalizationsLanguages.h"
#include "l10n/AppLocalizationsLanguages.h"
#include "l10n/VenueLocalizationsLanguages.h"

#include <QFuture>

namespace {

// The order must match catalogueLanguages() entry for entry, because languageOf casts a list index
// straight to this type. None stays last, outside the range of valid indexes.
enum class Language { Czech, German, English, Spanish, French, Lithuanian, Polish, Slovak, Ukrainian, None };

Language languageOf(const QLocale& locale)
{
    // "de-AT" becomes "de", which is at index 1 and so German; a code that is not in the list
    // gives -1 and so None.
    const qsizetype index = catalogueLanguages().indexOf(normalizedLanguageCodeOf(locale));
    return index < 0 ? Language::None : static_cast<Language>(index);
}

// The class arguments are positional and follow the order of Language. Two of them swapped would
// still compile and hand out the wrong language. Each call constructs a new object; nothing is
// cached here.
template<typename Catalogue, typename Cs, typename De, typename En, typename Es, typename Fr, typename Lt,
    typename Pl, typename Sk, typename Uk>
std::shared_ptr<const Catalogue> make(const char* name, const QLocale& locale)
{
    switch (languageOf(locale)) {
    case Language::Czech:
        return std::make_shared<Cs>();
    case Language::German:
        return std::make_shared<De>();
    case Language::English:
        return std::make_shared<En>();
    case Language::Spanish:
        return std::make_shared<Es>();
    case Language::French:
        return std::make_shared<Fr>();
    case Language::Lithuanian:
        return std::make_shared<Lt>();
    case Language::Polish:
        return std::make_shared<Pl>();
    case Language::Slovak:
        return std::make_shared<Sk>();
    case Language::Ukrainian:
        return std::make_shared<Uk>();
    // Leaves the switch for the throw below, so a null pointer is never returned for an unknown
    // language.
    case Language::None:
        break;
    }
    throw UnsupportedLocaleError(name, locale);
}

QString unsupportedLocaleText(const char* catalogue, const QLocale& locale)
{
    return QStringLiteral(
        "%1.delegate failed to load unsupported locale \"%2\". This is likely an issue with the "
        "localizations generation tool. Please file an issue with a reproducible sample "
        "application and the configuration of the message generator that was used.")
        .arg(QLatin1String(catalogue), locale.name());
}

} // namespace

UnsupportedLocaleError::UnsupportedLocaleError(const char* catalogue, const QLocale& locale)
    : std::logic_error(unsupportedLocaleText(catalogue, locale).toStdString())
{
}

std::shared_ptr<const AppLocalizations> lookupAppLocalizations(const QLocale& locale)
{
    return make<AppLocalizations, AppLocalizationsCzech, AppLocalizationsGerman, AppLocalizationsEnglish,
        AppLocalizationsSpanish, AppLocalizationsFrench, AppLocalizationsLithuanian, AppLocalizationsPolish,
        AppLocalizationsSlovak, AppLocalizationsUkrainian>("AppLocalizations", locale);
}

std::shared_ptr<const VenueLocalizations> lookupVenueLocalizations(const QLocale& locale)
{
    return make<VenueLocalizations, VenueLocalizationsCzech, VenueLocalizationsGerman,
        VenueLocalizationsEnglish, VenueLocalizationsSpanish, VenueLocalizationsFrench,
        VenueLocalizationsLithuanian, VenueLocalizationsPolish, VenueLocalizationsSlovak,
        VenueLocalizationsUkrainian>("VenueLocalizations", locale);
}

std::shared_ptr<const AccountLocalizations> lookupAccountLocalizations(const QLocale& locale)
{
    return make<AccountLocalizations, AccountLocalizationsCzech, AccountLocalizationsGerman,
        AccountLocalizationsEnglish, AccountLocalizationsSpanish, AccountLocalizationsFrench,
        AccountLocalizationsLithuanian, AccountLocalizationsPolish, AccountLocalizationsSlovak,
        AccountLocalizationsUkrainian>("AccountLocalizations", locale);
}

QFuture<std::shared_ptr<const AppLocalizations>> loadAppLocalizations(const QLocale& locale)
{
    // The lookup runs before the future is made, so its exception leaves this call directly and is
    // not stored in the future.
    return QtFuture::makeReadyFuture(lookupAppLocalizations(locale));
}

QFuture<std::shared_ptr<const VenueLocalizations>> loadVenueLocalizations(const QLocale& locale)
{
    return QtFuture::makeReadyFuture(lookupVenueLocalizations(locale));
}

QFuture<std::shared_ptr<const AccountLocalizations>> loadAccountLocalizations(const QLocale& locale)
{
    return QtFuture::makeReadyFuture(lookupAccountLocalizations(locale));
}
