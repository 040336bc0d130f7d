#include "core/crash/NativeCrashReports.h"

#include "core/crash/CrashReportClient.h"
#include "core/crash/NativeCrashFile.h"
#include "core/crash/NativeCrashHandler.h"
#include "core/log/LocalLog.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace {

// A crash file holds a few hundred lines; anything far larger is not one.
constexpr qint64 kMaxCrashFileBytes = 1024 * 1024;

} // namespace

void takeNativeCrashFiles(CrashReportClient& client)
{
    const QString folder = client.options().pendingDirectory;
    if (folder.isEmpty())
        return;
    const QDir dir(folder);
    // By the suffix, not a name filter: a filter is a regular expression, compiled at every start.
    const QString suffix = QString::fromLatin1(kNativeCrashSuffix);
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        if (!name.endsWith(suffix))
            continue;
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const std::optional<NativeCrash> crash
            = file.size() <= kMaxCrashFileBytes ? readNativeCrash(file.readAll()) : std::nullopt;
        file.close();
        if (!crash) {
            qCWarning(lcReport).noquote() << "removed" << name << "from the crash folder: not a crash file";
            QFile::remove(file.fileName());
            continue;
        }
        if (client.isEnabled()) {
            // Kept for the next start when it cannot be stored now.
            if (client.storeEvent(u"fatal"_s, nativeCrashEvent(*crash, QDir::homePath())).isEmpty())
                continue;
        } else {
            qCCritical(lcReport).noquote() << nativeCrashLogText(*crash, QDir::homePath());
        }
        QFile::remove(file.fileName());
    }
}
