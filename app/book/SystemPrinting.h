#pragma once

#include "book/PrintJob.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

class QDialog;
class QWidget;

// Where the user sent a document in the print dialog: a printer, or a file ("print to file").
struct PrintChoice {
    bool toFile = false;
    QString printer;
    QString file; // may be empty when printing to a file
};

// The system's print dialog and print service (CUPS). Their libraries are large and printing is
// rare, so they live in a library of their own beside the application library, loaded the first
// time something is printed.
class SystemPrinting {
public:
    virtual ~SystemPrinting() = default;

    // The printers the service offers; none when it does not answer within the limit. Blocking;
    // any thread.
    virtual std::optional<QStringList> printerNames(std::chrono::milliseconds limit) = 0;
    // Blocking; any thread.
    virtual CupsJobResult sendPdf(const CupsJobRequest& request, CupsJobControl& control) = 0;
    // The print dialog over `parent` for the document `jobName`, not shown yet, offering A4
    // portrait with 20 mm margins; `chosen` is filled in when it is accepted.
    virtual QDialog* printDialog(QWidget* parent, const QString& jobName, std::shared_ptr<PrintChoice> chosen)
        = 0;
};

inline constexpr char kPrintingLibraryName[] = "app_printing";
// The library's one entry: its printing, which lives as long as the program.
inline constexpr char kPrintingLibraryEntry[] = "quarn_system_printing";
using PrintingLibraryEntry = SystemPrinting* (*)();

// The printing of the library at `libraryPath` (by default the one beside the application
// library), loaded on the first call. Null, with the failure reported, when it cannot be loaded.
// UI thread only.
SystemPrinting* loadSystemPrinting(const QString& libraryPath = {});
