#include "kit/dialogs/KitStandardTexts.h"

#include "l10n/LocalizationScope.h"

#include <QHash>
#include <QLocale>

namespace kit {

namespace {

struct Words {
    const char* cancel;
    const char* ok;
    const char* search;
    const char* close;
};

const Words& wordsFor(const QObject* context)
{
    static const QHash<QString, Words> table {
        { QStringLiteral("en"), { "Cancel", "OK", "Search", "Close" } },
        { QStringLiteral("pl"), { "Anuluj", "OK", "Szukaj", "Zamknij" } },
        { QStringLiteral("de"), { "Abbrechen", "OK", "Suchen", "Schließen" } },
        { QStringLiteral("cs"), { "Zrušit", "OK", "Hledat", "Zavřít" } },
        { QStringLiteral("sk"), { "Zrušiť", "OK", "Hľadať", "Zavrieť" } },
        { QStringLiteral("es"), { "Cancelar", "Aceptar", "Buscar", "Cerrar" } },
        { QStringLiteral("fr"), { "Annuler", "OK", "Rechercher", "Fermer" } },
        { QStringLiteral("lt"), { "Atšaukti", "Gerai", "Ieškoti", "Uždaryti" } },
        { QStringLiteral("uk"), { "Скасувати", "ОК", "Пошук", "Закрити" } },
    };
    const LocalizationScope* scope = LocalizationScope::find(context);
    const QLocale locale = scope ? scope->locale() : QLocale();
    const QString language = QLocale::languageToCode(locale.language());
    const auto it = table.constFind(language);
    return it != table.constEnd() ? *it : *table.constFind(QStringLiteral("en"));
}

} // namespace

QString kitCancelText(const QObject* context)
{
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

} // namespace kit
