/*
 * Holds the catalogue objects of one language and lets code reach them from a QObject.
 * Construction and a change of language both go through load, which replaces the objects together.
 * The free functions use find to get from a context to a scope, and throw when there is none or it
 * lacks the catalogue. The references they return last only as long as the object is held, so code
 * that may outlast a language change takes the shared pointer.
 */
#include "l10n/LocalizationScope.h"

#include "core/scope/MissingScopeError.h"
#include "l10n/CatalogueLookup.h"
#include "l10n/LanguageCodes.h"

#include <QCoreApplication>

LocalizationScope::LocalizationScope(const QLocale& locale, Catalogues catalogues, QObject* owner)
    : QObject(owner)
    , m_catalogues(catalogues)
{
    load(locale);
}

void LocalizationScope::setLocale(const QLocale& locale)
{
    // Only languages are compared: going from de-DE to de-AT returns here, emits nothing and
    // leaves locale() at de-DE.
    if (normalizedLanguageCodeOf(locale) == normalizedLanguageCodeOf(m_locale))
        return;
    load(locale);
    // Emitted after the swap, so that a slot asking again gets the new texts; if load throws,
    // there is no signal.
    Q_EMIT localeChanged();
}

void LocalizationScope::load(const QLocale& locale)
{
    // Load all first so that a failing load leaves the previous objects in place.
    std::shared_ptr<const AppLocalizations> app;
    std::shared_ptr<const VenueLocalizations> venue;
    std::shared_ptr<const AccountLocalizations> account;
    // result() does not block, because the loader returns a finished future. A catalogue that is
    // not flagged stays null.
    if (m_catalogues.testFlag(Catalogue::App))
        app = AppTextsLoader().load(locale).result();
    if (m_catalogues.testFlag(Catalogue::Account))
        account = AccountTextsLoader().load(locale).result();
    if (m_catalogues.testFlag(Catalogue::Venue))
        venue = VenueTextsLoader().load(locale).result();
    m_locale = locale;
    m_app = std::move(app);
    m_venue = std::move(venue);
    m_account = std::move(account);
}

LocalizationScope* LocalizationScope::find(const QObject* context)
{
    // Only direct children are searched at each level; a recursive search could return a scope
    // that belongs to a sibling branch. A null context goes straight to the application.
    for (const QObject* object = context; object; object = object->parent())
        if (auto* scope = object->findChild<LocalizationScope*>(QString(), Qt::FindDirectChildrenOnly))
            return scope;
    if (const QObject* application = QCoreApplication::instance())
        return application->findChild<LocalizationScope*>(QString(), Qt::FindDirectChildrenOnly);
    return nullptr;
}

namespace {

template<typename Catalogue>
const Catalogue& require(const Catalogue* catalogue, const char* name, const QObject* context)
{
    if (!catalogue)
        throw MissingScopeError(QString::fromLatin1(name), context);
    return *catalogue;
}

} // namespace

const AppLocalizations& appLocalizationsOf(const QObject* context)
{
    const LocalizationScope* scope = LocalizationScope::find(context);
    return require(scope ? scope->app() : nullptr, "AppLocalizations", context);
}

const VenueLocalizations& venueLocalizationsOf(const QObject* context)
{
    const LocalizationScope* scope = LocalizationScope::find(context);
    return require(scope ? scope->venue() : nullptr, "VenueLocalizations", context);
}

std::shared_ptr<const VenueLocalizations> sharedVenueLocalizationsOf(const QObject* context)
{
    const LocalizationScope* scope = LocalizationScope::find(context);
    // Called only for its check: once it returns, scope cannot be null below.
    require(scope ? scope->venue() : nullptr, "VenueLocalizations", context);
    return scope->sharedVenue();
}

std::shared_ptr<const AppLocalizations> sharedAppLocalizationsOf(const QObject* context)
{
    const LocalizationScope* scope = LocalizationScope::find(context);
    require(scope ? scope->app() : nullptr, "AppLocalizations", context);
    return scope->sharedApp();
}

const AccountLocalizations& accountLocalizationsOf(const QObject* context)
{
    const LocalizationScope* scope = LocalizationScope::find(context);
    return require(scope ? scope->account() : nullptr, "AccountLocalizations", context);
}
