#pragma once

// The headless platform with screens of a chosen size (Qt's offscreen platform reads them from a
// JSON file), so window geometry is tested against a known screen.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <QSize>
#include <QString>

// Writes the configuration into the folder and gives the value for QT_QPA_PLATFORM.
inline QByteArray offscreenPlatformWithScreen(const QString& folder, QSize screen)
{
    // One file per process: test programs started side by side never write one another's.
    const QString path = QDir(folder).filePath(QStringLiteral("offscreen-%1x%2-%3.json")
                                                   .arg(screen.width())
                                                   .arg(screen.height())
                                                   .arg(QCoreApplication::applicationPid()));
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QStringLiteral(R"({"screens": [{"name": "test", "x": 0, "y": 0, "width": %1, "height": %2,
"logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                       .arg(screen.width())
                       .arg(screen.height())
                       .toUtf8());
        file.commit();
    }
    return "offscreen:configfile=" + path.toUtf8();
}
