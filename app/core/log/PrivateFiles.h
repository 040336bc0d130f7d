#pragma once

#include <QFile>
#include <QString>

// Files that may hold what a user did (reports, logs, preferences) are readable by their owner
// only, whatever the umask says.

// Creates the folder (and its parents) if needed and makes it 0700.
bool makePrivateFolder(const QString& path);

// Opens the file and makes it 0600 (also a file that existed with wider rights).
bool openPrivateFile(QFile& file, QIODevice::OpenMode mode);

// Makes an existing file 0600; a missing file is left alone.
void restrictToOwner(const QString& path);
