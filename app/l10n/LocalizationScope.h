#pragma once

#include "l10n/AccountLocalizations.h"
#include "l10n/AppLocalizations.h"
#include "l10n/VenueLocalizations.h"

#include <QFlags>
#include <QLocale>
#include <QObject>

#include <memory>

// Owns the catalogue objects of the current locale for the views below its owner. The root view makes
// one as its own child; views find the nearest one through their parents (then the application's, for
// windows without a parent) and ask again on localeChanged.
class LocalizationScope : public QObject {
    Q_OBJECT

public:
    enum class Catalogue { App = 0x1, Venue = 0x2, Account = 0x4 };
    Q_DECLARE_FLAGS(Catalogues, Catalogue)

    static constexpr Catalogues allCatalogues()
    {
        return Catalogues(Catalogue::App) | Catalogue::Venue | Catalogue::Account;
    }

    // owner: the root view, or the application object for a scope every window shares. The locale is
    // a resolved one; an unsupported locale throws UnsupportedLocaleError.
    LocalizationScope(const QLocale& locale, Catalogues catalogues, QObject* owner);

    QLocale locale() const { return m_locale; }

    // A new language replaces the catalogue objects and emits localeChanged; the same language keeps them.
    void setLocale(const QLocale& locale);

    // Null when the scope does not serve that catalogue.
    const AppLocalizations* app() const { return m_app.get(); }
    const VenueLocalizations* venue() const { return m_venue.get(); }
    // The same held: it outlives a change of language, for work that awaits between its texts.
    std::shared_ptr<const VenueLocalizations> sharedVenue() const { return m_venue; }
    std::shared_ptr<const AppLocalizations> sharedApp() const { return m_app; }
    const AccountLocalizations* account() const { return m_account.get(); }

    // The nearest scope above context (context itself included), else the application's; null when none.
    static LocalizationScope* find(const QObject* context);

Q_SIGNALS:
    void localeChanged();

private:
    void load(const QLocale& locale);

    Catalogues m_catalogues;
    QLocale m_locale;
    std::shared_ptr<const AppLocalizations> m_app;
    std::shared_ptr<const VenueLocalizations> m_venue;
    std::shared_ptr<const AccountLocalizations> m_account;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(LocalizationScope::Catalogues)

// The catalogue of the scope above context. The root view publishes one on its window, so every view
// and dialog of the window finds it; a call from anywhere else throws MissingScopeError.
const AppLocalizations& appLocalizationsOf(const QObject* context);
const VenueLocalizations& venueLocalizationsOf(const QObject* context);
// The catalogues held by their shared pointers, for a coroutine that keeps one across an await.
std::shared_ptr<const VenueLocalizations> sharedVenueLocalizationsOf(const QObject* context);
std::shared_ptr<const AppLocalizations> sharedAppLocalizationsOf(const QObject* context);
const AccountLocalizations& accountLocalizationsOf(const QObject* context);
