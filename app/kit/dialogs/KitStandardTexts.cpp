/*
 * Looks up the words of the standard controls in a built-in table keyed by language code. Each
 * public function passes its context to wordsFor, which picks the row from the locale that holds
 * there, and then converts one field of that row to a QString. The language is determined anew on
 * every call, so a text already fetched does not follow a later change of locale.
 */
#include "kit/dialogs/KitStandardTexts.h"

#include "l10n/LocalizationScope.h"

#include <QHash>
#include <QLocale>

namespace kit {

namespace {

// The rows of the table fill these fields by position: a new word needs the same place in every
// row, or the words after it shift into the wrong fields.
struct Words {
    const char* cancel;
    const char* ok;
    const char* search;
    const char* close;
    const char* pickDate;
    const char* previousMonth;
    const char* nextMonth;
};

const Words& wordsFor(const QObject* context)
{
    // Built on the first call and never changed afterwards, which keeps the returned reference
    // valid.
    static const QHash<QString, Words> table {
        { QStringLiteral("en"),
            { "Cancel", "OK", "Search", "Close", "Choose a date", "Previous month", "Next month" } },
        { QStringLiteral("pl"),
            { "Anuluj", "OK", "Szukaj", "Zamknij", "Wybierz datę", "Poprzedni miesiąc",
                "Następny miesiąc" } },
        { QStringLiteral("de"),
            { "Abbrechen", "OK", "Suchen", "Schließen", "Datum wählen", "Vorheriger Monat",
                "Nächster Monat" } },
        { QStringLiteral("cs"),
            { "Zrušit", "OK", "Hledat", "Zavřít", "Vyberte datum", "Předchozí měsíc", "Následující měsíc" } },
        { QStringLiteral("sk"),
            { "Zrušiť", "OK", "Hľadať", "Zavrieť", "Vyberte dátum", "Predchádzajúci mesiac",
                "Nasledujúci mesiac" } },
        { QStringLiteral("es"),
            { "Cancelar", "Aceptar", "Buscar", "Cerrar", "Elegir una fecha", "Mes anterior",
                "Mes siguiente" } },
        { QStringLiteral("fr"),
            { "Annuler", "OK", "Rechercher", "Fermer", "Choisir une date", "Mois précédent",
                "Mois suivant" } },
        { QStringLiteral("lt"),
            { "Atšaukti", "Gerai", "Ieškoti", "Uždaryti", "Pasirinkite datą", "Ankstesnis mėnuo",
                "Kitas mėnuo" } },
        { QStringLiteral("uk"),
            { "Скасувати", "ОК", "Пошук", "Закрити", "Виберіть дату", "Попередній місяць",
                "Наступний місяць" } },
    };
    const LocalizationScope* scope = LocalizationScope::find(context);
    const QLocale locale = scope ? scope->locale() : QLocale();
    // Only the language counts, not the territory: de_AT and de_CH both read the "de" row.
    const QString language = QLocale::languageToCode(locale.language());
    const auto it = table.constFind(language);
    // A language without a row, such as Italian, gets the English words. The "en" row must stay in
    // the table, because its iterator is dereferenced without a check.
    return it != table.constEnd() ? *it : *table.constFind(QStringLiteral("en"));
}

} // namespace

QString kitCancelText(const QObject* context)
{
    // The literals hold UTF-8, so a Latin-1 conversion would garble words such as "Zrušit".
    return QString::fromUtf8(wordsFor(context).cancel);
}

QString kitOkText(const QObject* context)
{
    return QString::fromUtf8(wordsFor(context).ok);
}

QString kitSearchText(const QObject* context)
{
    return QString::fromUtf8(wordsFor(context).search);
}

QString kitCloseText(const QObject* context)
{
    return QString::fromUtf8(wordsFor(context).close);
}

QString kitPickDateText(const QObject* context)
{
    return QString::fromUtf8(wordsFor(context).pickDate);
}

QString kitPreviousMonthText(const QObject* context)
{
    return QString::fromUtf8(wordsFor(context).previousMonth);
}

QString kitNextMonthText(const QObject* context)
{
    return QString::fromUtf8(wordsFor(context).nextMonth);
}

} // namespace kit
