/*
 * Runs the set-up steps that come before the rest of the program and counts those that fail.
 * appPlatformPlugins lists the steps, and registerPlatformPlugins runs them in list order,
 * catching whatever a step throws so that the next one still runs. A step reports failure by
 * throwing; returning normally counts as success.
 */
#include "shell/startup/PlatformPlugins.h"

#include "core/config/BuildSettings.h"
#include "core/errors/AppError.h"
#include "core/log/PrivateFiles.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QStandardPaths>

#include <exception>

using namespace Qt::StringLiterals;

int registerPlatformPlugins(const QList<PlatformPluginRegistration>& registrations)
{
    int failed = 0;
    for (const PlatformPluginRegistration& registration : registrations) {
        try {
            registration.registerFacility();
        } catch (const std::exception& error) {
            ++failed;
            qWarning().noquote() << "Could not register" << registration.facility << "-" << errorText(error);
        } catch (...) {
            // A throw that is not a std::exception has no text to print, but it counts the same.
            ++failed;
            qWarning().noquote() << "Could not register" << registration.facility;
        }
    }
    return failed;
}

namespace {

// Carries a plain message that errorText can print beside the facility's name.
class RegistrationError : public AppError {
public:
    explicit RegistrationError(QString message)
        : m_message(std::move(message))
    {
    }
    QString typeName() const override { return u"RegistrationError"_s; }
    QString text() const override { return m_message; }

private:
    QString m_message;
};

} // namespace

QList<PlatformPluginRegistration> appPlatformPlugins()
{
    return {
        { u"application version information"_s,
            [] { QCoreApplication::setApplicationVersion(QStringLiteral(QUARN_VERSION)); } },
        { u"file-system paths"_s,
            [] {
                // The same names as the preferences, so all of the application's files share one folder.
                QCoreApplication::setOrganizationName(u"Zelmor"_s);
                QCoreApplication::setApplicationName(u"Quarn"_s);
                // Qt builds this path from the organization and application names, so both must be
                // set first.
                const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
                // An empty path means that Qt found no such location, and it must not reach
                // makePrivateFolder.
                if (data.isEmpty() || !makePrivateFolder(data))
                    throw RegistrationError(u"no writable data folder"_s);
            } },
    };
}
