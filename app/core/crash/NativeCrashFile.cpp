/*
 * Turns the text of a crash file into a NativeCrash, and that into a report event or a log line.
 * The text may stop in the middle, so readNativeCrash goes line by line, keeps what it can read
 * and insists on just the header and a readable signal number. nativeCrashEvent sends raw
 * addresses along with the module list for the service to resolve, while nativeCrashLogText works
 * out module offsets here.
 */
#include "core/crash/NativeCrashFile.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// None without the prefix, without digits or beyond 64 bits, so a caller can tell a damaged number
// from a real zero.
std::optional<quint64> hexNumber(const QByteArray& text)
{
    if (!text.startsWith("0x"))
        return std::nullopt;
    bool ok = false;
    const quint64 value = text.mid(2).toULongLong(&ok, 16);
    return ok ? std::optional(value) : std::nullopt;
}

QString hexText(quint64 value)
{
    return u"0x"_s + QString::number(value, 16);
}

QString signalDescription(const QString& name)
{
    static const QMap<QString, QString> descriptions {
        { u"SIGSEGV"_s, u"Segmentation fault"_s },
        { u"SIGBUS"_s, u"Bus error"_s },
        { u"SIGILL"_s, u"Illegal instruction"_s },
        { u"SIGFPE"_s, u"Arithmetic exception"_s },
        { u"SIGABRT"_s, u"Aborted"_s },
        { u"SIGTRAP"_s, u"Trace trap"_s },
        { u"SIGSYS"_s, u"Bad system call"_s },
    };
    return descriptions.value(name, u"Fatal signal"_s);
}

// Matches whole path parts: with home /home/u, /home/u/lib/a.so gives ~/lib/a.so, while
// /home/u2/a.so stays as it is. An empty or root home changes nothing.
QString withoutHome(const QString& path, const QString& home)
{
    const QString prefix = QDir::cleanPath(home);
    if (prefix.isEmpty() || prefix == u"/"_s)
        return path;
    if (path == prefix)
        return u"~"_s;
    if (path.startsWith(prefix + u'/'))
        return u'~' + path.mid(prefix.size());
    return path;
}

// The identifier the service matches debug files by: the build id's first 16 bytes as a GUID,
// its first three fields little-endian.
QString debugIdOf(const QString& buildId)
{
    QByteArray bytes = QByteArray::fromHex(buildId.toLatin1()).left(16);
    // A shorter build id is filled up with zeros, so the reversals and cuts below stay in range.
    bytes.append(QByteArray(16 - bytes.size(), '\0'));
    // Build id 0102030405060708090a0b0c0d0e0f10 becomes 04030201-0605-0807-090a-0b0c0d0e0f10.
    std::reverse(bytes.begin(), bytes.begin() + 4);
    std::reverse(bytes.begin() + 4, bytes.begin() + 6);
    std::reverse(bytes.begin() + 6, bytes.begin() + 8);
    const QString hex = QString::fromLatin1(bytes.toHex());
    return hex.mid(0, 8) + u'-' + hex.mid(8, 4) + u'-' + hex.mid(12, 4) + u'-' + hex.mid(16, 4) + u'-'
        + hex.mid(20);
}

// The end is exclusive: it is the first address past the module. The pointer leads into
// crash.modules and holds as long as that list is unchanged.
const NativeCrashModule* moduleOf(const NativeCrash& crash, quint64 address)
{
    for (const NativeCrashModule& module : crash.modules) {
        if (address >= module.start && address < module.end)
            return &module;
    }
    return nullptr;
}

QString exceptionValue(const NativeCrash& crash)
{
    return signalDescription(crash.signalName) + u" at "_s + hexText(crash.address) + u" (code "_s
        + QString::number(crash.code) + u')';
}

} // namespace

std::optional<NativeCrash> readNativeCrash(const QByteArray& text)
{
    const QList<QByteArray> lines = text.split('\n');
    if (lines.isEmpty() || lines.first() != "quarn-native-crash 1")
        return std::nullopt;
    NativeCrash crash;
    bool signalSeen = false;
    // After the header, lines may come in any order, and unknown keys, such as the closing "end",
    // are passed over.
    for (const QByteArray& line : lines.mid(1)) {
        const int space = line.indexOf(' ');
        const QByteArray key = space < 0 ? line : line.left(space);
        const QByteArray rest = space < 0 ? QByteArray() : line.mid(space + 1);
        if (key == "signal") {
            const QList<QByteArray> parts = rest.split(' ');
            crash.signal = parts.value(0).toInt(&signalSeen);
            crash.signalName = QString::fromLatin1(parts.value(1));
        } else if (key == "code") {
            crash.code = rest.toInt();
        } else if (key == "address") {
            // An unreadable address counts as 0, while an unreadable frame is left out.
            crash.address = hexNumber(rest).value_or(0);
        } else if (key == "time") {
            bool ok = false;
            const qint64 seconds = rest.toLongLong(&ok);
            if (ok)
                crash.time = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
        } else if (key == "release") {
            crash.release = QString::fromUtf8(rest);
        } else if (key == "environment") {
            crash.environment = QString::fromUtf8(rest);
        } else if (key == "tag") {
            const int split = rest.indexOf(' ');
            // A line without a space or with an empty key is dropped; the value may hold spaces
            // itself.
            if (split > 0)
                crash.tags.insert(
                    QString::fromUtf8(rest.left(split)), QString::fromUtf8(rest.mid(split + 1)));
        } else if (key == "frame") {
            if (const auto address = hexNumber(rest))
                crash.frames.append(*address);
        } else if (key == "module") {
            const QList<QByteArray> parts = rest.split(' ');
            const auto start = hexNumber(parts.value(0));
            const auto end = hexNumber(parts.value(1));
            // A line cut short can lack fields, and an empty or reversed range would spoil the
            // size computed from end - start; such a module is skipped and reading goes on.
            if (parts.size() < 4 || !start || !end || *end <= *start)
                continue;
            const QByteArray id = parts.at(2);
            // The path is taken from rest, not from parts, because it may contain spaces. In
            // "0x1000 0x2000 ab /a b" it starts at 6 + 6 + 2 + 3 = 17, the 3 being the separating
            // spaces.
            crash.modules.append({ *start, *end, id == "-" ? QString() : QString::fromLatin1(id),
                QString::fromUtf8(rest.mid(parts.at(0).size() + parts.at(1).size() + id.size() + 3)) });
        }
    }
    if (!signalSeen)
        return std::nullopt;
    return crash;
}

QJsonObject nativeCrashEvent(const NativeCrash& crash, const QString& home)
{
    QJsonArray frames;
    // The service lists frames outermost first.
    for (auto it = crash.frames.crbegin(); it != crash.frames.crend(); ++it)
        frames.append(QJsonObject { { "instruction_addr"_L1, hexText(*it) } });
    const QJsonObject signal {
        { "number"_L1, crash.signal },
        { "code"_L1, crash.code },
        { "name"_L1, crash.signalName },
    };
    const QJsonObject exception {
        { "type"_L1, crash.signalName },
        { "value"_L1, exceptionValue(crash) },
        { "mechanism"_L1,
            QJsonObject { { "type"_L1, "signalhandler"_L1 }, { "handled"_L1, false },
                { "synthetic"_L1, true }, { "meta"_L1, QJsonObject { { "signal"_L1, signal } } } } },
        { "stacktrace"_L1, QJsonObject { { "frames"_L1, frames } } },
    };
    QJsonArray images;
    for (const NativeCrashModule& module : crash.modules) {
        QJsonObject image {
            { "type"_L1, "elf"_L1 },
            { "code_file"_L1, withoutHome(module.path, home) },
            { "image_addr"_L1, hexText(module.start) },
            { "image_size"_L1, qint64(module.end - module.start) },
        };
        // code_id keeps the whole build id and debug_id its 16-byte form; without a build id both
        // are left out.
        if (!module.buildId.isEmpty()) {
            image.insert("code_id"_L1, module.buildId);
            image.insert("debug_id"_L1, debugIdOf(module.buildId));
        }
        images.append(image);
    }
    QJsonObject tags;
    for (auto it = crash.tags.cbegin(); it != crash.tags.cend(); ++it)
        tags.insert(it.key(), it.value());
    QJsonObject event {
        { "exception"_L1, QJsonObject { { "values"_L1, QJsonArray { exception } } } },
        { "debug_meta"_L1, QJsonObject { { "images"_L1, images } } },
        { "tags"_L1, tags },
    };
    // Unknown values are left out, not sent empty.
    if (crash.time.isValid())
        event.insert("timestamp"_L1, crash.time.toString(Qt::ISODateWithMs));
    if (!crash.release.isEmpty())
        event.insert("release"_L1, crash.release);
    if (!crash.environment.isEmpty())
        event.insert("environment"_L1, crash.environment);
    return event;
}

QString nativeCrashLogText(const NativeCrash& crash, const QString& home)
{
    QStringList frames;
    QList<const NativeCrashModule*> used;
    for (const quint64 frame : crash.frames) {
        const NativeCrashModule* module = moduleOf(crash, frame);
        if (!module) {
            frames << hexText(frame);
            continue;
        }
        // With libx.so starting at 0x7f0000000000, frame 0x7f0000001234 is logged as
        // libx.so+0x1234, an offset that does not depend on where the module was loaded. A frame
        // in no module keeps its plain address.
        frames << QFileInfo(module->path).fileName() + u'+' + hexText(frame - module->start);
        // Lists a module once, in the order of its first frame.
        if (!used.contains(module))
            used << module;
    }
    QStringList modules;
    for (const NativeCrashModule* module : used)
        modules << withoutHome(module->path, home) + u" ("_s
                + (module->buildId.isEmpty() ? u"no build id"_s : module->buildId) + u')';
    // One arg call fills all seven places together, so a "%1" inside a path or release is not
    // taken for a place to fill.
    return u"native crash of %1 (%2) at %3: %4, %5; frames: %6; modules: %7"_s.arg(crash.release,
        crash.environment, crash.time.toString(Qt::ISODate), crash.signalName, exceptionValue(crash),
        frames.join(u' '), modules.join(u", "_s));
}
