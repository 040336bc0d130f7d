/*
 * Keeps the program's locale and the one installed Qt translator in globals. Each
 * useProgramLanguage call replaces both, and programLocale reads the locale back.
 */
#include "shell/startup/ProgramLanguage.h"

#include "core/log/LocalLog.h"
#include "l10n/LanguageCodes.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>
#include <optional>

namespace {

std::unique_ptr<QTranslator> g_qtTexts;
std::optional<QLocale> g_programLocale;

} // namespace

bool useProgramLanguage(const QLocale& locale)
{
    g_programLocale = locale;
    QLocale::setDefault(locale);
    // Removed before the English return below, so a switch from German to English leaves no German
    // texts behind.
    if (g_qtTexts) {
        QCoreApplication::removeTranslator(g_qtTexts.get());
        g_qtTexts.reset();
    }
    if (locale.language() == QLocale::English)
        return false;
    auto translator = std::make_unique<QTranslator>();
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        qCInfo(lcStartup) << "no Qt translation for" << locale.name() << "in" << folder;
        return false;
    }
    QCoreApplication::installTranslator(translator.get());
    // Qt does not take ownership of an installed translator, so the global keeps it alive.
    g_qtTexts = std::move(translator);
    return true;
}

QLocale programLocale()
{
    return g_programLocale ? *g_programLocale : resolveAppLocale(QLocale::system().uiLanguages());
}
