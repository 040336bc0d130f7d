#pragma once

#include <QString>

// The one option set of every secure key store access (read, write, delete), by this core and by
// the station. The store never falls back to a plain-text file.
struct KeyStoreOptions {
    // The key ring's service under which the entries are filed.
    QString service = QStringLiteral("zelmor_quarn");
};
