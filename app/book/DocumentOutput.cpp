/*
 * Sends a finished PDF to a printer or into a file the user picks, with the disk and the print
 * service waited for off the UI thread. A print first asks for the printers: without one it offers
 * to save the file, otherwise the print dialog decides between a file and a job. The print path
 * can outlive the widget it started from, so it holds that widget through a QPointer. Failures
 * reach the caller as DocumentOutputError, while a cancelled dialog or job ends quietly.
 */
#include "book/DocumentOutput.h"

#include "book/PrintProgressDialog.h"
#include "book/SystemPrinting.h"
#include "core/errors/ErrorReporter.h"
#include "core/json/OffThreadDecode.h"
#include "kit/dialogs/ConfirmDialogs.h"
#include "kit/dialogs/KitStandardTexts.h"
#include "kit/dialogs/ModalRun.h"
#include "l10n/LocalizationScope.h"

#include <QFileDialog>
#include <QPointer>
#include <QSaveFile>
#include <QThreadPool>

using namespace Qt::StringLiterals;

// The localized sentence for the user, chosen by kind alone; what() carries the technical detail.
QString DocumentOutputError::text(const VenueLocalizations& texts) const
{
    return m_kind == Kind::notSaved ? texts.printFileNotSaved() : texts.printNotSent();
}

namespace {

// The print service's calls wait for it, up to their limits, on threads of their own.
Q_GLOBAL_STATIC(QThreadPool, printServicePool)

bool writeFile(const QString& path, const QByteArray& bytes)
{
    // QSaveFile writes to a temporary file and replaces the target only in commit(). If opening
    // fails or a write comes up short, the chain stops, the temporary file is discarded and an
    // existing file at the path keeps its old content.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// Written on the thread pool: a slow disk holds no screen.
QCoro::Task<void> saveTo(QString path, QByteArray bytes)
{
    std::function<bool()> write = [path, bytes] { return writeFile(path, bytes); };
    const bool saved = co_await runOffThread(std::move(write));
    if (!saved)
        throw DocumentOutputError(DocumentOutputError::Kind::notSaved, "the file could not be saved");
}

// The job goes to CUPS as the PDF it is, whatever paper the dialog chose: it is never laid out again.
// The dialog shows how far it is; its cancel ends the job.
QCoro::Task<void> sendToPrinter(SystemPrinting* printing, QPointer<QWidget> context, CupsJobRequest request)
{
    // Shared by the dialog's cancel, the sending closure and this coroutine, so it lives until the
    // last of them is gone. onProgress captures only the dialog's guard, not the control, which
    // keeps the control from owning itself.
    auto control = std::make_shared<CupsJobControl>();
    const QString message = venueLocalizationsOf(context).printSendingToPrinter();
    auto* dialog = new PrintProgressDialog(context, message, [control] { control->cancelled = true; });
    const QPointer<PrintProgressDialog> progress(dialog);
    // Runs on the sending thread, so it only posts. The guard is tested inside the queued call, on
    // the UI thread, because the dialog can be deleted between posting and running.
    control->onProgress = [progress](qint64 sent, qint64 total) {
        QMetaObject::invokeMethod(
            qApp,
            [progress, sent, total] {
                if (progress)
                    progress->setProgress(sent, total);
            },
            Qt::QueuedConnection);
    };
    dialog->show();
    std::function<CupsJobResult()> send
        = [printing, control, request] { return printing->sendPdf(request, *control); };
    const CupsJobResult result = co_await runOffThread(std::move(send), printServicePool());
    // Cancelling leaves the dialog open, so it is taken down here whatever the outcome, before a
    // failure is thrown.
    if (progress) {
        progress->hide();
        progress->deleteLater();
    }
    // A cancelled job is what the user asked for, so it ends like a printed one; timedOut and
    // refused go on to be reported and thrown.
    if (result.outcome == CupsJobOutcome::printed || result.outcome == CupsJobOutcome::cancelled)
        co_return;
    const std::string detail = result.outcome == CupsJobOutcome::timedOut
        ? std::string("the print service did not take the job in time")
        : "the print service refused the job: " + result.detail.toStdString();
    const DocumentOutputError failure(DocumentOutputError::Kind::notPrinted, detail);
    reportError(u"print.cups"_s, failure);
    throw failure;
}

class SystemDocumentOutput : public DocumentOutput {
public:
    SystemDocumentOutput(PrintLimits limits, std::function<SystemPrinting*()> printing)
        : m_limits(limits)
        , m_printing(std::move(printing))
    {
    }

    QCoro::Task<void> printDocumentBytes(QWidget* context, QByteArray bytes, QString jobName) override
    {
        // The widget can be destroyed during a wait below; the raw pointer would not show it, the
        // guard turns null.
        const QPointer<QWidget> guard(context);
        // Loaded on the first print; where it cannot be, there is no printer to offer.
        SystemPrinting* printing = m_printing();
        // Asked off the UI thread: a print service that takes the connection and never answers holds
        // no screen, and leaves the user the file.
        std::optional<QStringList> printers = QStringList {};
        // Three answers are told apart: a filled list leads to the dialog, an empty one means no
        // printer, and no value means the service did not answer. Without the library the list
        // stays empty, so the branch below returns before the null `printing` is used.
        if (printing) {
            const std::chrono::milliseconds limit = m_limits.printers;
            std::function<std::optional<QStringList>()> ask
                = [printing, limit] { return printing->printerNames(limit); };
            printers = co_await runOffThread(std::move(ask), printServicePool());
        }
        if (!guard)
            co_return;
        if (!printers || printers->isEmpty()) {
            const VenueLocalizations& texts = venueLocalizationsOf(guard);
            const QString cancel = kit::kitCancelText(guard);
            const QString save = texts.saveAsPdf();
            const QString message = printers ? texts.printNoPrinter() : texts.printServiceNotAnswering();
            const QString title = texts.print();
            const bool saving = co_await kit::showLodanConfirm(guard, cancel, save, message, title);
            if (saving && guard)
                co_await sharePdfFile(guard, bytes, jobName);
            co_return;
        }

        auto chosen = std::make_shared<PrintChoice>();
        QDialog* dialog = printing->printDialog(guard, jobName, chosen);
        dialog->setObjectName(u"venue-print-dialog"_s);
        const int result = co_await kit::runModalDialog(dialog);
        if (result != QDialog::Accepted || !guard)
            co_return;
        // "Print to file" gets the document as it is, in the file chosen there.
        if (chosen->toFile) {
            // An empty file name writes nothing and is no failure.
            if (!chosen->file.isEmpty())
                co_await saveTo(chosen->file, bytes);
            co_return;
        }
        CupsJobRequest request {
            .printer = chosen->printer, .title = jobName, .pdf = bytes, .limit = m_limits.job
        };
        if (request.printer.isEmpty())
            throw DocumentOutputError(DocumentOutputError::Kind::notPrinted, "no printer was chosen");
        co_await sendToPrinter(printing, guard, std::move(request));
    }

    QCoro::Task<bool> sharePdfFile(QWidget* context, QByteArray bytes, QString fileName) override
    {
        auto* dialog = new QFileDialog(context);
        dialog->setObjectName(u"venue-save-dialog"_s);
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setNameFilter(u"PDF (*.pdf)"_s);
        dialog->setDefaultSuffix(u"pdf"_s);
        dialog->selectFile(fileName);
        // The modal run yields only a result code, so the path is taken from the signal into
        // shared storage that does not depend on the dialog's life.
        auto chosen = std::make_shared<QString>();
        QObject::connect(
            dialog, &QFileDialog::fileSelected, dialog, [chosen](const QString& path) { *chosen = path; });
        const int result = co_await kit::runModalDialog(dialog);
        if (result != QDialog::Accepted || chosen->isEmpty())
            co_return false;
        co_await saveTo(*chosen, bytes);
        // Saved is not shared: the caller is told nothing was confirmed.
        co_return false;
    }

private:
    PrintLimits m_limits;
    std::function<SystemPrinting*()> m_printing;
};

} // namespace

std::shared_ptr<DocumentOutput> systemDocumentOutput(PrintLimits limits, QString printingLibrary)
{
    return std::make_shared<SystemDocumentOutput>(
        limits, [printingLibrary] { return loadSystemPrinting(printingLibrary); });
}

const Provider<std::shared_ptr<DocumentOutput>> documentOutputProvider(
    "documentOutputProvider", [](ProviderRef&) { return systemDocumentOutput(); });

QCoro::Task<void> printOrShareDocument(QWidget* context, VenueDocument document, bool print)
{
    // The local shared_ptr keeps the output alive across the wait: its print coroutine reads
    // members after suspending, even if the scope has dropped its own reference meanwhile.
    const std::shared_ptr<DocumentOutput> output = AppScope::of(context).read(documentOutputProvider);
    if (print)
        co_await output->printDocumentBytes(context, document.bytes, document.fileName);
    else
        co_await output->sharePdfFile(context, document.bytes, document.fileName);
}

namespace {

QCoro::Task<void> printOver(QPointer<QWidget> view, VenueDocument document)
{
    if (!view)
        co_return;
    QCoro::Task<void> printing = printOrShareDocument(view, std::move(document), true);
    co_await std::move(printing);
}

} // namespace

DocumentPrinter documentPrinterOver(QWidget* view)
{
    // A plain lambda that calls a coroutine, not a coroutine itself: printOver holds its own copy
    // of the guard, so the DocumentPrinter may be destroyed while a print is still running.
    return [view = QPointer<QWidget>(view)](
               VenueDocument document) { return printOver(view, std::move(document)); };
}
