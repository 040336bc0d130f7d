#pragma once

#include "core/scope/AppScope.h"
#include "docs/DocFrame.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>

class QWidget;
class VenueLocalizations;

// Where finished documents leave the program: the system's printer or a file the user saves.
class DocumentOutput {
public:
    virtual ~DocumentOutput() = default;
    // One print job named `jobName` holding `bytes` unchanged, after the system's print dialog; a
    // cancelled dialog prints nothing and is no failure.
    virtual QCoro::Task<void> printDocumentBytes(QWidget* context, QByteArray bytes, QString jobName) = 0;
    // Linux has no share sheet: the user saves the file where they choose.
    virtual QCoro::Task<bool> sharePdfFile(QWidget* context, QByteArray bytes, QString fileName) = 0;
};

// A document that did not leave the program; its text says what the user can do.
class DocumentOutputError : public std::runtime_error {
public:
    enum class Kind { notPrinted, notSaved };
    DocumentOutputError(Kind kind, const std::string& detail)
        : std::runtime_error(detail)
        , m_kind(kind)
    {
    }
    Kind kind() const { return m_kind; }
    QString text(const VenueLocalizations& texts) const;

private:
    Kind m_kind;
};

// How long the print service may take: to say which printers it has, and to take a whole job.
struct PrintLimits {
    std::chrono::milliseconds printers { 5000 };
    std::chrono::milliseconds job { 60000 };
};

// The system's print dialog and print service (CUPS), and a save dialog for sharing. Without a
// printer (or with a print service that does not answer) the user is told so and can save the file;
// the dialog's "print to file" writes the file chosen there. The job is sent off the UI thread, with
// its progress and a cancel. The dialog and the service come from the printing library
// (SystemPrinting.h; by default the one beside the application library), loaded on the first print;
// where it cannot be loaded, the user is told there is no printer, as on a computer without one.
std::shared_ptr<DocumentOutput> systemDocumentOutput(PrintLimits limits = {}, QString printingLibrary = {});
extern const Provider<std::shared_ptr<DocumentOutput>> documentOutputProvider;

// Prints (or shares) a document through the output of the context's provider scope.
QCoro::Task<void> printOrShareDocument(QWidget* context, VenueDocument document, bool print = false);

// How a state holder prints what it built: its view hands it one, so that the holder needs no widget.
using DocumentPrinter = std::function<QCoro::Task<void>(VenueDocument document)>;
// Prints over `view` while it lives; nothing once it is gone.
DocumentPrinter documentPrinterOver(QWidget* view);
