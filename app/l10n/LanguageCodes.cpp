/*
 * Reduces locales and raw locale names to language codes and tests them against one fixed list.
 * Both routes pass through normalizedLanguageCode, so a deprecated code is replaced before it is
 * compared.
 */
#include "l10n/LanguageCodes.h"

const QStringList& catalogueLanguages()
{
    // Positions matter as well as contents: the catalogue lookup casts an index in this list to
    // its own enumeration.
    static const QStringList languages { QStringLiteral("cs"), QStringLiteral("de"), QStringLiteral("en"),
        QStringLiteral("es"), QStringLiteral("fr"), QStringLiteral("lt"), QStringLiteral("pl"),
        QStringLiteral("sk"), QStringLiteral("uk") };
    return languages;
}

QString normalizedLanguageCode(const QString& code)
{
    return deprecatedLanguageCodes().value(code, code);
}

QString normalizedLanguageCodeOf(const QLocale& locale)
{
    // The C locale has no language code of its own and so matches none of the nine.
    return normalizedLanguageCode(QLocale::languageToCode(locale.language()));
}

QString languageSubtagOf(QStringView localeName)
{
    // "uk_UA.UTF-8" stops at the underscore and gives "uk"; a name without a separator is taken
    // whole.
    qsizetype end = 0;
    while (end < localeName.size() && localeName[end] != u'-' && localeName[end] != u'_'
        && localeName[end] != u'.' && localeName[end] != u'@')
        ++end;
    return localeName.first(end).toString().toLower();
}

bool isSupportedAppLanguage(const QLocale& locale)
{
    return catalogueLanguages().contains(normalizedLanguageCodeOf(locale));
}

QLocale resolveAppLocale(const QStringList& preferredLocales)
{
    for (const QString& name : preferredLocales) {
        const QString code = normalizedLanguageCode(languageSubtagOf(name));
        if (catalogueLanguages().contains(code))
            return QLocale(code);
    }
    return QLocale(QLocale::English);
}
