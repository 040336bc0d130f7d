#pragma once

#include <QFile>
#include <QString>

// Files that may hold what a user did (reports, logs, preferences) are readable by their owner
// only, whatever the umask says.

// Creates the folder (and its missing parents) 0700 from the start, and makes it 0700 if it was there.
bool makePrivateFolder(const QString& path);

// Creates the file, empty and 0600 from its first moment, if it is not there; true when it is there.
// A writer that replaces the file (QSaveFile) then keeps its rights.
bool createPrivateFile(const QString& path);

// Opens the file and makes it 0600 (also a file that existed with wider rights).
bool openPrivateFile(QFile& file, QIODevice::OpenMode mode);

// Makes an existing file 0600; a missing file is left alone.
void restrictToOwner(const QString& path);
