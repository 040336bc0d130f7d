// Printing for real: a CUPS scheduler of the test's own with a file printer. The book, the book with
// amounts and the report are printed from their tabs through the program's own print path (the
// print dialog, the job handed to CUPS), and what the printer received is read with poppler: the
// pages, the text, the embedded fonts, the job's name. Without a printer the user is told so and
// saves the file, also where the printing library cannot be loaded; "print to file" in the dialog
// writes the chosen file.
#include "book/DocumentOutput.h"
#include "core/records/RecordJson.h"
#include "flows/ProgramFlowFixture.h"
#include "l10n/LocalizationScope.h"
#include "support/PrivateCups.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryFile>
#include <QThreadPool>

namespace {

using namespace Qt::StringLiterals;

// A poppler tool's output for a PDF given as bytes.
QString poppler(const QString& tool, const QByteArray& pdf, QStringList arguments = {})
{
    QTemporaryFile file;
    if (!file.open())
        return {};
    file.write(pdf);
    file.flush();
    QProcess process;
    arguments << file.fileName();
    if (tool == u"pdftotext")
        arguments << u"-"_s;
    process.start(tool, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

int pagesOf(const QByteArray& pdf)
{
    for (const QString& line : poppler(u"pdfinfo"_s, pdf).split(u'\n'))
        if (line.startsWith(u"Pages:"))
            return line.mid(6).trimmed().toInt();
    return 0;
}

struct PrintFlow : ProgramFlowFixture {
    void SetUp() override
    {
        ProgramFlowFixture::SetUp();
        // The club's short name names the files.
        server.onRpc(u"app_my_context"_s, jsonObject(R"({"first_name": "Anna", "last_name": "Nowak",
          "organizations": [{"org_id": "c-1", "name": "Klub Strzelecki Jeden", "short_name": "KS Jeden",
                             "kind": "club", "is_demo": false}]})"));
        QJsonArray rows;
        for (int i = 0; i < 60; ++i)
            rows.append(
                QJsonObject { { u"visit_id"_s, u"v%1"_s.arg(i) }, { u"visit_date"_s, u"2026-12-31"_s },
                    { u"created_at"_s, u"2026-12-31T09:15:00Z"_s }, { u"state"_s, u"left"_s },
                    { u"first_name"_s, u"Łucja"_s }, { u"last_name"_s, u"Żółkiewska %1"_s.arg(i) },
                    { u"basis"_s, u"permit"_s }, { u"lane_name"_s, u"Oś 1"_s },
                    { u"bill_state"_s, u"paid"_s }, { u"total_cents"_s, 4500 }, { u"method"_s, u"cash"_s } });
        server.onRpc(u"lodan_venue_book_list"_s,
            QJsonObject { { u"total"_s, rows.size() }, { u"rows"_s, rows },
                { u"sums"_s, QJsonObject { { u"bills"_s, 60 }, { u"total_cents"_s, 270000 } } } });
        server.onRpc(u"lodan_venue_chain_status"_s, QJsonObject {});
    }
    void TearDown() override
    {
        ProgramFlowFixture::TearDown();
        cups.reset();
        qunsetenv("CUPS_SERVER");
    }
    void withPrinter()
    {
        QString why;
        cups = PrivateCups::start(&why);
        ASSERT_TRUE(cups) << why.toStdString();
        qputenv("CUPS_SERVER", cups->socket().toUtf8());
    }
    // The system's print dialog, accepted on the printer it offers.
    void acceptPrintDialog()
    {
        QPrintDialog* dialog = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            return (dialog = shown<QPrintDialog>(u"venue-print-dialog"_s)) != nullptr;
        })) << "the print dialog";
        dialog->accept();
    }
    void printFromBook(const QString& choice)
    {
        click(u"venue-book-print"_s);
        ASSERT_TRUE(waitForDialog());
        click(choice);
    }
    // The book printed where no printer can be reached: the cashier is told so and saves the file
    // instead, named with the club's short name.
    void savedInsteadOfPrinted()
    {
        click(u"venue-tab-book"_s);
        ASSERT_TRUE(waitFor(u"venue-book-table"_s));
        printFromBook(u"venue-book-print-book"_s);
        QDialog* told = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            told = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            return told && told->objectName() != u"venue-book-print-menu"_s && told->isVisible();
        }));
        const VenueLocalizations& texts = venueLocalizationsOf(&window());
        bool saysNoPrinter = false;
        for (QLabel* label : told->findChildren<QLabel*>())
            saysNoPrinter = saysNoPrinter || label->text() == texts.printNoPrinter();
        EXPECT_TRUE(saysNoPrinter) << "a clear message, not a failure";
        QPushButton* save = nullptr;
        for (QPushButton* button : told->findChildren<QPushButton*>())
            if (button->text() == texts.saveAsPdf())
                save = button;
        ASSERT_TRUE(save);
        save->click();
        QFileDialog* files = nullptr;
        ASSERT_TRUE(
            waitUntil([&] { return (files = shown<QFileDialog>(u"venue-save-dialog"_s)) != nullptr; }));
        const QString proposed = files->selectedFiles().value(0);
        EXPECT_TRUE(QFileInfo(proposed).fileName().contains(u"ks-jeden"_s, Qt::CaseInsensitive))
            << proposed.toStdString();
        const QString target = dir.filePath(u"book.pdf"_s);
        // Typed into the dialog's name field, as the cashier does.
        auto* name = files->findChild<QLineEdit*>(u"fileNameEdit"_s);
        ASSERT_TRUE(name);
        name->setText(target);
        QTest::keyClick(name, Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return QFileInfo(target).size() > 0; })) << "the file is saved";
        QFile saved(target);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_GE(pagesOf(saved.readAll()), 1);
    }
    std::unique_ptr<PrivateCups> cups;
};

TEST_F(PrintFlow, TheBookTheMoneyBookAndTheReportReachThePrinterAsTheyAre)
{
    ASSERT_NO_FATAL_FAILURE(withPrinter());
    startSignedIn();
    click(u"venue-tab-book"_s);
    ASSERT_TRUE(waitFor(u"venue-book-table"_s));
    const struct {
        const char* what;
        std::function<void()> print;
        const char* text; // on the first page
        const char* fileName;
    } documents[] = {
        { "book", [&] { printFromBook(u"venue-book-print-book"_s); }, "Żółkiewska 59", "ks-jeden" },
        { "money", [&] { printFromBook(u"venue-book-print-money"_s); }, "45,00", "ks-jeden" },
        { "report",
            [&] {
                click(u"venue-tab-report"_s);
                click(u"venue-report-print"_s);
            },
            "", "ks-jeden" },
    };
    int jobs = 0;
    for (const auto& document : documents) {
        SCOPED_TRACE(document.what);
        document.print();
        acceptPrintDialog();
        const QByteArray printed = cups->waitForPrinted(++jobs);
        EXPECT_TRUE(waitUntil([&] { return !shown(u"venue-print-progress"_s); }))
            << "the progress goes with the job";
        ASSERT_FALSE(printed.isEmpty()) << "the printer received nothing";
        EXPECT_TRUE(printed.startsWith("%PDF-")) << "the PDF as it is, not laid out again";
        EXPECT_GE(pagesOf(printed), 1);
        const QString text = poppler(u"pdftotext"_s, printed);
        EXPECT_TRUE(text.contains(QString::fromUtf8(document.text))) << text.left(400).toStdString();
        const QString fonts = poppler(u"pdffonts"_s, printed);
        EXPECT_TRUE(fonts.contains(u"NotoSans"_s)) << fonts.toStdString();
        for (const QString& line : fonts.split(u'\n').mid(2))
            if (!line.trimmed().isEmpty())
                EXPECT_TRUE(line.contains(u" yes "_s)) << "embedded: " << line.toStdString();
        ASSERT_TRUE(waitUntil([&] { return cups->jobNames().size() == jobs; })) << cups->jobNames().size();
        const QString name = cups->jobNames().last();
        EXPECT_TRUE(name.endsWith(u".pdf"_s)) << name.toStdString();
        EXPECT_TRUE(name.contains(QString::fromUtf8(document.fileName), Qt::CaseInsensitive))
            << "the club's short name: " << name.toStdString();
    }
    EXPECT_FALSE(shown(u"lodan-action-note"_s) && shown(u"lodan-action-note"_s)->isVisible()
        && !shown(u"lodan-action-note"_s)->findChildren<QWidget*>().isEmpty())
        << "no failure noted";
}

// A print service that takes the job and never answers keeps the progress up; its cancel, Escape and
// the window's close each end the job, the dialog goes, nothing is printed and no failure is shown.
TEST_F(PrintFlow, AJobTheServiceHoldsEndsByCancelEscapeOrTheWindowsClose)
{
    ASSERT_NO_FATAL_FAILURE(withPrinter());
    startSignedIn();
    click(u"venue-tab-book"_s);
    ASSERT_TRUE(waitFor(u"venue-book-table"_s));
    const struct {
        const char* how;
        std::function<void(QDialog*)> end;
    } ways[] = {
        { "cancel", [&](QDialog*) { click(u"venue-print-cancel"_s); } },
        { "Escape", [&](QDialog*) { pressKey(Qt::Key_Escape); } },
        { "window", [](QDialog* dialog) { dialog->windowHandle()->close(); } },
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        printFromBook(u"venue-book-print-book"_s);
        QPrintDialog* dialog = nullptr;
        ASSERT_TRUE(
            waitUntil([&] { return (dialog = shown<QPrintDialog>(u"venue-print-dialog"_s)) != nullptr; }));
        cups->holdJobs();
        dialog->accept();
        QDialog* progress = nullptr;
        ASSERT_TRUE(
            waitUntil([&] { return (progress = shown<QDialog>(u"venue-print-progress"_s)) != nullptr; }));
        EXPECT_EQ(QApplication::activeModalWidget(), progress);
        ASSERT_TRUE(waitUntil([&] { return cups->heldJobs() == int(&way - ways) + 1; }))
            << "the service holds the job";
        way.end(progress);
        // The job ends while the service still holds it.
        EXPECT_TRUE(waitUntil([&] { return !shown(u"venue-print-progress"_s); }));
        cups->releaseJobs();
        ASSERT_TRUE(waitUntil([&] { return cups->idle(); })) << "the job left on the scheduler goes";
    }
    for (int job = 1; job <= 3; ++job)
        EXPECT_FALSE(QFileInfo::exists(cups->printedPath(job))) << "job " << job << " printed";
    EXPECT_TRUE(cups->jobNames().isEmpty()) << "no job reached the queue";
}

// On one processor the global pool has a single thread. A job the print service holds waits on a
// thread of its own: the window goes on painting, shows the progress and takes its cancel.
TEST_F(PrintFlow, AHeldJobLeavesTheWindowWorkingWhenThePoolHasOneThread)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    const auto restore = qScopeGuard([&] { pool->setMaxThreadCount(threads); });
    ASSERT_NO_FATAL_FAILURE(withPrinter());
    startSignedIn();
    click(u"venue-tab-book"_s);
    ASSERT_TRUE(waitFor(u"venue-book-table"_s));
    printFromBook(u"venue-book-print-book"_s);
    cups->holdJobs();
    acceptPrintDialog();
    ASSERT_TRUE(waitUntil([&] { return cups->heldJobs() == 1; })) << "the service holds the job";
    ASSERT_TRUE(waitFor(u"venue-print-progress"_s));
    click(u"venue-print-cancel"_s);
    EXPECT_TRUE(waitUntil([&] { return !shown(u"venue-print-progress"_s); }));
    cups->releaseJobs();
    ASSERT_TRUE(waitUntil([&] { return cups->idle(); }));
    EXPECT_TRUE(cups->jobNames().isEmpty()) << "no job reached the queue";
}

// Without any printer the cashier is told so and saves the file instead, named with the club's
// short name.
TEST_F(PrintFlow, WithoutAPrinterTheFileIsSaved)
{
    // No scheduler listens there.
    QTemporaryDir nowhere;
    qputenv("CUPS_SERVER", nowhere.filePath(u"cups.sock"_s).toUtf8());
    startSignedIn();
    savedInsteadOfPrinted();
}

// Where the printing library cannot be loaded, printing is met as on a computer without a printer,
// also with a print service that offers one.
TEST_F(PrintFlow, WithoutThePrintingLibraryTheFileIsSaved)
{
    ASSERT_NO_FATAL_FAILURE(withPrinter());
    QTemporaryDir nowhere;
    standIns.push_back(documentOutputProvider.overrideWithValue(
        systemDocumentOutput({}, nowhere.filePath(u"app_printing"_s))));
    startSignedIn();
    savedInsteadOfPrinted();
    EXPECT_TRUE(cups->jobNames().isEmpty());
}

// "Print to file" in the print dialog gets the document in the file chosen there; the printer gets
// nothing.
TEST_F(PrintFlow, PrintToFileWritesTheChosenFile)
{
    ASSERT_NO_FATAL_FAILURE(withPrinter());
    startSignedIn();
    click(u"venue-tab-book"_s);
    ASSERT_TRUE(waitFor(u"venue-book-table"_s));
    printFromBook(u"venue-book-print-book"_s);
    QPrintDialog* dialog = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (dialog = shown<QPrintDialog>(u"venue-print-dialog"_s)) != nullptr; }));
    const QString target = dir.filePath(u"chosen.pdf"_s);
    // What the dialog's "Print to File (PDF)" entry sets on the printer.
    dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
    dialog->printer()->setOutputFileName(target);
    QMetaObject::invokeMethod(
        dialog, [dialog] { dialog->QDialog::accept(); }, Qt::QueuedConnection);
    ASSERT_TRUE(waitUntil([&] { return QFileInfo(target).size() > 0; })) << "the chosen file is written";
    QFile chosen(target);
    ASSERT_TRUE(chosen.open(QIODevice::ReadOnly));
    const QByteArray bytes = chosen.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    EXPECT_TRUE(poppler(u"pdftotext"_s, bytes).contains(u"Żółkiewska 0"_s));
    // The brand's wordmark is drawn on the pages: the document holds its image.
    const QStringList images
        = poppler(u"pdfimages"_s, bytes, { u"-list"_s }).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_GE(images.size(), 3) << "a header, a rule and at least one image";
    drainEvents();
    EXPECT_TRUE(cups->jobNames().isEmpty()) << "nothing went to the printer";
}

} // namespace
