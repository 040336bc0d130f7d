// The reports page in the program's window: the day's figures, the labels summary, and an invoice
// waiting to be issued marked with its number from the invoice-number dialog.
#include "flows/ProgramFlowFixture.h"
#include "kit/venue/KitTextField.h"
#include "kit/venue/LodanActionNote.h"
#include "kit/venue/LodanAlertBox.h"
#include "kit/venue/LodanText.h"
#include "l10n/LocalizationScope.h"

#include <QLabel>

namespace {

using namespace Qt::StringLiterals;

QJsonObject parse(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// Every text a widget shows, its own and its children's.
QStringList textsIn(const QWidget* widget)
{
    QStringList texts;
    if (!widget)
        return texts;
    for (const auto* label : widget->findChildren<QLabel*>())
        texts << label->text();
    for (const auto* text : widget->findChildren<kit::LodanText*>())
        texts << text->text();
    return texts;
}

struct ReportsFlow : ProgramFlowFixture {
    void SetUp() override
    {
        ProgramFlowFixture::SetUp();
        server.onRpc(u"lodan_venue_report_zorar"_s, parse(R"({"visits": 42,
          "payments": {"count": 38, "total_cents": 1254000, "cash_cents": 654000, "card_cents": 600000},
          "invoices_pending": 1})"));
        server.onRpc(
            u"lodan_venue_report_labels"_s, parse(R"({"totals": {"count": 38, "total_cents": 1254000},
          "by_tag": [{"tag_id": "t1", "name": "Firma A", "color": "blue", "group_key": "Płatnik", "count": 20, "total_cents": 800000}],
          "by_instructor": [{"person_id": "i1", "first_name": "Piotr", "last_name": "Wiśniewski", "count": 10, "total_cents": 300000}]})"));
        server.onRpc(u"lodan_venue_invoice_list"_s, parse(R"({"invoices": [{"payment_id": "p1",
          "paid_at": "2026-12-31T10:00:00Z", "amount_cents": 12300, "receipt_no": "R-17",
          "buyer": {"name": "Firma Kowalski sp. z o.o.", "tax_id": "5260001234", "address": "ul. Długa 1, Kraków"}}]})"));
        server.onRpc(u"lodan_venue_invoice_mark"_s, QJsonObject {});
    }
    QList<FakeRequest> marks() const
    {
        return server.requestsTo(FakeBackend::rpcPath(u"lodan_venue_invoice_mark"_s));
    }
    void openReports()
    {
        startSignedIn();
        click(u"venue-tab-report"_s);
        ASSERT_TRUE(waitFor(u"venue-invoice-mark-p1"_s)) << "the invoice waiting to be issued";
        ASSERT_TRUE(waitFor(u"venue-report-labels"_s));
    }
};

TEST_F(ReportsFlow, AnInvoiceIsMarkedIssuedWithItsNumber)
{
    openReports();
    EXPECT_TRUE(shown(u"venue-report-tag-t1"_s));
    EXPECT_TRUE(shown(u"venue-report-instructor-i1"_s));

    // Left without a number: nothing is marked.
    const std::function<void(QDialog*)> dismissals[] = {
        [this](QDialog*) { click(u"venue-dialog-cancel"_s); },
        [this](QDialog*) { pressKey(Qt::Key_Escape); },
        [](QDialog* dialog) { QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(4, 4)); },
    };
    for (const auto& dismiss : dismissals) {
        click(u"venue-invoice-mark-p1"_s);
        QDialog* dialog = waitForDialog();
        ASSERT_TRUE(dialog);
        ASSERT_EQ(dialog->objectName(), u"venue-invoice-dialog"_s);
        dismiss(dialog);
        ASSERT_TRUE(waitUntilNoDialog());
    }

    // An empty or blank number is refused in the dialog, with the reason in view.
    click(u"venue-invoice-mark-p1"_s);
    QDialog* dialog = waitForDialog();
    ASSERT_TRUE(dialog);
    auto* number = dialog->findChild<kit::KitTextField*>(u"venue-invoice-no"_s);
    ASSERT_TRUE(number);
    for (const QString& typed : { QString(), u"   "_s }) {
        number->lineEdit()->setText(typed);
        click(u"venue-invoice-confirm"_s);
        drainEvents();
        EXPECT_EQ(QApplication::activeModalWidget(), dialog);
        QLabel* error = number->errorLabel();
        ASSERT_TRUE(error && error->isVisible());
        EXPECT_TRUE(waitUntil([&] {
            const QRect where(error->mapTo(dialog, QPoint(0, 0)), error->size());
            const QRect edit(number->lineEdit()->mapTo(dialog, QPoint(0, 0)), number->lineEdit()->size());
            return !error->visibleRegion().isEmpty() && !where.intersects(edit);
        })) << "the refusal is in view, under the field";
        EXPECT_EQ(error->text(), venueLocalizationsOf(dialog).enterTheInvoiceNumber());
    }
    EXPECT_TRUE(marks().isEmpty());

    // A number, trimmed, marks the invoice; the page says so.
    number->lineEdit()->setText(u" FV/12/2026 "_s);
    click(u"venue-invoice-confirm"_s);
    ASSERT_TRUE(waitUntil([&] { return !marks().isEmpty(); }));
    EXPECT_TRUE(waitUntilNoDialog());
    EXPECT_EQ(marks().last().json(),
        (QJsonObject { { u"p_org"_s, u"c-1"_s }, { u"p_payment_id"_s, u"p1"_s },
            { u"p_invoice_no"_s, u"FV/12/2026"_s } }));
    const QString marked = venueLocalizationsOf(&window()).invoiceMarkedAsIssued();
    EXPECT_TRUE(waitUntil([&] { return textsIn(shown(u"lodan-action-note"_s)).contains(marked); }));
}

// A refusal of the server after the dialog closed is told on the page.
TEST_F(ReportsFlow, ARefusedMarkIsToldOnThePage)
{
    server.onRpc(u"lodan_venue_invoice_mark"_s, FakeReply::databaseError(u"forbidden"_s));
    openReports();
    click(u"venue-invoice-mark-p1"_s);
    QDialog* dialog = waitForDialog();
    ASSERT_TRUE(dialog);
    QTest::keyClicks(dialog->findChild<kit::KitTextField*>(u"venue-invoice-no"_s)->lineEdit(), u"FV/13"_s);
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !marks().isEmpty(); }));
    EXPECT_TRUE(waitUntilNoDialog());
    EXPECT_TRUE(waitUntil([&] {
        auto* note = shown<kit::LodanActionNote>(u"lodan-action-note"_s);
        return note && note->box() && note->box()->isVisible();
    }));
    EXPECT_TRUE(shown(u"venue-invoice-mark-p1"_s)) << "the invoice still waits";
}

} // namespace
