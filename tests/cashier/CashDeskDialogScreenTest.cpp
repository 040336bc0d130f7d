/*
 * Takes screenshots of the cash desk's dialogs, of the labels-only panel and of the bill panel
 * when its load failed or its bill is empty. The dialogs are built directly on the host's root
 * widget, put into the wanted state through their child widgets' object names, and deleted after
 * each picture. The panel goes through showPanel and gets its data from the fake server.
 */
#include "book/SmallDialogs.h"
#include "cashier/CashDeskScreenFixture.h"
#include "cashier/PaymentDialog.h"
#include "core/async/DetachedTask.h"
#include "kit/venue/KitTextArea.h"
#include "kit/venue/KitTextField.h"
#include "support/ScreenChecks.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

using namespace Qt::StringLiterals;

const std::pair<QLocale::Language, const char*> kLanguages[]
    = { { QLocale::Polish, "pl" }, { QLocale::German, "de" } };

TEST_F(CashDeskScreenFixture, PaymentDialogAtItsThreeWidths)
{
    const VenueBill bill = readVenueBill(jsonObject(billJson()));
    for (const auto& [language, name] : kLanguages) {
        setLanguage(language);
        // Compact and narrow; roomy but still narrow; wide.
        for (const int width : { 420, 564, 900 }) {
            SCOPED_TRACE(width);
            host.root.resize(width, 900);
            host.show();
            auto* dialog = new VenuePaymentDialog(&host.root, u"org1"_s, u"v1"_s, bill, u"mixed"_s);
            dialog->setInvoiceWanted(true);
            const auto type = [&](const char* key, const QString& text) {
                QLineEdit* edit = dialog->findChild<kit::KitTextField*>(QString::fromLatin1(key))->lineEdit();
                // Selecting first makes the typed text replace whatever the field already holds
                // instead of adding to it.
                edit->selectAll();
                QTest::keyClicks(edit, text);
            };
            type("venue-pay-buyer-name", u"Firma Kowalski sp. z o.o."_s);
            type("venue-pay-buyer-tax", u"5260001234"_s);
            type("venue-pay-card", u"30"_s);
            dialog->open();
            drainEvents();
            // The cash method must be a chip exactly when the layout for this width is narrow,
            // which ties the dialog's widgets to paymentDialogLayout.
            EXPECT_EQ(paymentDialogLayout(width).narrow,
                dialog->findChild<QWidget*>(u"venue-method-cash"_s)->inherits("kit::LodanChip"));
            EXPECT_TRUE(screenshotLooksRight(
                dialog, u"payment_dialog"_s, u"%1-%2"_s.arg(QString::fromLatin1(name)).arg(width)));
            dialog->done(0);
            delete dialog;
        }
    }
}

TEST_F(CashDeskScreenFixture, SmallDialogsAndTheLabelsOnlyPanel)
{
    VenueBillLine line;
    line.description = u"Amunicja 9 mm"_s;
    line.loadAmmo = true;
    QList<VenuePersonRef> instructors;
    for (int i = 0; i < 8; ++i)
        instructors.append({ u"i%1"_s.arg(i), u"Instruktor"_s, u"Nazwisko %1"_s.arg(i) });
    for (const auto& [language, name] : kLanguages) {
        setLanguage(language);
        host.root.resize(760, 700);
        host.show();
        const QString lang = QString::fromLatin1(name);
        // Takes over the dialog it is given: it opens it, takes the picture, closes it and deletes
        // it, so the pointer must not be used afterwards.
        const auto shoot = [&](kit::KitAlertDialog* dialog, const QString& screen) {
            dialog->open();
            drainEvents();
            EXPECT_TRUE(screenshotLooksRight(dialog, screen, lang));
            dialog->done(0);
            delete dialog;
        };
        shoot(new VenueStornoDialog(&host.root, line, true), u"storno_dialog"_s);
        shoot(new VenueInstructorPicker(&host.root, instructors, u"i3"_s), u"instructor_picker"_s);
        shoot(new VenueRejectReasonDialog(&host.root), u"reject_reason_dialog"_s);
        // Confirmed with no number typed, so the picture taken further down shows how the dialog
        // answers an empty field. It has to survive the click, as shoot opens it later.
        auto* invoice = new VenueInvoiceNumberDialog(&host.root);
        invoice->findChild<QPushButton*>(u"venue-invoice-confirm"_s)->click();
        auto* storno = new VenueStornoDialog(&host.root, line, false);
        // Two letters are too short a reason, so confirming is refused and the dialog stays in
        // that state for its picture.
        storno->findChild<kit::KitTextArea*>(u"venue-storno-reason"_s)->setText(u"ab"_s);
        storno->findChild<QPushButton*>(u"venue-storno-confirm"_s)->click();
        shoot(storno, u"storno_dialog_refused"_s);
        shoot(invoice, u"invoice_number_dialog"_s);

        delete panel;
        showPanel(QSize(420, 500), true);
        EXPECT_TRUE(screenshotLooksRight(&host.root, u"labels_panel"_s, lang + u"-labels-only"_s));
        delete panel;
        // The next round deletes `panel` before showPanel sets it again, so a pointer left in
        // place would be deleted twice.
        panel = nullptr;
    }
}

TEST_F(CashDeskScreenFixture, BillPanelBeforeTheBillAndWithAnEmptyBill)
{
    setLanguage(QLocale::Polish);
    server.onRpc(u"lodan_venue_bill_get"_s, FakeReply::databaseError(u"forbidden"_s));
    // The bill call is refused, so waiting for a bill would time out. showPanel still waits for
    // the labels, and the error is awaited separately below.
    showPanel(QSize(420, 700), false, false);
    ASSERT_TRUE(waitUntil([&] { return find(u"venue-bill-error"_s) != nullptr; }));
    EXPECT_TRUE(screenshotLooksRight(&host.root, u"bill_panel"_s, u"pl-load-failed"_s));

    // A valid answer for a visit without a bill: bill_id is null and nothing is due. It must be in
    // place before the click on retry, which loads again.
    server.onRpc(u"lodan_venue_bill_get"_s,
        jsonObject(R"({"version": 1, "bill_id": null, "due_cents": 0, "visit": {"visit_id": "v1"}})"));
    find<QPushButton>(u"venue-bill-retry"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return panel->controller()->state().bill.has_value(); }));
    drainEvents();
    // With 0 due there is nothing to pay, so each of the three payment buttons has to be disabled.
    for (const char* pay : { "venue-pay", "venue-pay-by-card", "venue-pay-by-mixed" })
        EXPECT_FALSE(find(QString::fromLatin1(pay))->isEnabled()) << pay;
    // The reply names no viewers, so their widget must not exist at all, rather than be there
    // empty.
    EXPECT_EQ(find(u"venue-viewers"_s), nullptr);
    EXPECT_TRUE(screenshotLooksRight(&host.root, u"bill_panel"_s, u"pl-empty"_s));
}

} // namespace
