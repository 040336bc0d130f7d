#pragma once

#include <QString>

#include <chrono>

// The one option set of every secure key store access (read, write, delete), by this core and by
// the station. The store never falls back to a plain-text file.
struct KeyStoreOptions {
    // The key ring's service under which the entries are filed.
    QString service = QStringLiteral("zelmor_quarn");
    // How long one operation may take before it fails as a key-store error.
    std::chrono::milliseconds timeLimit { std::chrono::seconds(10) };
};
