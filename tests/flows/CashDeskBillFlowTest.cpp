// A cashier works one visit's bill with the keyboard and mouse, over FakeBackend: adds a line found by
// search, counts a round, reverses a line, and takes a mixed payment that the server first refuses
// because the bill changed; then sets the visit's tag and instructor.
#include "cashier/AddLinePanel.h"
#include "cashier/CashDeskScreenFixture.h"
#include "cashier/PaymentDialog.h"
#include "kit/venue/KitTextField.h"
#include "kit/venue/LodanSearchField.h"
#include "kit/venue/LodanText.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

QJsonObject billWithDue(qint64 version, qint64 due)
{
    QJsonObject bill = jsonObject(CashDeskScreenFixture::billJson());
    bill.insert(u"version"_s, version);
    bill.insert(u"due_cents"_s, due);
    return bill;
}

void click(QWidget* w)
{
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

struct CashDeskBillFlow : CashDeskScreenFixture {
    QList<FakeRequest> calls(const QString& function) const
    {
        return server.requestsTo(FakeBackend::rpcPath(function));
    }
    // The panel rebuilds after each answer: the control is looked up again until it takes a click.
    void clickWhenReady(const QString& key)
    {
        ASSERT_TRUE(waitUntil([&] {
            QWidget* w = find(key);
            return w && w->isEnabled() && w->isVisible() && !panel->controller()->state().busy;
        })) << key.toStdString();
        click(find(key));
    }
    bool waitForCall(const QString& function, qsizetype count = 1)
    {
        return waitUntil([&] { return calls(function).size() >= count; });
    }
};

TEST_F(CashDeskBillFlow, AddCountReversePayAndLabel)
{
    for (const char* f :
        { "lodan_venue_bill_add_line", "lodan_venue_shot_add", "lodan_venue_bill_storno_line",
            "lodan_venue_visit_set_tag", "lodan_venue_visit_set_instructor" })
        server.onRpc(QString::fromLatin1(f), QJsonObject {});
    setLanguage(QLocale::Polish);
    showPanel(QSize(760, 1000));

    // The price search has the keyboard; Enter adds the first match with the typed quantity.
    auto* search = find<kit::LodanSearchField>(u"venue-line-search"_s);
    ASSERT_NE(search, nullptr);
    search->lineEdit()->setFocus();
    QTest::keyClicks(search->lineEdit(), u"30 min"_s);
    auto* quantity = find<QLineEdit>(u"venue-line-qty"_s);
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
    QDialog* storno = openDialog();
    ASSERT_NE(storno, nullptr);
    auto* reason = storno->findChild<kit::KitTextField*>(u"venue-storno-reason"_s);
    QTest::keyClicks(reason->lineEdit(), u"ab"_s);
    click(storno->findChild<QPushButton*>(u"venue-storno-confirm"_s));
    EXPECT_TRUE(storno->isVisible()) << "two characters are too few";
    reason->lineEdit()->insert(u"c pomyłka"_s); // typed text beyond ASCII
    click(storno->findChild<QPushButton*>(u"venue-storno-confirm"_s));
    ASSERT_TRUE(waitForCall(u"lodan_venue_bill_storno_line"_s));
    EXPECT_EQ(calls(u"lodan_venue_bill_storno_line"_s).last().json(),
        (QJsonObject {
            { u"p_org"_s, u"org1"_s }, { u"p_line_id"_s, u"l1"_s }, { u"p_reason"_s, u"abc pomyłka"_s } }));
    ASSERT_TRUE(waitUntil([&] { return panel->controller()->state().bill->dueCents == 10000; }));

    // Mixed: 30 by card, the rest in cash. The server says the bill changed; the dialog shows the new
    // amount and the same payment is confirmed again.
    server.onceRpc(u"lodan_venue_bill_pay"_s, FakeReply::databaseError(u"bill_changed"_s));
    server.onRpc(u"lodan_venue_bill_pay"_s, QJsonObject { { u"ok"_s, true } });
    clickWhenReady(u"venue-pay-by-mixed"_s);
    auto* dialog = qobject_cast<VenuePaymentDialog*>(openDialog());
    ASSERT_NE(dialog, nullptr);
    auto* card = dialog->findChild<kit::KitTextField*>(u"venue-pay-card"_s);
    EXPECT_EQ(card->text(), u"100,00"_s);
    EXPECT_FALSE(dialog->findChild<QPushButton*>(u"venue-pay-confirm"_s)->isEnabled())
        << "nothing left for cash";
    card->lineEdit()->selectAll();
    QTest::keyClicks(card->lineEdit(), u"30"_s);
    EXPECT_EQ(dialog->findChild<kit::LodanText*>(u"venue-pay-cash-value"_s)->text(), u"70,00"_s);
    auto* receipt = dialog->findChild<kit::KitTextField*>(u"venue-pay-receipt"_s);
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
    ASSERT_NE(dialog->findChild<QWidget*>(u"venue-pay-changed"_s), nullptr);
    EXPECT_EQ(card->text(), u"105,00"_s);
    EXPECT_EQ(dialog->findChild<QPushButton*>(u"venue-pay-confirm"_s)->text(),
        venueLocalizationsOf(dialog).confirmTheNewAmount());

    card->lineEdit()->selectAll();
    QTest::keyClicks(card->lineEdit(), u"30"_s);
    server.onRpc(u"lodan_venue_bill_get"_s, billWithDue(7, 0));
    click(dialog->findChild<QPushButton*>(u"venue-pay-confirm"_s));
    ASSERT_TRUE(waitForCall(u"lodan_venue_bill_pay"_s, 2));
    const QJsonObject second = calls(u"lodan_venue_bill_pay"_s).last().json();
    EXPECT_EQ(second.value(u"p_client_id"_s), first.value(u"p_client_id"_s))
        << "the same payment, asked again";
    EXPECT_EQ(second.value(u"p_expected_version"_s), QJsonValue(6));
    EXPECT_EQ(second.value(u"p_expected_due_cents"_s), QJsonValue(10500));
    EXPECT_EQ(second.value(u"p_cash_cents"_s), QJsonValue(7500));
    ASSERT_TRUE(waitUntil([&] { return panel->controller()->state().bill->dueCents == 0; }));
    EXPECT_FALSE(find<QPushButton>(u"venue-pay"_s)->isEnabled()) << "nothing left to pay";

    // The visit's labels: a tag on, then another instructor from the picker.
    clickWhenReady(u"venue-tag-t4"_s);
    ASSERT_TRUE(waitForCall(u"lodan_venue_visit_set_tag"_s));
    const QJsonObject tag = calls(u"lodan_venue_visit_set_tag"_s).last().json();
    EXPECT_EQ(tag.value(u"p_tag"_s), u"t4"_s);
    EXPECT_EQ(tag.value(u"p_on"_s), QJsonValue(true));
    clickWhenReady(u"venue-instructor-pick"_s);
    QDialog* picker = openDialog();
    ASSERT_NE(picker, nullptr);
    click(picker->findChild<QPushButton*>(u"venue-instructor-i2"_s));
    ASSERT_TRUE(waitForCall(u"lodan_venue_visit_set_instructor"_s));
    EXPECT_EQ(calls(u"lodan_venue_visit_set_instructor"_s).last().json().value(u"p_person"_s), u"i2"_s);
}

} // namespace
