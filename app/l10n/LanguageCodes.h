#pragma once

#include <QHash>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStringView>

// The nine languages of the catalogues, in catalogue order: cs, de, en, es, fr, lt, pl, sk, uk.
const QStringList& catalogueLanguages();

// Deprecated language subtags of the IANA registry with their preferred values (iw -> he, ...).
const QHash<QString, QString>& deprecatedLanguageCodes();

// The language code with a deprecated code replaced by its preferred value; anything else unchanged.
QString normalizedLanguageCode(const QString& code);

// The normalised language code of a locale; territory, script and variant play no part.
QString normalizedLanguageCodeOf(const QLocale& locale);

// The language subtag of a locale name such as "de-AT", "pt_BR" or "uk_UA.UTF-8", lower-cased.
QString languageSubtagOf(QStringView localeName);

// The supported-test of the three text loaders.
bool isSupportedAppLanguage(const QLocale& locale);

// The first preferred locale (names as QLocale::uiLanguages gives them) whose language is one of
// the nine, reduced to its language; English when none is.
QLocale resolveAppLocale(const QStringList& preferredLocales);
