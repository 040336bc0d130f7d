// The printed book and money documents, read back with poppler: pages, boxes, information, fonts,
// the header only on page one, the repeated table header, "page i of N", the brand link and the sums.
#include "book/BookPdfs.h"

#include "book/PdfTools.h"
#include "book/ReportPdf.h"
#include "l10n/CatalogueLookup.h"
#include "l10n/VenueLocalizations.h"
#include "support/TaskRunner.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

const VenueLocalizations& english()
{
    static const auto texts = lookupVenueLocalizations(QLocale(QLocale::English));
    return *texts;
}

// The index appears in the name, address, phone and permit, so a single row can be found in the
// printed text.
QList<VenueBookRow> bookRows(int count)
{
    QList<VenueBookRow> rows;
    for (int i = 0; i < count; ++i) {
        VenueBookRow row;
        row.visitId = u"v%1"_s.arg(i);
        row.visitDate = u"2026-03-10"_s;
        // The minute wraps at 60 because QTime(9, 60) would be invalid; row 60 is again at 9:00.
        row.createdAt = QDateTime(QDate(2026, 3, 10), QTime(9, i % 60));
        row.firstName = u"Jan"_s;
        row.lastName = u"Nowak-%1"_s.arg(i);
        row.address = u"ul. Długa %1, Gdańsk"_s.arg(i);
        // Padded to three digits, so row 7 gets 600100007 and numbers keep nine digits up to row
        // 999.
        row.phone = u"600100%1"_s.arg(i, 3, 10, QLatin1Char('0'));
        row.basis = u"permit"_s;
        row.permitNumber = u"PL-%1"_s.arg(i);
        row.permitIssuer = u"KWP"_s;
        row.laneName = u"Lane 2"_s;
        // Every third row, starting with row 0, has no bill. Of three rows two are paid, at 4000
        // each, which is where the 8000 in the money test comes from.
        row.billState = i % 3 == 0 ? QString() : u"paid"_s;
        row.totalCents = 4000;
        row.method = u"cash"_s;
        rows << row;
    }
    return rows;
}

VenueDocument render(const DocRequest& request)
{
    // The fixed moment is what the footers print as "generated 12.03.2026 14:05".
    return renderDocument(request, loadDocFonts(), QDateTime(QDate(2026, 3, 12), QTime(14, 5)), std::nullopt);
}

// The organisation goes to the page header, the footers and the author, the range's name to the
// file name. The date differs from the periods and from the moment of printing, so a mix-up of the
// three would show.
const VenueDocHeader kHeader
    = makeDocHeader(u"Klub Strzelecki Łódź"_s, u"Strzelnica Łódź"_s, QDate(2026, 1, 7));

} // namespace

TEST(BookPdf, AMultiPageBookHasItsFrameOnEveryPage)
{
    QList<VenueBookRow> rows = bookRows(120);
    // Row 1 lives at "Długa 1", which the check near the end of this test looks for.
    rows[1].redacted = true;
    const VenueDocument document
        = render(bookPdfRequest(english(), kHeader, QDate(2026, 3, 6), rows, QDate(2026, 3, 12), u"Range"_s));
    EXPECT_EQ(document.fileName, u"Zelmor_Strzelnica-Lodz_visit-book_2026-01-07.pdf"_s);
    EXPECT_EQ(document.mimeType, u"application/pdf"_s);

    const PdfTools pdf(document.bytes);
    const int pages = pdf.info(u"Pages"_s).toInt();
    // With three pages there is a first, a middle and a last one, so the page before the last is
    // not page one.
    ASSERT_GE(pages, 3);
    EXPECT_EQ(pdf.info(u"Page size"_s), u"841.89 x 595.276 pts (A4)"_s);
    EXPECT_EQ(pdf.info(u"Author"_s), u"Klub Strzelecki Łódź"_s);
    EXPECT_EQ(pdf.info(u"Creator"_s), u"Zelmor Lodan"_s);
    EXPECT_EQ(pdf.info(u"Title"_s), u"Zorar visit book -"_s) << "the empty subtitle after the dash";
    EXPECT_TRUE(pdf.info(u"Producer"_s).startsWith(u"Zelmor ("_s));

    const QString fonts = pdf.run(u"pdffonts"_s, {});
    EXPECT_TRUE(fonts.contains(u"NotoSans-Regular"_s) && fonts.contains(u"NotoSans-Bold"_s))
        << fonts.toStdString();
    // Both embedded as tagged subsets with their text mapping.
    static const QRegularExpression subset(
        u"^[A-Z]{6}\\+NotoSans-(Regular|Bold) .* yes +yes +yes "_s, QRegularExpression::MultilineOption);
    // Six capitals and a plus are the tag PDF puts before the name of a subset font, and the three
    // "yes" columns of pdffonts mean embedded, subset and with a Unicode map. Exactly two lines
    // also shows that each font is embedded once for the document and not again on each page.
    EXPECT_EQ(fonts.count(subset), 2) << fonts.toStdString();

    for (int page = 1; page <= pages; ++page) {
        const QString text = pdf.text(page);
        SCOPED_TRACE(page);
        EXPECT_TRUE(text.contains(u"Page %1 of %2"_s.arg(page).arg(pages)));
        // The count after the table may stand alone on the last page.
        EXPECT_EQ(text.contains(u"Visit day"_s), text.contains(u"Nowak-"_s))
            << "the table header is repeated";
        EXPECT_TRUE(text.contains(u"Zorar visit book"_s));
        EXPECT_EQ(text.contains(u"Range · 06.03.2026 - 12.03.2026"_s), true);
        // The organisation stands in the header of page one only, in every footer.
        EXPECT_EQ(text.count(u"Klub Strzelecki Łódź"_s), page == 1 ? 2 : 1);
        EXPECT_TRUE(text.contains(u"generated 12.03.2026 14:05"_s));
    }
    EXPECT_TRUE(pdf.text(pages - 1).contains(u"Visit day"_s));
    const QString all = pdf.text();
    EXPECT_TRUE(all.contains(u"Entries: 120"_s));
    // The comma is needed: without it the search would also hit "Długa 10" to "Długa 19" and
    // "Długa 100" onwards, which are not redacted.
    EXPECT_FALSE(all.contains(u"Długa 1,"_s)) << "a redacted row prints no address";
    EXPECT_TRUE(all.contains(u"Długa 2,"_s));
    // One link to the maker's site per page.
    EXPECT_EQ(document.bytes.count("/URI (https://zelmor.example/)"), pages);
}

// Names as the server sends them: a right-to-left override would print "evil" as "live", control
// characters would reach the page, and the document's author would keep the override.
TEST(BookPdf, DirectionOverridesAndControlsFromTheServerNeitherPrintNorReachTheInformation)
{
    const QChar override(0x202E);
    QList<VenueBookRow> rows = bookRows(1);
    rows[0].lastName = override + u"evil"_s;
    // A bell and an escape character stand inside the address. Both must vanish without leaving a
    // gap, so that "Długa 7" reads whole.
    rows[0].address = u"ul. D\u0007ługa\u001B 7"_s;
    const VenueDocHeader header
        = makeDocHeader(override + u"Klub evil"_s, u"Strzelnica"_s, QDate(2026, 1, 7));
    const VenueDocument document
        = render(bookPdfRequest(english(), header, QDate(2026, 3, 6), rows, QDate(2026, 3, 12), u"Range"_s));
    const PdfTools pdf(document.bytes);
    const QString text = pdf.text();
    EXPECT_TRUE(text.contains(u"evil"_s)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"live"_s)) << text.toStdString();
    // The footer joins the organisation's name to the print time, so a leftover override would
    // turn the text after it round as well.
    EXPECT_TRUE(text.contains(u"Klub evil · generated"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"ul. Długa 7"_s)) << text.toStdString();
    EXPECT_EQ(pdf.info(u"Author"_s), u"Klub evil"_s);
    // Text strings in a PDF can be written as hex digits, so the raw file is searched too and not
    // only what pdfinfo shows.
    EXPECT_FALSE(document.bytes.contains("202E")) << "the override in a text string of the information";
}

TEST(BookPdf, MoneyPrintsSumsOnlyWhenAPageCarriedThem)
{
    const QList<VenueBookRow> rows = bookRows(3);
    // Agrees with bookRows(3): two paid rows of 4000 each.
    const VenueBookSums sums { 2, 8000, 8000, 0, 8000, 0 };
    const QString with = PdfTools(render(moneyPdfRequest(english(), kHeader, QDate(2026, 3, 12), rows,
                                             u"now"_s, sums, QDate(2026, 3, 12), QString()))
                                      .bytes)
                             .text();
    // The money book writes a period of one day as a range, unlike the report, which shows such a
    // date once.
    EXPECT_TRUE(with.contains(u"12.03.2026 - 12.03.2026 · Search: now"_s));
    EXPECT_TRUE(with.contains(u"Total for the selected zorar"_s));
    EXPECT_TRUE(with.contains(u"Bills: 2 · Entries: 3"_s));
    EXPECT_TRUE(with.contains(u"80,00 zł"_s));

    const QString without = PdfTools(render(moneyPdfRequest(english(), kHeader, QDate(2026, 3, 12), rows,
                                                QString(), std::nullopt, QDate(2026, 3, 12), QString()))
                                         .bytes)
                                .text();
    EXPECT_FALSE(without.contains(u"Total for the selected zorar"_s));
    // The lookbehind is needed because "40,00 zł", which the rows do print, ends in "0,00 zł".
    // Only an amount that is zero as a whole may match.
    EXPECT_FALSE(without.contains(QRegularExpression(u"(?<![0-9])0,00 zł"_s)))
        << "no zero sums beside rows with amounts";
    EXPECT_TRUE(without.contains(u"Entries: 3"_s));
}

TEST(BookPdf, FileNamesFoldAndCut)
{
    struct Case {
        QString label;
        QString text;
        QString expected;
    };
    // Accented letters fold to plain ones, ß becomes ss, and runs of blanks and signs become one
    // hyphen. A label of which nothing is left disappears together with its underscore. The last
    // case pins that É is dropped, giving "va", while Č folds to C.
    const Case cases[] = {
        { u"Strzelnica Łódź"_s, u"a_b"_s, u"Zelmor_Strzelnica-Lodz_a_b_2026-01-07.pdf"_s },
        { u" -- · !"_s, u"book"_s, u"Zelmor_book_2026-01-07.pdf"_s },
        { u"Straße Český Éva"_s, u"x"_s, u"Zelmor_Strasse-Cesky-va_x_2026-01-07.pdf"_s },
    };
    for (const Case& c : cases)
        EXPECT_EQ(pdfFileName(c.label, QDate(2026, 1, 7), c.text), c.expected) << c.label.toStdString();
    // 120 characters stay; 121 are cut to 116 and ".pdf".
    const QString base = u"Zelmor_"_s;
    // The fixed parts take 7 and 15 characters, so 98 letters fill the name up to exactly 120.
    const QString fill120 = QString(120 - base.size() - QString(u"_2026-01-07.pdf"_s).size(), u'a');
    EXPECT_EQ(pdfFileName(fill120, QDate(2026, 1, 7), QString()).size(), 120);
    // One letter more makes 121. The first 116 characters then end in the middle of the date, at
    // "2026-01-0", and ".pdf" brings the name back to 120.
    const QString cut = pdfFileName(fill120 + u'a', QDate(2026, 1, 7), QString());
    EXPECT_EQ(cut.size(), 120);
    EXPECT_TRUE(cut.endsWith(u"-0.pdf"_s) || cut.endsWith(u".pdf"_s));
    EXPECT_EQ(cut.left(116), (base + fill120 + u"a_2026-01-07.pdf"_s).left(116));
}

TEST(BookPdf, TheReportEndsWithItsLabelsOnlyWhenBillsCarriedThem)
{
    VenueReportZorar report;
    report.visits = 12;
    report.paymentCount = 9;
    report.cashCents = 10000;
    report.cardCents = 25050;
    report.totalCents = 35050;
    // Two bills and 4000 cents, printed below as "2 bills, 40,00 zł".
    report.unpaidAtClose = VenueUnpaidAtClose { 2, 4000 };
    // One buyer has no first name. The other is printed with the last name first, as "Nowak Jan".
    report.ammo = { { "a1", "9 mm", "9x19", 150, { { "Jan", "Nowak", 100 }, { "", "Kowalska", 50 } } } };
    VenueLabelsReport labels;
    labels.totals = { 3, 9000 };
    labels.byTag = { { "t1", "Club A", "teal", u"payer"_s, { 3, 9000 } } };
    // The first day stays 12 March, so the second argument alone decides between a single date and
    // a range.
    const auto textOf = [&](const std::optional<VenueLabelsReport>& given, QDate to) {
        return PdfTools(
            render(reportPdfRequest(english(), kHeader, QDate(2026, 3, 12), given, report, to, u"Range"_s))
                .bytes)
            .text();
    };
    const QString oneDay = textOf(labels, QDate(2026, 3, 12));
    EXPECT_TRUE(oneDay.contains(u"Range · 12.03.2026"_s)) << "a report of one day shows its date once";
    EXPECT_FALSE(oneDay.contains(u"12.03.2026 - 12.03.2026"_s));
    EXPECT_TRUE(oneDay.contains(u"250,50 zł"_s));
    EXPECT_TRUE(oneDay.contains(u"Unpaid at closing: 2 bills, 40,00 zł"_s));
    EXPECT_TRUE(oneDay.contains(u"9 mm (9x19)"_s));
    EXPECT_TRUE(oneDay.contains(u"Nowak Jan"_s));
    // The number of invoices was not set above, so the sentence prints the field's default of 0.
    EXPECT_TRUE(oneDay.contains(u"Visits: 12. Payments: 9. Invoices to issue: 0."_s));
    EXPECT_TRUE(oneDay.contains(u"Total for group payer"_s));

    // The tag rows stay in place. The total count alone decides whether the labels part is
    // printed, and a zero there acts like no labels report at all.
    labels.totals.count = 0;
    const QString withoutLabels = textOf(labels, QDate(2026, 3, 13));
    EXPECT_TRUE(withoutLabels.contains(u"12.03.2026 - 13.03.2026"_s));
    EXPECT_FALSE(withoutLabels.contains(u"By tag and instructor"_s));
    EXPECT_FALSE(textOf(std::nullopt, QDate(2026, 3, 13)).contains(u"By tag and instructor"_s));
}
