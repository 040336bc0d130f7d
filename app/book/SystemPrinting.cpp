/*
 * Gets the printing object from a separately loaded library through its one entry function; a
 * LateLibraryError is reported and becomes a null result, so callers must check before printing.
 */
#include "book/SystemPrinting.h"

#include "core/errors/ErrorReporter.h"
#include "core/platform/LateLibrary.h"

SystemPrinting* loadSystemPrinting(const QString& libraryPath)
{
    const QString path
        = libraryPath.isEmpty() ? libraryBesideApp(QString::fromLatin1(kPrintingLibraryName)) : libraryPath;
    try {
        const auto entry
            = reinterpret_cast<PrintingLibraryEntry>(lateLibraryEntry(path, kPrintingLibraryEntry));
        return entry();
    } catch (const LateLibraryError& error) {
        reportError(QStringLiteral("print.library"), error);
    }
    return nullptr;
}
