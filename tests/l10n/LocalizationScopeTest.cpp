/*
 * Checks how widgets find their texts through a scope object placed among their parents. A lookup
 * climbs from the widget to the nearest scope, falls back to one on the application object, and
 * throws if none serves the wanted catalogue. Changing a scope's locale replaces its text objects
 * and emits a signal, so references taken earlier must be fetched again.
 */
#include "l10n/LocalizationScope.h"

#include "core/scope/MissingScopeError.h"
#include "l10n/CatalogueLookup.h"

#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using Catalogue = LocalizationScope::Catalogue;

TEST(LocalizationScope, ViewsBelowTheRootFindTheCataloguesOfItsLocale)
{
    QWidget root;
    auto* scope = new LocalizationScope(QLocale(QLocale::Polish), LocalizationScope::allCatalogues(), &root);
    auto* panel = new QWidget(&root);
    auto* field = new QWidget(panel);
    // A window of its own, but still a child of field, so the lookup climbs through it to the
    // scope.
    auto* dialog = new QWidget(field, Qt::Dialog);

    // Addresses are compared, which shows that the lookup hands out the scope's own object and not
    // another of the same language.
    EXPECT_EQ(&venueLocalizationsOf(field), scope->venue());
    EXPECT_EQ(&appLocalizationsOf(dialog), scope->app());
    EXPECT_EQ(venueLocalizationsOf(dialog).localeName(), QStringLiteral("pl"));
    EXPECT_EQ(&accountLocalizationsOf(panel), scope->account());

    // The nearest scope wins.
    auto* inner = new LocalizationScope(QLocale(QLocale::French), LocalizationScope::allCatalogues(), panel);
    EXPECT_EQ(&venueLocalizationsOf(field), inner->venue());
    EXPECT_EQ(&venueLocalizationsOf(&root), scope->venue());
}

TEST(LocalizationScope, NewLanguageReplacesTheObjectsAndTellsTheViews)
{
    QWidget root;
    LocalizationScope scope(QLocale(QLocale::English), LocalizationScope::allCatalogues(), nullptr);
    scope.setParent(&root);
    QSignalSpy changed(&scope, &LocalizationScope::localeChanged);
    const VenueLocalizations* english = scope.venue();

    // Same language, other territory: the objects stay and no signal is sent.
    scope.setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(scope.venue(), english);

    scope.setLocale(QLocale(QLocale::Ukrainian));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(venueLocalizationsOf(&root).localeName(), QStringLiteral("uk"));
    EXPECT_EQ(appLocalizationsOf(&root).localeName(), QStringLiteral("uk"));
    scope.setParent(nullptr);
}

TEST(LocalizationScope, UnsupportedLocaleKeepsTheCurrentObjects)
{
    LocalizationScope scope(QLocale(QLocale::German), LocalizationScope::allCatalogues(), nullptr);
    const AppLocalizations* german = scope.app();
    // The failed change must leave both the text object and the locale as they were.
    EXPECT_THROW(scope.setLocale(QLocale(QLocale::Portuguese)), UnsupportedLocaleError);
    EXPECT_EQ(scope.app(), german);
    EXPECT_EQ(scope.locale().language(), QLocale::German);
}

TEST(LocalizationScope, MissingCatalogueIsAProgrammingError)
{
    QWidget orphan;
    EXPECT_THROW(appLocalizationsOf(&orphan), MissingScopeError);

    // The key-store error application serves only the app catalogue.
    QWidget root;
    new LocalizationScope(QLocale(QLocale::Czech), Catalogue::App, &root);
    EXPECT_EQ(appLocalizationsOf(&root).localeName(), QStringLiteral("cs"));
    EXPECT_THROW(venueLocalizationsOf(&root), MissingScopeError);
    EXPECT_THROW(accountLocalizationsOf(&root), MissingScopeError);
}

TEST(LocalizationScope, WindowsWithoutParentUseTheApplicationScope)
{
    auto* scope = new LocalizationScope(
        QLocale(QLocale::Lithuanian), LocalizationScope::allCatalogues(), QCoreApplication::instance());
    QWidget window;
    EXPECT_EQ(venueLocalizationsOf(&window).localeName(), QStringLiteral("lt"));
    // Removes the scope from the application object, which outlives this test; otherwise later
    // lookups would still find it.
    delete scope;
    EXPECT_THROW(venueLocalizationsOf(&window), MissingScopeError);
}

} // namespace
