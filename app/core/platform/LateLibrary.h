#pragma once

#include "core/errors/AppError.h"

#include <QFunctionPointer>
#include <QString>

// Parts of the program whose system libraries are large and seldom needed (the camera, printing)
// live in libraries of their own beside the application library, and are loaded the first time
// they are used, so that start-up and the idle program do without them.

// The library `name` (without the platform's prefix and suffix) in the folder of the application
// library itself, as QLibrary takes it.
QString libraryBesideApp(const QString& name);

// A library of the program that cannot be loaded, or lacks its entry.
class LateLibraryError : public AppError {
public:
    LateLibraryError(QString library, QString reason)
        : m_library(std::move(library))
        , m_reason(std::move(reason))
    {
    }
    QString typeName() const override { return QStringLiteral("LateLibraryError"); }
    QString text() const override;

private:
    QString m_library;
    QString m_reason;
};

// Loads the library at `path` (once; it stays loaded) and returns its entry `entry`. Throws
// LateLibraryError when the library cannot be loaded or has no such entry. UI thread only.
QFunctionPointer lateLibraryEntry(const QString& path, const char* entry);
