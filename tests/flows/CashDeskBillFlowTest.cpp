// A cashier works one visit's bill in the program's window with the keyboard and mouse: adds a line
// found by search, counts a round, reverses a line, takes a mixed payment that the server first
// refuses because the bill changed, sets the visit's tag, lane, payer and instructor; and each of
// the bill's small dialogs opens from its button and closes every way it can.
#include "cashier/PaymentDialog.h"
#include "flows/CashDeskFlowFixture.h"
#include "kit/venue/KitTextArea.h"
#include "kit/venue/KitTextField.h"
#include "kit/venue/LodanAlertBox.h"
#include "kit/venue/LodanGlyph.h"
#include "kit/venue/LodanSearchField.h"
#include "kit/venue/LodanText.h"
#include "kit/venue/LodanValueText.h"
#include "l10n/LocalizationScope.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {

using namespace Qt::StringLiterals;

QJsonObject billWithDue(qint64 version, qint64 due)
{
    QJsonObject bill = jsonObject(CashDeskScreenFixture::billJson());
    bill.insert(u"version"_s, version);
    bill.insert(u"due_cents"_s, due);
    return bill;
}

struct CashDeskBillFlow : CashDeskFlowFixture {
    // The panel rebuilds after each answer: the control is looked up again until it takes a click.
    void clickWhenReady(const QString& key)
    {
        ASSERT_TRUE(settled(u"v1"_s));
        click(key);
    }
    template<class W = QWidget> W* in(QDialog* dialog, const QString& key) const
    {
        return dialog ? dialog->findChild<W*>(key) : nullptr;
    }
    // A part put into a shown dialog appears a moment later.
    void clickIn(QDialog* dialog, const QString& key)
    {
        QAbstractButton* button = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            button = in<QAbstractButton>(dialog, key);
            return button && button->isVisible() && button->isEnabled();
        })) << key.toStdString();
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }
    // The field's error, shown inside the dialog's visible area and under the field, not over it.
    static bool errorInView(QDialog* dialog, kit::KitTextField* field)
    {
        return field && errorInView(dialog, field->errorLabel(), field->lineEdit());
    }
    static bool errorInView(QDialog* dialog, kit::KitTextArea* field)
    {
        return field && errorInView(dialog, field->errorLabel(), field->editor());
    }
    static bool errorInView(QDialog* dialog, QLabel* error, QWidget* input)
    {
        if (!error || !error->isVisible() || error->text().isEmpty())
            return false;
        const QRect where(error->mapTo(dialog, QPoint(0, 0)), error->size());
        const QRect edit(input->mapTo(dialog, QPoint(0, 0)), input->size());
        return dialog->rect().contains(where) && !error->visibleRegion().isEmpty() && !where.intersects(edit);
    }
};

// The ways a small dialog is left without a choice.
enum class Dismiss { cancel, escape, barrier };
const Dismiss kDismissals[] = { Dismiss::cancel, Dismiss::escape, Dismiss::barrier };

void dismiss(CashDeskBillFlow& flow, QDialog* dialog, Dismiss how)
{
    switch (how) {
    case Dismiss::cancel:
        flow.clickIn(dialog, u"venue-dialog-cancel"_s);
        return;
    case Dismiss::escape:
        flow.pressKey(Qt::Key_Escape);
        return;
    case Dismiss::barrier:
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(4, 4));
        return;
    }
}

TEST_F(CashDeskBillFlow, AddCountReversePayAndLabel)
{
    for (const char* f :
        { "lodan_venue_bill_add_line", "lodan_venue_shot_add", "lodan_venue_bill_storno_line",
            "lodan_venue_visit_set_tag", "lodan_venue_visit_set_instructor" })
        server.onRpc(QString::fromLatin1(f), QJsonObject {});
    locale = QLocale(QLocale::Polish);
    startSignedIn();
    ASSERT_TRUE(openBill(u"v1"_s));

    // The price search has the keyboard; Enter adds the first match with the typed quantity.
    auto* search = waitFor<kit::LodanSearchField>(u"venue-line-search"_s);
    ASSERT_NE(search, nullptr);
    search->lineEdit()->setFocus();
    QTest::keyClicks(search->lineEdit(), u"30 min"_s);
    auto* quantity = shown<QLineEdit>(u"venue-line-qty"_s);
    ASSERT_NE(quantity, nullptr);
    QTest::keyClicks(quantity, u"x"_s);
    EXPECT_EQ(quantity->text(), u"1"_s) << "the quantity takes digits only";
    quantity->selectAll();
    QTest::keyClicks(quantity, u"2"_s);
    QTest::keyClick(search->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(waitForCall(u"lodan_venue_bill_add_line"_s));
    const QJsonObject added = calls(u"lodan_venue_bill_add_line"_s).last().json();
    EXPECT_EQ(added.value(u"p_price_item_id"_s), u"p-lane30"_s);
    EXPECT_EQ(added.value(u"p_qty"_s), QJsonValue(2));
    ASSERT_TRUE(waitUntil([&] { return quantity->text() == u"1"_s; })) << "back to 1 after the add";

    // +1 round of 9 mm.
    clickWhenReady(u"venue-shot-plus-9mm"_s);
    ASSERT_TRUE(waitForCall(u"lodan_venue_shot_add"_s));
    EXPECT_EQ(calls(u"lodan_venue_shot_add"_s).last().json().value(u"p_delta"_s), QJsonValue(1));

    // Reverse the lane line, with a reason; from now on the bill has 100 zł due.
    server.onRpc(u"lodan_venue_bill_get"_s, billWithDue(5, 10000));
    clickWhenReady(u"venue-storno-l1"_s);
    QDialog* storno = waitForDialog();
    ASSERT_NE(storno, nullptr);
    EXPECT_EQ(storno->objectName(), u"venue-storno-dialog"_s);
    auto* reason = in<kit::KitTextArea>(storno, u"venue-storno-reason"_s);
    ASSERT_NE(reason, nullptr);
    QTest::keyClicks(reason->editor(), u"ab"_s);
    clickIn(storno, u"venue-storno-confirm"_s);
    EXPECT_TRUE(storno->isVisible()) << "two characters are too few";
    reason->editor()->insertPlainText(u"c pomyłka"_s); // typed text beyond ASCII
    clickIn(storno, u"venue-storno-confirm"_s);
    ASSERT_TRUE(waitForCall(u"lodan_venue_bill_storno_line"_s));
    EXPECT_EQ(calls(u"lodan_venue_bill_storno_line"_s).last().json(),
        (QJsonObject {
            { u"p_org"_s, u"c-1"_s }, { u"p_line_id"_s, u"l1"_s }, { u"p_reason"_s, u"abc pomyłka"_s } }));
    ASSERT_TRUE(waitUntilNoDialog());
    ASSERT_TRUE(waitUntil([&] { return billPanel(u"v1"_s)->controller()->state().bill->dueCents == 10000; }));

    // Mixed: 30 by card, the rest in cash. The server says the bill changed; the dialog shows the new
    // amount and the same payment is confirmed again.
    server.onceRpc(u"lodan_venue_bill_pay"_s, FakeReply::databaseError(u"bill_changed"_s));
    server.onRpc(u"lodan_venue_bill_pay"_s, QJsonObject { { u"ok"_s, true } });
    clickWhenReady(u"venue-pay-by-mixed"_s);
    auto* dialog = qobject_cast<VenuePaymentDialog*>(waitForDialog());
    ASSERT_NE(dialog, nullptr);
    auto* card = in<kit::KitTextField>(dialog, u"venue-pay-card"_s);
    EXPECT_EQ(card->text(), u"100,00"_s);
    EXPECT_FALSE(in<QPushButton>(dialog, u"venue-pay-confirm"_s)->isEnabled()) << "nothing left for cash";
    card->lineEdit()->selectAll();
    QTest::keyClicks(card->lineEdit(), u"30"_s);
    EXPECT_EQ(in<kit::LodanText>(dialog, u"venue-pay-cash-value"_s)->text(), u"70,00"_s);
    auto* receipt = in<kit::KitTextField>(dialog, u"venue-pay-receipt"_s);
    QTest::keyClicks(receipt->lineEdit(), u"R-1"_s);
    server.onRpc(u"lodan_venue_bill_get"_s, billWithDue(6, 10500));
    QTest::keyClick(receipt->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return dialog->billChanged() && !dialog->isBusy(); }));
    const QJsonObject first = calls(u"lodan_venue_bill_pay"_s).first().json();
    EXPECT_EQ(first.value(u"p_expected_version"_s), QJsonValue(5));
    EXPECT_EQ(first.value(u"p_expected_due_cents"_s), QJsonValue(10000));
    EXPECT_EQ(first.value(u"p_card_cents"_s), QJsonValue(3000));
    EXPECT_EQ(first.value(u"p_cash_cents"_s), QJsonValue(7000));
    EXPECT_EQ(first.value(u"p_method"_s), u"mixed"_s);
    EXPECT_EQ(first.value(u"p_receipt_no"_s), u"R-1"_s);
    EXPECT_EQ(first.value(u"p_invoice_wanted"_s), QJsonValue(false));
    EXPECT_FALSE(first.contains(u"p_invoice"_s));
    ASSERT_NE(in(dialog, u"venue-pay-changed"_s), nullptr);
    EXPECT_EQ(card->text(), u"105,00"_s);
    EXPECT_EQ(in<QPushButton>(dialog, u"venue-pay-confirm"_s)->text(),
        venueLocalizationsOf(dialog).confirmTheNewAmount());

    card->lineEdit()->selectAll();
    QTest::keyClicks(card->lineEdit(), u"30"_s);
    server.onRpc(u"lodan_venue_bill_get"_s, billWithDue(7, 0));
    clickIn(dialog, u"venue-pay-confirm"_s);
    ASSERT_TRUE(waitForCall(u"lodan_venue_bill_pay"_s, 2));
    const QJsonObject second = calls(u"lodan_venue_bill_pay"_s).last().json();
    EXPECT_EQ(second.value(u"p_client_id"_s), first.value(u"p_client_id"_s))
        << "the same payment, asked again";
    EXPECT_EQ(second.value(u"p_expected_version"_s), QJsonValue(6));
    EXPECT_EQ(second.value(u"p_expected_due_cents"_s), QJsonValue(10500));
    EXPECT_EQ(second.value(u"p_cash_cents"_s), QJsonValue(7500));
    ASSERT_TRUE(waitUntilNoDialog());
    ASSERT_TRUE(waitUntil([&] { return billPanel(u"v1"_s)->controller()->state().bill->dueCents == 0; }));
    ASSERT_TRUE(settled(u"v1"_s));
    EXPECT_FALSE(shown<QPushButton>(u"venue-pay"_s)->isEnabled()) << "nothing left to pay";

    // The visit's labels: a tag on, then another instructor from the picker.
    clickWhenReady(u"venue-tag-t4"_s);
    ASSERT_TRUE(waitForCall(u"lodan_venue_visit_set_tag"_s));
    const QJsonObject tag = calls(u"lodan_venue_visit_set_tag"_s).last().json();
    EXPECT_EQ(tag.value(u"p_tag"_s), u"t4"_s);
    EXPECT_EQ(tag.value(u"p_on"_s), QJsonValue(true));
    clickWhenReady(u"venue-instructor-pick"_s);
    QDialog* picker = waitForDialog();
    ASSERT_NE(picker, nullptr);
    clickIn(picker, u"venue-instructor-i2"_s);
    ASSERT_TRUE(waitForCall(u"lodan_venue_visit_set_instructor"_s));
    EXPECT_EQ(calls(u"lodan_venue_visit_set_instructor"_s).last().json().value(u"p_person"_s), u"i2"_s);
    EXPECT_TRUE(waitUntilNoDialog());
}

TEST_F(CashDeskBillFlow, StornoReasonIsAskedUntilItIsLongEnough)
{
    server.onRpc(u"lodan_venue_bill_storno_line"_s, QJsonObject {});
    startSignedIn();
    ASSERT_TRUE(openBill(u"v1"_s));

    // Left without a reason: nothing is reversed.
    for (const Dismiss how : kDismissals) {
        SCOPED_TRACE(int(how));
        clickWhenReady(u"venue-storno-l1"_s);
        QDialog* dialog = waitForDialog();
        ASSERT_TRUE(dialog);
        ASSERT_EQ(dialog->objectName(), u"venue-storno-dialog"_s);
        dismiss(*this, dialog, how);
        ASSERT_TRUE(waitUntilNoDialog());
    }

    // An empty, a blank and a too short reason are refused in the dialog, with the rule in view.
    clickWhenReady(u"venue-storno-l1"_s);
    QDialog* dialog = waitForDialog();
    ASSERT_TRUE(dialog);
    auto* reason = in<kit::KitTextArea>(dialog, u"venue-storno-reason"_s);
    ASSERT_TRUE(reason);
    for (const QString& typed : { QString(), u"    "_s, u" ab "_s }) {
        SCOPED_TRACE(typed.toStdString());
        reason->setText(typed);
        clickIn(dialog, u"venue-storno-confirm"_s);
        EXPECT_TRUE(waitUntil([&] { return errorInView(dialog, reason); }));
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(reason->errorLabel()->text(), venueLocalizationsOf(dialog).theReasonMustHave3To());
    }
    // Enter in the field confirms a reason long enough.
    reason->setText(u" abc "_s);
    reason->editor()->setFocus();
    QTest::keyClick(reason->editor(), Qt::Key_Return);
    ASSERT_TRUE(waitForCall(u"lodan_venue_bill_storno_line"_s));
    EXPECT_TRUE(waitUntilNoDialog());
    EXPECT_EQ(calls(u"lodan_venue_bill_storno_line"_s).size(), 1);
    EXPECT_EQ(calls(u"lodan_venue_bill_storno_line"_s).last().json().value(u"p_reason"_s), u"abc"_s);
}

TEST_F(CashDeskBillFlow, InstructorPickerOpensFromTheChipAndClosesEveryWay)
{
    server.onRpc(u"lodan_venue_visit_set_instructor"_s, QJsonObject {});
    startSignedIn();
    ASSERT_TRUE(openBill(u"v1"_s));

    for (const Dismiss how : kDismissals) {
        SCOPED_TRACE(int(how));
        clickWhenReady(u"venue-instructor-pick"_s);
        QDialog* picker = waitForDialog();
        ASSERT_TRUE(picker);
        ASSERT_EQ(picker->objectName(), u"venue-instructor-picker"_s);
        EXPECT_NE(in(picker, u"venue-instructor-i1"_s), nullptr);
        EXPECT_NE(in(picker, u"venue-instructor-i2"_s), nullptr);
        dismiss(*this, picker, how);
        ASSERT_TRUE(waitUntilNoDialog());
    }
    EXPECT_TRUE(calls(u"lodan_venue_visit_set_instructor"_s).isEmpty());

    // "No instructor" clears the instructor: the call carries no person.
    clickWhenReady(u"venue-instructor-pick"_s);
    QDialog* picker = waitForDialog();
    ASSERT_TRUE(picker);
    clickIn(picker, u"venue-instructor-none"_s);
    ASSERT_TRUE(waitForCall(u"lodan_venue_visit_set_instructor"_s));
    EXPECT_TRUE(waitUntilNoDialog());
    const QJsonObject cleared = calls(u"lodan_venue_visit_set_instructor"_s).last().json();
    EXPECT_EQ(cleared, (QJsonObject { { u"p_org"_s, u"c-1"_s }, { u"p_visit"_s, u"v1"_s } }));
}

// The payment dialog from each of the footer's methods: left without paying, refused with its reason
// in view (no receipt number, a refusal of the server), the method changed inside it, then paid.
TEST_F(CashDeskBillFlow, PaymentDialogClosesEveryWayAndShowsWhyItRefuses)
{
    startSignedIn();
    ASSERT_TRUE(openBill(u"v1"_s));
    for (const Dismiss how : { Dismiss::cancel, Dismiss::escape }) {
        SCOPED_TRACE(int(how));
        clickWhenReady(u"venue-pay-by-card"_s);
        QDialog* dialog = waitForDialog();
        ASSERT_TRUE(dialog);
        ASSERT_EQ(dialog->objectName(), u"venue-payment-dialog"_s);
        if (how == Dismiss::cancel)
            clickIn(dialog, u"venue-pay-cancel"_s);
        else
            dismiss(*this, dialog, how);
        ASSERT_TRUE(waitUntilNoDialog());
    }
    EXPECT_TRUE(calls(u"lodan_venue_bill_pay"_s).isEmpty());

    // A tap beside it keeps what was typed: the payment dialog stays.
    clickWhenReady(u"venue-pay-by-card"_s);
    auto* dialog = qobject_cast<VenuePaymentDialog*>(waitForDialog());
    ASSERT_TRUE(dialog);
    dismiss(*this, dialog, Dismiss::barrier);
    drainEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), dialog);
    const auto errorInView = [&](const QString& text) {
        return waitUntil([&] {
            QWidget* box = in(dialog, u"venue-pay-error"_s);
            return box && box->isVisible() && !box->visibleRegion().isEmpty() && !dialog->isBusy() && [&] {
                for (auto* label : box->findChildren<kit::LodanText*>())
                    if (label->text() == text)
                        return true;
                return false;
            }();
        });
    };
    const VenueLocalizations& t = venueLocalizationsOf(dialog);
    clickIn(dialog, u"venue-pay-confirm"_s);
    EXPECT_TRUE(errorInView(t.enterTheReceiptNumberFromThe()));
    EXPECT_TRUE(calls(u"lodan_venue_bill_pay"_s).isEmpty());

    // The method is changed inside the dialog, twice.
    clickIn(dialog, u"venue-method-mixed"_s);
    ASSERT_TRUE(waitUntil([&] { return in(dialog, u"venue-pay-card"_s)->isVisible(); }));
    clickIn(dialog, u"venue-method-cash"_s);
    ASSERT_TRUE(waitUntil([&] { return !in(dialog, u"venue-pay-card"_s)->isVisible(); }));

    server.onceRpc(u"lodan_venue_bill_pay"_s, FakeReply::databaseError(u"bad_input"_s));
    server.onRpc(u"lodan_venue_bill_pay"_s, QJsonObject { { u"ok"_s, true } });
    QTest::keyClicks(in<kit::KitTextField>(dialog, u"venue-pay-receipt"_s)->lineEdit(), u"R-2"_s);
    clickIn(dialog, u"venue-pay-confirm"_s);
    EXPECT_TRUE(errorInView(t.theServerRejectedThisPaymentNumber()));
    EXPECT_EQ(QApplication::activeModalWidget(), dialog);

    clickIn(dialog, u"venue-pay-confirm"_s);
    ASSERT_TRUE(waitForCall(u"lodan_venue_bill_pay"_s, 2));
    EXPECT_TRUE(waitUntilNoDialog());
    const QList<FakeRequest> pays = calls(u"lodan_venue_bill_pay"_s);
    EXPECT_EQ(pays.last().json().value(u"p_method"_s), u"cash"_s);
    EXPECT_EQ(pays.last().json().value(u"p_receipt_no"_s), u"R-2"_s);
    EXPECT_NE(pays.last().json().value(u"p_client_id"_s), pays.first().json().value(u"p_client_id"_s))
        << "a refused payment number is not sent again";
}

// The drop-down fields of the bill: the choice is sent, the panel is built again around the answer
// and the next choice works on the new panel.
TEST_F(CashDeskBillFlow, LaneAndPayerAreChosenFromTheirDropDowns)
{
    server.onRpc(u"lodan_venue_visit_set_lane"_s, QJsonObject {});
    server.onRpc(u"lodan_venue_visit_set_tag"_s, QJsonObject {});
    startSignedIn();
    ASSERT_TRUE(openBill(u"v1"_s));

    ASSERT_TRUE(settled(u"v1"_s));
    pickOption(u"venue-lane-select"_s, u"Oś 2"_s);
    ASSERT_TRUE(waitForCall(u"lodan_venue_visit_set_lane"_s));
    EXPECT_EQ(calls(u"lodan_venue_visit_set_lane"_s).last().json().value(u"p_lane_id"_s), u"L2"_s);
    ASSERT_TRUE(settled(u"v1"_s));

    pickOption(u"venue-tag-group-Płatnik"_s, u"Firma B"_s);
    ASSERT_TRUE(waitForCall(u"lodan_venue_visit_set_tag"_s));
    const QJsonObject tag = calls(u"lodan_venue_visit_set_tag"_s).last().json();
    EXPECT_EQ(tag.value(u"p_tag"_s), u"t2"_s);
    EXPECT_EQ(tag.value(u"p_on"_s), QJsonValue(true));
    ASSERT_TRUE(settled(u"v1"_s));

    // The group's "none" takes the chosen payer off.
    pickOption(u"venue-tag-group-Płatnik"_s, u"Płatnik: "_s + venueLocalizationsOf(&window()).keiner());
    ASSERT_TRUE(waitForCall(u"lodan_venue_visit_set_tag"_s, 2));
    const QJsonObject off = calls(u"lodan_venue_visit_set_tag"_s).last().json();
    EXPECT_EQ(off.value(u"p_tag"_s), u"t1"_s);
    EXPECT_EQ(off.value(u"p_on"_s), QJsonValue(false));
    ASSERT_TRUE(settled(u"v1"_s));
    // The rebuilt footer is shown from the event loop, after the panel settled.
    EXPECT_TRUE(waitFor(u"venue-bill-footer"_s));
}

// The footer's rows and buttons carry their icons: an eye for who else looks, a crossed-out signal
// for a device gone quiet, notes for cash and a card for the card.
TEST_F(CashDeskBillFlow, TheFootersRowsAndPayButtonsCarryTheirIcons)
{
    QJsonObject bill = jsonObject(CashDeskScreenFixture::billJson());
    bill.insert(u"viewers"_s,
        QJsonArray { QJsonObject { { u"name"_s, u"Ewa"_s } },
            QJsonObject { { u"name"_s, u"Me"_s }, { u"is_me"_s, true } } });
    bill.insert(u"stale_devices"_s, QJsonArray { QJsonObject { { u"label"_s, u"Tablet 1"_s } } });
    server.onRpc(u"lodan_venue_bill_get"_s, bill);
    startSignedIn();
    ASSERT_TRUE(openBill(u"v1"_s));
    const auto glyphOf = [&](const QString& row) -> std::optional<kit::LodanGlyph> {
        QWidget* shownRow = waitFor(row);
        auto* icon = shownRow ? shownRow->findChild<kit::LodanIconWidget*>() : nullptr;
        if (!icon || !std::holds_alternative<kit::LodanGlyph>(icon->icon()))
            return std::nullopt;
        return std::get<kit::LodanGlyph>(icon->icon());
    };
    EXPECT_EQ(glyphOf(u"venue-viewers"_s), kit::LodanGlyph::eye);
    EXPECT_EQ(glyphOf(u"venue-stale"_s), kit::LodanGlyph::noSignal);
    const struct {
        const char* key;
        bool icon;
    } buttons[] = { { "venue-pay", true }, { "venue-pay-by-card", true }, { "venue-pay-by-mixed", false } };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.key);
        auto* button = waitFor<QPushButton>(QString::fromLatin1(b.key));
        ASSERT_TRUE(button);
        EXPECT_EQ(!button->icon().isNull(), b.icon);
    }
}

// The storno reason wraps onto up to three lines, then scrolls; the field starts on one.
TEST_F(CashDeskBillFlow, TheStornoReasonGrowsToThreeLines)
{
    startSignedIn();
    ASSERT_TRUE(openBill(u"v1"_s));
    clickWhenReady(u"venue-storno-l1"_s);
    QDialog* dialog = waitForDialog();
    ASSERT_TRUE(dialog);
    auto* reason = in<kit::KitTextArea>(dialog, u"venue-storno-reason"_s);
    ASSERT_TRUE(reason) << "a field of several lines";
    const struct {
        int words;
        int lines;
    } cases[] = { { 0, 1 }, { 12, 2 }, { 50, 3 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words);
        reason->setText(QStringList(c.words, u"pomyłka"_s).join(u' '));
        EXPECT_TRUE(waitUntil([&] { return reason->visibleLines() == c.lines; })) << reason->visibleLines();
    }
    EXPECT_TRUE(errorInView(dialog, reason) || !reason->errorLabel()->isVisible());
    dismiss(*this, dialog, Dismiss::cancel);
    ASSERT_TRUE(waitUntilNoDialog());
}

// An invoice is refused until its buyer is named, and the payment then carries the buyer's data as
// typed, trimmed, without the fields left empty.
TEST_F(CashDeskBillFlow, AnInvoiceNeedsItsBuyerAndCarriesTheBuyersData)
{
    server.onRpc(u"lodan_venue_bill_pay"_s, QJsonObject { { u"ok"_s, true } });
    startSignedIn();
    ASSERT_TRUE(openBill(u"v1"_s));
    clickWhenReady(u"venue-pay-by-card"_s);
    auto* dialog = qobject_cast<VenuePaymentDialog*>(waitForDialog());
    ASSERT_TRUE(dialog);
    const VenueLocalizations& t = venueLocalizationsOf(dialog);
    clickIn(dialog, u"venue-pay-doc-invoice"_s);
    auto* name = in<kit::KitTextField>(dialog, u"venue-pay-buyer-name"_s);
    ASSERT_TRUE(waitUntil([&] { return name->isVisible(); })) << "the buyer's fields";
    QTest::keyClicks(in<kit::KitTextField>(dialog, u"venue-pay-receipt"_s)->lineEdit(), u"R-7"_s);
    QTest::keyClicks(name->lineEdit(), u"   "_s);
    clickIn(dialog, u"venue-pay-confirm"_s);
    EXPECT_TRUE(waitUntil([&] {
        auto* box = in<kit::LodanAlertBox>(dialog, u"venue-pay-error"_s);
        return box && box->isVisible() && !box->visibleRegion().isEmpty()
            && box->messageText()->text() == t.enterTheBuyerNameForThe();
    })) << "the refusal in view";
    EXPECT_TRUE(calls(u"lodan_venue_bill_pay"_s).isEmpty());

    QTest::keyClicks(name->lineEdit(), u"Firma Kowalski sp. z o.o. "_s);
    QTest::keyClicks(in<kit::KitTextField>(dialog, u"venue-pay-buyer-tax"_s)->lineEdit(), u" 5260001234"_s);
    // Typed beyond ASCII, as the input method puts it into the field.
    in<kit::KitTextField>(dialog, u"venue-pay-buyer-address"_s)
        ->lineEdit()
        ->insert(u"ul. Żurawia 1, 00-001 Łódź"_s);
    auto* onReceipt = in<kit::LodanValueText>(dialog, u"venue-pay-receipt-tax"_s);
    ASSERT_TRUE(waitUntil([&] { return onReceipt->isVisible(); }));
    EXPECT_EQ(onReceipt->valueText()->text(), u"5260001234"_s) << "the tax id to ring up on the receipt";
    clickIn(dialog, u"venue-pay-confirm"_s);
    ASSERT_TRUE(waitForCall(u"lodan_venue_bill_pay"_s));
    EXPECT_TRUE(waitUntilNoDialog());
    const QJsonObject pay = calls(u"lodan_venue_bill_pay"_s).last().json();
    EXPECT_EQ(pay.value(u"p_invoice_wanted"_s), QJsonValue(true));
    EXPECT_EQ(pay.value(u"p_invoice"_s).toObject(),
        (QJsonObject { { u"name"_s, u"Firma Kowalski sp. z o.o."_s }, { u"tax_id"_s, u"5260001234"_s },
            { u"address"_s, u"ul. Żurawia 1, 00-001 Łódź"_s } }));
    EXPECT_EQ(pay.value(u"p_method"_s), u"card"_s);
    EXPECT_EQ(pay.value(u"p_receipt_no"_s), u"R-7"_s);
}

// The dialog is changed in place while the cashier works in it: the same parts stay, the field being
// typed in keeps the keyboard and stays in view, a change of method leaves the scroll position; the
// mixed row gives the card amount and the cash left half the row each; the dialog is as tall as what
// it shows, or as the window allows.
TEST_F(CashDeskBillFlow, ThePaymentDialogChangesInPlaceAndFitsItsWindow)
{
    startSignedIn();
    ASSERT_TRUE(openBill(u"v1"_s));
    clickWhenReady(u"venue-pay-by-mixed"_s);
    auto* dialog = qobject_cast<VenuePaymentDialog*>(waitForDialog());
    ASSERT_TRUE(dialog);
    auto* scroll = dialog->findChild<QScrollArea*>();
    ASSERT_TRUE(scroll);
    QScrollBar* bar = scroll->verticalScrollBar();
    const auto fitsOrFills = [&] {
        drainEvents();
        return bar->maximum() == 0 || dialog->surface()->height() >= dialog->height() - 48;
    };
    EXPECT_TRUE(fitsOrFills()) << "receipt only: " << dialog->surface()->height();

    clickIn(dialog, u"venue-pay-doc-invoice"_s);
    ASSERT_TRUE(waitUntil([&] { return in(dialog, u"venue-pay-buyer-name"_s)->isVisible(); }));
    EXPECT_TRUE(fitsOrFills()) << "with the buyer: " << dialog->surface()->height();
    ASSERT_GT(bar->maximum(), 0) << "at 768 px the invoice's fields need the scroll";

    const QPointer<QWidget> cash = in(dialog, u"venue-method-cash"_s);
    const QPointer<QWidget> toPay = in(dialog, u"venue-pay-to-pay"_s);
    auto* card = in<kit::KitTextField>(dialog, u"venue-pay-card"_s);
    const auto inView = [&](QWidget* w) {
        const QRect where(w->mapTo(scroll->viewport(), QPoint(0, 0)), w->size());
        return scroll->viewport()->rect().contains(where);
    };
    // Scrolled down to the card amount and clicked into it.
    scroll->ensureWidgetVisible(card->lineEdit());
    ASSERT_TRUE(waitUntil([&] { return inView(card->lineEdit()); }))
        << card->lineEdit()->mapTo(scroll->viewport(), QPoint(0, 0)).y() << " in "
        << scroll->viewport()->height() << ", " << bar->value() << " of " << bar->maximum();
    QTest::mouseClick(card->lineEdit(), Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), card->lineEdit());
    drainEvents(); // the click selects the amount, so typing replaces it
    const int scrolled = bar->value();
    EXPECT_GT(scrolled, 0);
    for (const QString& keys : { u"1"_s, u"0"_s, u","_s, u"5"_s }) {
        QTest::keyClicks(card->lineEdit(), keys);
        drainEvents();
        EXPECT_EQ(QApplication::focusWidget(), card->lineEdit()) << keys.toStdString();
        EXPECT_TRUE(inView(card->lineEdit())) << keys.toStdString();
        EXPECT_EQ(bar->value(), scrolled) << keys.toStdString();
    }
    EXPECT_EQ(card->text(), u"10,5"_s);
    EXPECT_EQ(in<kit::LodanText>(dialog, u"venue-pay-cash-value"_s)->text(), u"121,00"_s);
    EXPECT_TRUE(cash && toPay && in(dialog, u"venue-method-cash"_s) == cash
        && in(dialog, u"venue-pay-to-pay"_s) == toPay)
        << "no part is made anew";

    // Side by side, half the row each.
    QWidget* cashBox = in(dialog, u"venue-pay-cash"_s);
    EXPECT_NEAR(card->width(), cashBox->width(), 2);
    EXPECT_EQ(card->y(), cashBox->y());

    clickIn(dialog, u"venue-method-card"_s);
    ASSERT_TRUE(waitUntil([&] { return !card->isVisible(); }));
    drainEvents();
    EXPECT_GT(bar->value(), 0) << "the method's change leaves the dialog where it was";
    EXPECT_TRUE(inView(in(dialog, u"venue-method-card"_s)));
    EXPECT_EQ(in(dialog, u"venue-method-cash"_s), cash);
    clickIn(dialog, u"venue-pay-cancel"_s);
    EXPECT_TRUE(waitUntilNoDialog());
}

// An action on the bill (a tag set from the bottom of its panel) leaves the panel where the cashier
// had scrolled it.
TEST_F(CashDeskBillFlow, TheBillKeepsItsScrollPositionThroughAnAction)
{
    server.onRpc(u"lodan_venue_visit_set_tag"_s, QJsonObject {});
    startSignedIn();
    ASSERT_TRUE(openBill(u"v1"_s));
    ASSERT_TRUE(settled(u"v1"_s));
    auto* scroll = waitFor<QScrollArea>(u"venue-bill-scroll"_s);
    ASSERT_TRUE(scroll);
    QScrollBar* bar = scroll->verticalScrollBar();
    ASSERT_TRUE(waitUntil([&] { return bar->maximum() > 0; })) << "the bill needs its scroll";
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    const int bottom = bar->value();
    ASSERT_GT(bottom, 0);
    clickWhenReady(u"venue-tag-t4"_s);
    ASSERT_TRUE(waitForCall(u"lodan_venue_visit_set_tag"_s));
    ASSERT_TRUE(settled(u"v1"_s));
    ASSERT_TRUE(waitForCall(u"lodan_venue_visit_labels_get"_s, 2)) << "the labels read again";
    ASSERT_TRUE(settled(u"v1"_s));
    drainEvents();
    EXPECT_EQ(bar->value(), bottom);
}

} // namespace
