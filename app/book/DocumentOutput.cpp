#include "book/DocumentOutput.h"

#include "kit/dialogs/ModalRun.h"

#include <QFileDialog>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>

#include <cups/cups.h>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

class PrintFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The job goes to CUPS as the PDF it is, whatever paper the dialog chose: it is never laid out again.
void sendToCups(const QString& printer, const QByteArray& bytes, const QString& jobName)
{
    const QByteArray destination = printer.toUtf8();
    const QByteArray title = jobName.toUtf8();
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, destination.constData(), title.constData(), 0, nullptr);
    if (job == 0)
        throw PrintFailure(std::string("print job refused: ") + cupsLastErrorString());
    if (cupsStartDocument(
            CUPS_HTTP_DEFAULT, destination.constData(), job, title.constData(), CUPS_FORMAT_PDF, 1)
        != HTTP_STATUS_CONTINUE)
        throw PrintFailure(std::string("print job not started: ") + cupsLastErrorString());
    if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.constData(), size_t(bytes.size()))
        != HTTP_STATUS_CONTINUE)
        throw PrintFailure(std::string("print job not sent: ") + cupsLastErrorString());
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, destination.constData()) != IPP_STATUS_OK)
        throw PrintFailure(std::string("print job not finished: ") + cupsLastErrorString());
}

class SystemDocumentOutput : public DocumentOutput {
public:
    QCoro::Task<void> printDocumentBytes(QWidget* context, QByteArray bytes, QString jobName) override
    {
        auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
        printer->setDocName(jobName);
        // A4 portrait with 20 mm margins is offered, also for landscape pages.
        printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
            QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
        auto* dialog = new QPrintDialog(printer.get(), context);
        const int result = co_await kit::runModalDialog(dialog);
        if (result != QDialog::Accepted)
            co_return;
        sendToCups(printer->printerName(), bytes, jobName);
    }

    QCoro::Task<bool> sharePdfFile(QWidget* context, QByteArray bytes, QString fileName) override
    {
        auto* dialog = new QFileDialog(context);
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setNameFilter(u"PDF (*.pdf)"_s);
        dialog->setDefaultSuffix(u"pdf"_s);
        dialog->selectFile(fileName);
        auto chosen = std::make_shared<QString>();
        QObject::connect(
            dialog, &QFileDialog::fileSelected, dialog, [chosen](const QString& path) { *chosen = path; });
        const int result = co_await kit::runModalDialog(dialog);
        if (result != QDialog::Accepted || chosen->isEmpty())
            co_return false;
        QSaveFile file(*chosen);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            throw PrintFailure("the file could not be saved");
        // Saved is not shared: the caller is told nothing was confirmed.
        co_return false;
    }
};

} // namespace

std::shared_ptr<DocumentOutput> systemDocumentOutput()
{
    return std::make_shared<SystemDocumentOutput>();
}

const Provider<std::shared_ptr<DocumentOutput>> documentOutputProvider(
    "documentOutputProvider", [](ProviderRef&) { return systemDocumentOutput(); });

QCoro::Task<void> printOrShareDocument(QWidget* context, VenueDocument document, bool print)
{
    const std::shared_ptr<DocumentOutput> output = AppScope::of(context).read(documentOutputProvider);
    if (print)
        co_await output->printDocumentBytes(context, document.bytes, document.fileName);
    else
        co_await output->sharePdfFile(context, document.bytes, document.fileName);
}
