// The entry the book finds when it loads this library (book/SystemPrinting.h): the print dialog of
// Qt Print Support and the print service through libcups.
#include "book/SystemPrinting.h"
#include "printing/CupsCalls.h"

#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>

#include <string_view>
#include <type_traits>

namespace {

// The printer is made before the dialog that points at it and goes after it.
struct PrinterOfItsOwn {
    QPrinter ownPrinter { QPrinter::HighResolution };
};

class PrintDialog : private PrinterOfItsOwn, public QPrintDialog {
public:
    PrintDialog(QWidget* parent, const QString& jobName)
        : QPrintDialog(&ownPrinter, parent)
    {
        ownPrinter.setDocName(jobName);
        // A4 portrait with 20 mm margins is offered, also for landscape pages.
        ownPrinter.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
            QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
    }
};

class CupsPrinting : public SystemPrinting {
public:
    std::optional<QStringList> printerNames(std::chrono::milliseconds limit) override
    {
        return cupsPrinterNames(limit);
    }

    CupsJobResult sendPdf(const CupsJobRequest& request, CupsJobControl& control) override
    {
        return sendPdfToCups(request, control);
    }

    QDialog* printDialog(
        QWidget* parent, const QString& jobName, std::shared_ptr<PrintChoice> chosen) override
    {
        auto* dialog = new PrintDialog(parent, jobName);
        // The dialog has set up its printer before it tells that it was accepted.
        QObject::connect(dialog, &QDialog::accepted, dialog, [dialog, chosen] {
            const QPrinter* printer = static_cast<QPrintDialog*>(dialog)->printer();
            if (printer->outputFormat() == QPrinter::PdfFormat)
                *chosen = PrintChoice { .toFile = true, .printer = {}, .file = printer->outputFileName() };
            else
                *chosen = PrintChoice { .toFile = false, .printer = printer->printerName(), .file = {} };
        });
        return dialog;
    }
};

} // namespace

extern "C" Q_DECL_EXPORT SystemPrinting* quarn_system_printing()
{
    static CupsPrinting printing;
    return &printing;
}

static_assert(std::string_view(kPrintingLibraryEntry) == "quarn_system_printing");
static_assert(std::is_same_v<decltype(&quarn_system_printing), PrintingLibraryEntry>);
