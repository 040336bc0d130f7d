#include "core/log/PrivateFiles.h"

#include <QDir>

namespace {

constexpr QFileDevice::Permissions kOwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kOwnerFolder = kOwnerFile | QFileDevice::ExeOwner;

} // namespace

bool makePrivateFolder(const QString& path)
{
    if (!QDir().mkpath(path))
        return false;
    return QFile::setPermissions(path, kOwnerFolder);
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
