/*
 * Derives the version, release and environment texts that the application and its crash reports
 * carry, with fallbacks for values the build or platform leaves empty.
 */
#include "shell/startup/AppEnvironment.h"

#include "core/config/BuildSettings.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

QString crashReportEnvironment(bool testFlag, const QString& buildEnvironment)
{
    if (testFlag)
        return u"testlab"_s;
    const QString trimmed = buildEnvironment.trimmed();
    return trimmed.isEmpty() ? u"prod"_s : trimmed;
}

QString appVersionText(const QString& version, const QString& buildNumber)
{
    // Version "1.4.0" with build number "27" gives "1.4.0+27".
    return buildNumber.isEmpty() ? version : version + u'+' + buildNumber;
}

namespace {

std::optional<QString> platformVersion()
{
    const QString version = QCoreApplication::applicationVersion();
    if (version.isEmpty())
        return std::nullopt;
    return appVersionText(version, QStringLiteral(QUARN_BUILD_NUMBER));
}

} // namespace

const Provider<std::optional<QString>> appVersionProvider(
    "appVersionProvider", [](ProviderRef&) { return platformVersion(); });

QString crashReportRelease()
{
    // Without a platform version the build's own version is used, and then no build number is
    // appended.
    return u"quarn@"_s + platformVersion().value_or(QStringLiteral(QUARN_VERSION));
}
