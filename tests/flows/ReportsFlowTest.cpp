// The reports page in the program's window: the day's figures, the labels summary, and an invoice
// waiting to be issued marked with its number from the invoice-number dialog.
#include "book/ReportsTab.h"
#include "flows/ProgramFlowFixture.h"
#include "kit/venue/KitTextField.h"
#include "kit/venue/LodanActionNote.h"
#include "kit/venue/LodanAlertBox.h"
#include "kit/venue/LodanSectionHeader.h"
#include "kit/venue/LodanText.h"
#include "l10n/LocalizationScope.h"

#include <QLabel>
#include <QScrollArea>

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
          "unpaid_at_close": {"count": 2, "total_cents": 9000}, "invoices_pending": 1,
          "section_visits": {"count": 12, "by_section": [{"name": "Pistolet", "count": 9}, {"name": "Karabin", "count": 3}]},
          "ammo": [{"ammo_type_id": "9mm", "name": "9 mm", "caliber": "9x19", "total": 1200,
                    "persons": [{"first_name": "Anna", "last_name": "Nowak", "total": 700}, {"first_name": "Jan", "last_name": "Kowalski", "total": 500}]},
                   {"ammo_type_id": "22", "name": ".22 LR", "caliber": ".22", "total": 300,
                    "persons": [{"first_name": "Ewa", "last_name": "Kowalska", "total": 300}]}]})"));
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
    // The page's note shows a message where the cashier sees it.
    bool noteInView() const
    {
        auto* note = shown<kit::LodanActionNote>(u"lodan-action-note"_s);
        return note && note->box() && note->box()->isVisible() && !note->box()->visibleRegion().isEmpty();
    }
    // Scrolls the page to a control, as the cashier does before pressing it.
    void scrollTo(const QString& key)
    {
        QWidget* control = waitFor(key);
        ASSERT_TRUE(control) << key.toStdString();
        for (QWidget* up = control->parentWidget(); up; up = up->parentWidget())
            if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
                scroll->ensureWidgetVisible(control);
                break;
            }
        ASSERT_TRUE(waitUntil([&] { return !control->visibleRegion().isEmpty(); }));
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
    const qsizetype loadsBefore
        = server.requestsTo(FakeBackend::rpcPath(u"lodan_venue_invoice_list"_s)).size();
    pressKey(Qt::Key_Escape);
    ASSERT_TRUE(waitUntilNoDialog());
    scrollTo(u"venue-invoice-mark-p1"_s);
    click(u"venue-invoice-mark-p1"_s);
    dialog = waitForDialog();
    ASSERT_TRUE(dialog);
    number = dialog->findChild<kit::KitTextField*>(u"venue-invoice-no"_s);
    number->lineEdit()->setText(u" FV/12/2026 "_s);
    click(u"venue-invoice-confirm"_s);
    ASSERT_TRUE(waitUntil([&] { return !marks().isEmpty(); }));
    EXPECT_TRUE(waitUntilNoDialog());
    EXPECT_EQ(marks().last().json(),
        (QJsonObject { { u"p_org"_s, u"c-1"_s }, { u"p_payment_id"_s, u"p1"_s },
            { u"p_invoice_no"_s, u"FV/12/2026"_s } }));
    // Told at the top of the page, brought into view, and still in view once the page is read again.
    const QString marked = venueLocalizationsOf(&window()).invoiceMarkedAsIssued();
    EXPECT_TRUE(waitUntil([&] { return textsIn(shown(u"lodan-action-note"_s)).contains(marked); }));
    // The page is read again after the mark: the note stays in view through it.
    auto* page = window().findChild<VenueReportsTab*>();
    ASSERT_TRUE(page);
    EXPECT_TRUE(waitUntil([&] {
        return server.requestsTo(FakeBackend::rpcPath(u"lodan_venue_invoice_list"_s)).size() > loadsBefore
            && !page->state()->state().busy;
    }));
    // The page places its rows again after the answer; the note is in view once it has.
    EXPECT_TRUE(waitUntil([&] { return noteInView(); }));
}

// A refusal of the server after the dialog closed is told on the page.
// The invoices' header says what to do with them.
TEST_F(ReportsFlow, TheInvoicesHeaderExplainsThem)
{
    openReports();
    auto* head = waitFor<kit::LodanSectionHeader>(u"venue-invoices-head"_s);
    ASSERT_TRUE(head);
    ASSERT_TRUE(head->subtitleText());
    EXPECT_EQ(head->subtitleText()->text(), venueLocalizationsOf(head).issueTheInvoiceInYourInvoicing());
}

TEST_F(ReportsFlow, ARefusedMarkIsToldOnThePage)
{
    server.onRpc(u"lodan_venue_invoice_mark"_s, FakeReply::databaseError(u"forbidden"_s));
    openReports();
    scrollTo(u"venue-invoice-mark-p1"_s);
    click(u"venue-invoice-mark-p1"_s);
    QDialog* dialog = waitForDialog();
    ASSERT_TRUE(dialog);
    QTest::keyClicks(dialog->findChild<kit::KitTextField*>(u"venue-invoice-no"_s)->lineEdit(), u"FV/13"_s);
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !marks().isEmpty(); }));
    EXPECT_TRUE(waitUntilNoDialog());
    EXPECT_TRUE(waitUntil([&] { return noteInView(); })) << "the refusal is in view";
    EXPECT_TRUE(shown(u"venue-invoice-mark-p1"_s)) << "the invoice still waits";
}

} // namespace
