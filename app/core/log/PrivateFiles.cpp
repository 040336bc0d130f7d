/*
 * Creates folders and files with owner-only rights and can narrow the rights of existing ones.
 * Rights are passed to the creating call where a folder or an empty file is made, and set
 * afterwards where the path may already be there.
 */
#include "core/log/PrivateFiles.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr QFileDevice::Permissions kOwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kOwnerFolder = kOwnerFile | QFileDevice::ExeOwner;

} // namespace

bool makePrivateFolder(const QString& path)
{
    // mkpath would make the missing folders by the umask, readable by all until their rights change.
    QStringList missing;
    // Walks up to the nearest existing folder: for /a/b/c with only /a there, missing becomes
    // /a/b, /a/b/c, parents first.
    for (QString folder = QDir::cleanPath(QDir(path).absolutePath()); !QFileInfo::exists(folder);) {
        missing.prepend(folder);
        const QString parent = QFileInfo(folder).path();
        if (parent == folder)
            break;
        folder = parent;
    }
    for (const QString& folder : std::as_const(missing)) {
        // A failed mkdir is accepted when the folder is there by now, for instance made by another
        // process.
        if (!QDir().mkdir(folder, kOwnerFolder) && !QFileInfo(folder).isDir())
            return false;
    }
    return QFile::setPermissions(path, kOwnerFolder);
}

bool createPrivateFile(const QString& path)
{
    if (QFileInfo::exists(path))
        return true;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerFile))
        return true;
    return QFileInfo::exists(path);
}

bool openPrivateFile(QFile& file, QIODevice::OpenMode mode)
{
    if (!file.open(mode))
        return false;
    file.setPermissions(kOwnerFile);
    return true;
}

void restrictToOwner(const QString& path)
{
    if (QFile::exists(path))
        QFile::setPermissions(path, kOwnerFile);
}
