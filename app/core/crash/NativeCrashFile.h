#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

// A loaded object of the crashed process: its address range, GNU build id (hexadecimal, empty
// when it has none) and path.
struct NativeCrashModule {
    quint64 start = 0;
    quint64 end = 0;
    QString buildId;
    QString path;
};

// What the crash handler wrote: the signal, the backtrace (innermost first), the modules, and
// the crashed run's time, release, environment and tags.
struct NativeCrash {
    int signal = 0;
    QString signalName;
    int code = 0;
    quint64 address = 0;
    QDateTime time;
    QString release;
    QString environment;
    QMap<QString, QString> tags;
    QList<quint64> frames;
    QList<NativeCrashModule> modules;
};

// None for a text that is not a crash file; a file cut short (the process died while writing)
// gives what it holds.
std::optional<NativeCrash> readNativeCrash(const QByteArray& text);

// The report's own fields: the exception with its signal mechanism and stack trace, the images
// to symbolicate it with, and the crashed run's time, release, environment and tags. Paths under
// `home` are written from "~", so the report names no user.
QJsonObject nativeCrashEvent(const NativeCrash& crash, const QString& home);

// One line for the local log: the signal, then each frame as module+offset, and the modules the
// frames lie in with their build ids.
QString nativeCrashLogText(const NativeCrash& crash, const QString& home);
