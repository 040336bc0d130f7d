#pragma once

// A place to start the real program in: a temporary home with its own XDG folders, its own
// D-Bus session and an empty, unlocked key ring in it, on a headless screen. Nothing the
// program writes reaches the user's own folders or key ring. The bus and the key ring are this
// sandbox's own processes and end with it.

#include "support/OffscreenScreens.h"
#include "support/WaitUntil.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class ProgramSandbox {
public:
    ProgramSandbox()
    {
        for (const char* name :
            { "HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR" }) {
            const QString folder = m_home.filePath(QString::fromLatin1(name).toLower());
            QDir().mkpath(folder);
            QFile::setPermissions(
                folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            environment.insert(QString::fromLatin1(name), folder);
        }
        environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
#if defined(__SANITIZE_ADDRESS__)
        // As in the test program itself: a program quit on a signal may leave coroutines waiting
        // for the key ring, whose frames the leak check would count as lost.
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
#endif
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
            QString::fromUtf8(offscreenPlatformWithScreen(m_home.path(), QSize(1920, 1080))));
    }

    ~ProgramSandbox()
    {
        for (QProcess* process : { &m_keyRing, &m_bus }) {
            if (process->state() != QProcess::NotRunning) {
                process->terminate();
                if (!process->waitForFinished(5000))
                    process->kill();
                process->waitForFinished(5000);
            }
        }
        QDBusConnection::disconnectFromBus(QStringLiteral("quarn-sandbox"));
    }

    // Starts the session bus and the key ring; a failure is a failure of the test.
    void startSession()
    {
        m_bus.setProcessEnvironment(environment);
        m_bus.start(QStringLiteral("dbus-daemon"),
            { QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1") });
        ASSERT_TRUE(m_bus.waitForStarted(10000)) << "dbus-daemon";
        ASSERT_TRUE(waitUntil([&] { return m_bus.canReadLine(); }, std::chrono::seconds(10)));
        const QString address = QString::fromUtf8(m_bus.readLine()).trimmed();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);

        m_keyRing.setProcessEnvironment(environment);
        m_keyRing.start(QStringLiteral("gnome-keyring-daemon"),
            { QStringLiteral("--foreground"), QStringLiteral("--unlock"),
                QStringLiteral("--components=secrets") });
        ASSERT_TRUE(m_keyRing.waitForStarted(10000)) << "gnome-keyring-daemon";
        m_keyRing.write("sandbox\n");
        m_keyRing.closeWriteChannel();
        QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("quarn-sandbox"));
        ASSERT_TRUE(bus.isConnected());
        ASSERT_TRUE(waitUntil(
            [&] {
                return bus.interface()
                    ->isServiceRegistered(QStringLiteral("org.freedesktop.secrets"))
                    .value();
            },
            std::chrono::seconds(10)))
            << "the key ring did not come up";
    }

    QString path(const QString& relative) const
    {
        return m_home.filePath(relative);
    }
    QString dataFolder() const
    {
        return environment.value(QStringLiteral("XDG_DATA_HOME"));
    }

    QProcessEnvironment environment;

private:
    QTemporaryDir m_home;
    QProcess m_bus;
    QProcess m_keyRing;
};

// Every file under the folder with its size and time of change, to see that nothing was written there.
inline QStringList folderSnapshot(const QString& folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        entries << info.filePath() + u' ' + QString::number(info.size()) + u' '
                + info.lastModified().toString(Qt::ISODateWithMs);
    }
    entries.sort();
    return entries;
}
