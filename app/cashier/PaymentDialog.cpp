/*
 * Takes the payment of one bill in a modal dialog: the cashier picks document and method, enters
 * the receipt number and confirms. build() creates the parts once, showBill() writes what depends
 * on the bill, and refresh() derives visibility, enabled state and texts from the members after
 * each change. submitPayment() checks the input and sends it with the bill version and amount the
 * cashier saw. If the server reports a changed bill, the new one is loaded and has to be confirmed
 * again. The dialog ends with result 1 only after a successful payment.
 */
#include "cashier/PaymentDialog.h"

#include "book/BillLabels.h"
#include "cashier/BillFooter.h"
#include "cashier/PaymentChoiceRow.h"
#include "cashier/ReceiptGroups.h"
#include "core/async/DetachedTask.h"
#include "core/errors/ServerErrorCode.h"
#include "core/json/JsonReaders.h"
#include "core/rpc/ClientEntryId.h"
#include "core/rpc/RpcProviders.h"
#include "core/scope/AppScope.h"
#include "kit/dialogs/ConfirmDialogs.h"
#include "kit/dialogs/KitStandardTexts.h"
#include "kit/dialogs/ModalRun.h"
#include "kit/format/MoneyFormat.h"
#include "kit/format/MoneyText.h"
#include "kit/forms/FormSave.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/BillViewParts.h"
#include "kit/venue/KitTextField.h"
#include "kit/venue/LodanAlertBox.h"
#include "kit/venue/LodanStyle.h"
#include "kit/venue/LodanText.h"
#include "kit/venue/LodanValueText.h"
#include "kit/widgets/DiscardWidget.h"
#include "kit/widgets/TabOrder.h"
#include "l10n/LocalizationScope.h"
#include "l10n/VenueErrorText.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

kit::KitTextField* field(const QString& label, int maxLength, const QString& key,
    kit::KitKeyboardKind keyboard, std::function<void(const QString&)> onChanged = {},
    std::function<void(const QString&)> onSubmitted = {})
{
    return kit::buildKitTextField(label, maxLength,
        { .key = key,
            .keyboard = keyboard,
            .capitalization = kit::KitTextCapitalization::none,
            .inputFormatters = {},
            .onChanged = std::move(onChanged),
            .onSubmitted = std::move(onSubmitted),
            .hintText = {},
            .errorText = {},
            .readOnly = false,
            .autofocus = false,
            .obscure = false });
}

// Empty parts are left out before joining, so a bill with only a last name gives no leading space.
QString visitorName(const VenueBill& bill)
{
    QStringList parts;
    for (const QString& part : { bill.firstName, bill.lastName }) {
        if (!part.isEmpty())
            parts.append(part);
    }
    return parts.join(u' ');
}

} // namespace

// Works out the spacing from the width in pixels. At 1000 the content would be 1000 - 80 - 48 =
// 872 and is capped at 520; at 240 it would be 184 and is raised to 200. The modes don't switch
// together: 559 is compact with 503 of content and not narrow, while 560 has the larger margins,
// leaving 432, and is narrow.
PaymentDialogLayout paymentDialogLayout(int screenWidth)
{
    PaymentDialogLayout layout;
    layout.compact = screenWidth < 560;
    layout.sideDistance = layout.compact ? 12 : 40;
    layout.sidePadding = layout.compact ? 16 : 24;
    layout.contentWidth
        = std::clamp(screenWidth - 2 * layout.sideDistance - 2 * layout.sidePadding, 200, 520);
    layout.narrow = layout.contentWidth < 440;
    return layout;
}

// A method other than card or mixed becomes cash. The client id is made once here and stays the
// same through retries, except where submitPayment() replaces it.
VenuePaymentDialog::VenuePaymentDialog(
    QWidget* context, QString orgId, QString visitId, VenueBill bill, QString method)
    : KitBarrierDialog(kit::dialogParentFor(context))
    , m_context(context)
    , m_orgId(std::move(orgId))
    , m_visitId(std::move(visitId))
    , m_bill(std::move(bill))
    , m_method(method == u"card" || method == u"mixed" ? method : u"cash"_s)
    , m_clientId(newClientEntryId())
    , m_form(new kit::FormSave(this, u"venue-pay-error"_s, kit::SaveWaitEnds::byAnswer))
{
    setObjectName(u"venue-payment-dialog"_s);
    kit::applyContextTheme(this, context);
    // The layout has to be known before build(), which reads the paddings and the narrow flag from
    // it.
    m_layout = paymentDialogLayout(width());
    build();
    // The card field exists only after build(). For mixed payment it starts with the whole amount
    // due, which the cashier then lowers to the card's share.
    if (m_method == u"mixed")
        m_cardField->setText(centsToFieldText(m_bill.dueCents));
    connect(m_form, &kit::FormSave::changed, this, &VenuePaymentDialog::refresh);
    refresh();
}

bool VenuePaymentDialog::isBusy() const
{
    return m_form->busy();
}

const std::optional<QString>& VenuePaymentDialog::errorText() const
{
    return m_form->error();
}

// Creates the widgets in their fixed order and wires them up. The arrangement that depends on the
// width is left to arrangeForWidth() and the texts that depend on the bill to showBill(), since
// both run again later.
void VenuePaymentDialog::build()
{
    const VenueLocalizations& t = venueLocalizationsOf(m_context);
    const kit::LodanColors c = kit::lodanColorsOf(m_context);
    auto* card = new QFrame;
    card->setObjectName(u"kit-dialog-card"_s);
    card->setProperty(kit::kKindProperty, u"dialog"_s);
    m_card = card;
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(m_layout.sidePadding, 16, m_layout.sidePadding, 16);
    column->setSpacing(12);
    m_title = billview::text(m_context, t.payment2(visitorName(m_bill)), 18, 700, c.textPrimary);
    m_title->setObjectName(u"venue-pay-title"_s);
    column->addWidget(m_title);
    // The window is announced by its title when it opens.
    setWindowTitle(m_title->text());

    m_scroll = billview::scrollArea(card);
    auto* body = new QWidget;
    m_content = new QVBoxLayout(body);
    m_content->setContentsMargins(0, 0, 0, 0);
    m_content->setSpacing(12);
    m_scroll->setWidget(body);
    // Parts shown or hidden in the content change its height; the surface then fits it again.
    body->installEventFilter(this);
    column->addWidget(m_scroll, 1);

    // Every part is made once and kept; refresh() shows, hides and fills them, so neither the
    // focused field nor the scroll position is lost while the cashier types or chooses.
    const auto alert = [](kit::LodanMessageLevel level, std::optional<QString> title, const QString& key) {
        auto* box = new kit::LodanAlertBox({ .level = level,
            .title = std::move(title),
            .message = {},
            .lines = {},
            .action = nullptr,
            .emphasis = {} });
        box->setObjectName(key);
        box->hide();
        return box;
    };
    m_changed = alert(kit::LodanMessageLevel::warn, t.theBillHasChanged(), u"venue-pay-changed"_s);
    m_stale = alert(kit::LodanMessageLevel::warn, std::nullopt, u"venue-pay-stale"_s);
    m_docChoice = new PaymentChoiceRow(u"venue-pay-doc"_s, t.salesDocument(),
        { { u"receipt"_s, t.receiptOnly(), u"venue-pay-doc-receipt"_s },
            { u"invoice"_s, t.receiptAndInvoice(), u"venue-pay-doc-invoice"_s } },
        [this](const QString& value) { setInvoiceWanted(value == u"invoice"); });

    m_buyerName = field(t.buyerName(), 120, u"venue-pay-buyer-name"_s, kit::KitKeyboardKind::text);
    // Typing here calls refresh(), because the tax number is repeated in the list of lines to ring
    // up.
    m_buyerTax = field(t.taxId(), 20, u"venue-pay-buyer-tax"_s, kit::KitKeyboardKind::text,
        [this](const QString&) { refresh(); });
    m_buyerAddress = field(t.buyerAddress(), 200, u"venue-pay-buyer-address"_s, kit::KitKeyboardKind::text);
    m_buyerEmail = field(t.buyerEmail(), 120, u"venue-pay-buyer-email"_s, kit::KitKeyboardKind::email);
    m_buyer = new QWidget;
    m_buyer->setObjectName(u"venue-pay-buyer"_s);
    auto* buyerGrid = new QGridLayout(m_buyer);
    buyerGrid->setContentsMargins(0, 0, 0, 0);
    buyerGrid->setHorizontalSpacing(12);
    buyerGrid->setVerticalSpacing(12);

    auto* heading = billview::text(m_context, t.ringUpOnTheCashRegister(), 15, 700, c.textPrimary);
    auto* hint = billview::text(m_context, t.enterTheseLinesOnTheFiscal(), 13, 400, c.textSecondary);
    m_receiptTax = new kit::LodanValueText(t.buyerTaxIdOnTheReceipt(), QString());
    m_receiptTax->setObjectName(u"venue-pay-receipt-tax"_s);
    m_receiptTax->hide();
    m_groups = new QWidget;
    m_groups->setObjectName(u"venue-pay-groups"_s);
    auto* groupsLayout = new QVBoxLayout(m_groups);
    groupsLayout->setContentsMargins(0, 0, 0, 0);
    groupsLayout->setSpacing(12);
    m_toPay = new kit::LodanValueText(t.toPay(), QString(), true);
    m_toPay->setObjectName(u"venue-pay-to-pay"_s);

    auto* methodHeading = billview::text(m_context, t.paymentMethod(), 15, 700, c.textPrimary);
    methodHeading->setObjectName(u"venue-pay-method-heading"_s);
    m_methodChoice = new PaymentChoiceRow(u"venue-method"_s, t.paymentMethod(),
        { { u"cash"_s, paymentMethodLabel(t, u"cash"_s), u"venue-method-cash"_s },
            { u"card"_s, paymentMethodLabel(t, u"card"_s), u"venue-method-card"_s },
            { u"mixed"_s, paymentMethodLabel(t, u"mixed"_s), u"venue-method-mixed"_s } },
        [this](const QString& value) { setMethod(value); });

    m_cardField = field(t.card(), 10, u"venue-pay-card"_s, kit::KitKeyboardKind::decimalNumber,
        [this](const QString& text) { cardEdited(text); });
    // Lets eventFilter() see the field gaining focus, so that its whole text can be selected.
    m_cardField->lineEdit()->installEventFilter(this);
    auto* cashBox = new QWidget;
    cashBox->setObjectName(u"venue-pay-cash"_s);
    auto* cashColumn = new QVBoxLayout(cashBox);
    cashColumn->setContentsMargins(0, 0, 0, 0);
    cashColumn->setSpacing(4);
    cashColumn->addWidget(billview::text(
        m_context, t.cash(), 13, 500, c.textSecondary, kit::LodanText::Mode::singleLineClipped));
    m_cashValue = billview::text(
        m_context, QString(), 16, 700, c.textPrimary, kit::LodanText::Mode::singleLineClipped, true);
    m_cashValue->setObjectName(u"venue-pay-cash-value"_s);
    cashColumn->addWidget(m_cashValue);
    cashColumn->addStretch(1);
    m_mixed = new QWidget;
    m_mixed->setObjectName(u"venue-pay-mixed"_s);
    auto* mixedGrid = new QGridLayout(m_mixed);
    mixedGrid->setContentsMargins(0, 0, 0, 0);
    mixedGrid->setHorizontalSpacing(12);
    mixedGrid->setVerticalSpacing(12);
    mixedGrid->addWidget(m_cardField, 0, 0);
    mixedGrid->addWidget(cashBox, 0, 1);

    auto* mixedHint = billview::text(m_context, t.forACardAndCashPayment(), 13, 400, c.warningText);
    mixedHint->setObjectName(u"venue-pay-mixed-hint"_s);
    m_mixedHint = mixedHint;

    // Submitting from the receipt field passes the same canConfirm() test as the button, so the
    // keyboard can't get past a disabled confirm button.
    m_receipt = field(t.receiptNumber(), 40, u"venue-pay-receipt"_s, kit::KitKeyboardKind::text, {},
        [this](const QString&) {
            if (canConfirm())
                runDetached(submitPayment(), u"venue_pay.submit"_s);
        });

    // The order of this list is the order on screen, with the form's error line last, right below
    // the receipt number.
    for (QWidget* part : std::initializer_list<QWidget*> { m_changed, m_stale, m_docChoice, m_buyer, heading,
             hint, m_receiptTax, m_groups, m_toPay, methodHeading, m_methodChoice, m_mixed, m_mixedHint,
             m_receipt, m_form->errorLine() })
        m_content->addWidget(part);
    m_content->addStretch(1);
    // Needs the fields, both grids and both choice rows, so it can't run earlier in this method.
    arrangeForWidth();

    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    actions->addStretch(1);
    m_cancel = billview::button(kit::kitCancelText(m_context), u"venue-pay-cancel"_s, u"flat"_s,
        [this] { m_form->cancelOrEndWait(); });
    actions->addWidget(m_cancel);
    m_confirm = billview::button(t.takePayment(), u"venue-pay-confirm"_s, u"success"_s, [this] {
        if (canConfirm())
            runDetached(submitPayment(), u"venue_pay.submit"_s);
    });
    actions->addWidget(m_confirm);
    column->addLayout(actions);
    setSurface(card);
    // Comes last because it fills labels and boxes created above.
    showBill();
}

// Moves the existing fields between one and two columns instead of making new ones, so typed text
// survives a change of width.
void VenuePaymentDialog::arrangeForWidth()
{
    const bool narrow = m_layout.narrow;
    auto* grid = static_cast<QGridLayout*>(m_buyer->layout());
    const QList<kit::KitTextField*> buyerFields { m_buyerName, m_buyerTax, m_buyerAddress, m_buyerEmail };
    for (kit::KitTextField* f : buyerFields)
        grid->removeWidget(f);
    // With i = 2, the address goes to row 2, column 0 when narrow, and to row 1, column 0 when
    // wide; i = 3 then lands beside it in column 1.
    for (int i = 0; i < buyerFields.size(); ++i)
        grid->addWidget(buyerFields[i], narrow ? i : i / 2, narrow ? 0 : i % 2);
    // Side by side, two fields take half the row each.
    grid->setColumnStretch(0, 1);
    // An emptied second column gets no stretch, otherwise it would still claim half the width.
    grid->setColumnStretch(1, narrow ? 0 : 1);
    auto* mixedGrid = static_cast<QGridLayout*>(m_mixed->layout());
    QWidget* cashBox = m_mixed->findChild<QWidget*>(u"venue-pay-cash"_s);
    mixedGrid->removeWidget(m_cardField);
    mixedGrid->removeWidget(cashBox);
    mixedGrid->addWidget(m_cardField, 0, 0);
    mixedGrid->addWidget(cashBox, narrow ? 1 : 0, narrow ? 0 : 1);
    mixedGrid->setColumnStretch(0, 1);
    mixedGrid->setColumnStretch(1, narrow ? 0 : 1);
    m_docChoice->setNarrow(narrow);
    m_methodChoice->setNarrow(narrow);
}

// Writes the parts that come from m_bill, so it has to run whenever m_bill is replaced. The "bill
// has changed" text is set even while its box is hidden; refresh() decides whether it shows.
void VenuePaymentDialog::showBill()
{
    const VenueLocalizations& t = venueLocalizationsOf(m_context);
    const kit::LodanColors c = kit::lodanColorsOf(m_context);
    m_changed->setMessage(t.theAmountToPayIsNow(formatCents(m_bill.dueCents)));

    QStringList stale;
    for (const VenueStaleDevice& device : m_bill.staleDevices)
        stale.append(staleDeviceLabel(device));
    m_stale->setMessage(stale.isEmpty() ? QString() : t.noSignalFrom(stale.join(u", "_s)));
    m_stale->setVisible(!stale.isEmpty());

    // The lines to ring up change only with the bill, never while the cashier types.
    QLayout* groupsLayout = m_groups->layout();
    // The old groups are cleared first, as a reloaded bill may have other groups or fewer lines.
    while (QLayoutItem* item = groupsLayout->takeAt(0)) {
        discardWidget(item->widget());
        delete item;
    }
    for (const VenueReceiptGroup& group : groupReceiptLines(m_bill.receiptLines)) {
        auto* inner = new QWidget;
        auto* lines = new QVBoxLayout(inner);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(4);
        lines->addWidget(billview::text(m_context,
            t.vat(vatRateLabel(t, group.vatRate)) + u" · "_s + priceKindLabel(t, group.kind), 13, 700,
            c.textPrimary));
        // The amount is the line's own figure and is not multiplied out here from quantity and
        // unit price.
        for (const VenueReceiptLine& line : group.lines)
            lines->addWidget(new kit::LodanValueText(line.description + u"  "_s + QString::number(line.qty)
                    + u" × "_s + formatCents(line.unitPriceCents),
                formatCents(line.amountCents)));
        lines->addWidget(new kit::LodanValueText(t.groupTotal(), formatCents(group.totalCents()), true));
        groupsLayout->addWidget(billview::card(inner, u"venue-group-"_s + group.vatRate + u'-' + group.kind));
    }
    m_toPay->valueText()->setText(formatCents(m_bill.dueCents));
}

// Decides whether confirming is possible: not while busy, without a bill id, or with less than 1
// cent due. The card text matters only for mixed payment. A missing receipt number doesn't block
// here; submitPayment() answers it with a message that tells the cashier what to enter.
bool VenuePaymentDialog::canConfirm() const
{
    if (isBusy() || !m_bill.billId || m_bill.dueCents < 1)
        return false;
    return m_method != u"mixed" || isMixedSplitValid(m_cardField->text(), m_bill.dueCents);
}

// Brings the widgets in line with the members and the typed text. It is called after edits,
// choices and changes of the form's state, so it must give the same result when it runs twice in a
// row.
void VenuePaymentDialog::refresh()
{
    const VenueLocalizations& t = venueLocalizationsOf(m_context);
    const bool busy = isBusy();
    m_changed->setVisible(m_billChanged);
    m_docChoice->setSelected(m_invoiceWanted ? u"invoice"_s : u"receipt"_s);
    m_docChoice->setChoiceEnabled(!busy);
    m_buyer->setVisible(m_invoiceWanted);

    // Trimmed first, so a field holding only spaces doesn't bring up an empty tax line.
    const QString taxId = m_buyerTax->text().trimmed();
    m_receiptTax->valueText()->setText(taxId);
    m_receiptTax->setVisible(m_invoiceWanted && !taxId.isEmpty());

    m_methodChoice->setSelected(m_method);
    m_methodChoice->setChoiceEnabled(!busy);
    const bool mixed = m_method == u"mixed";
    m_mixed->setVisible(mixed);
    const QString cardText = m_cardField->text();
    // A card text that can't be read as an amount shows a dash instead of a cash sum.
    m_cashValue->setText(isCardFieldValid(cardText)
            ? centsToFieldText(splitMixedAmount(cardText, m_bill.dueCents).cashCents)
            : u"-"_s);
    m_mixedHint->setVisible(mixed && !isMixedSplitValid(cardText, m_bill.dueCents));

    // Read-only instead of disabled: a disabled field would lose the keyboard focus while the
    // payment is being sent.
    for (kit::KitTextField* f :
        { m_buyerName, m_buyerTax, m_buyerAddress, m_buyerEmail, m_cardField, m_receipt })
        f->lineEdit()->setReadOnly(busy);
    m_cancel->setEnabled(!busy);
    m_confirm->setText(m_billChanged ? t.confirmTheNewAmount() : t.takePayment());
    m_confirm->setEnabled(canConfirm());
    // Comes after the visibility changes above, because the height of the surface follows from the
    // parts that are shown.
    placeSurface();
    // A part that appeared above the field being typed in does not push it out of view; a refusal
    // shown now is brought into view after this.
    QTimer::singleShot(0, this, [this] { showFocusInView(); });
}

void VenuePaymentDialog::showFocusInView()
{
    QWidget* focus = QApplication::focusWidget();
    // Focus on the cancel or confirm button lies outside the scrolled content and needs no
    // scrolling.
    QWidget* body = m_scroll ? m_scroll->widget() : nullptr;
    if (!focus || !body || !body->isAncestorOf(focus))
        return;
    // Applies pending layout changes now; otherwise the scroll would be worked out from the
    // positions before parts were shown or hidden.
    m_content->activate();
    m_scroll->ensureWidgetVisible(focus, 0, 12);
}

// Keeps the card's share within the amount due. With 4500 cents due, an entry of 5000 is replaced
// by the text for 4500 and selected for overtyping; exactly 4500 stays, and text that doesn't
// parse is left for the validity checks.
void VenuePaymentDialog::cardEdited(const QString& text)
{
    const std::optional<qint64> cents = parseMoneyToCents(text);
    if (cents && *cents > m_bill.dueCents) {
        const QString capped = centsToFieldText(m_bill.dueCents);
        QLineEdit* edit = m_cardField->lineEdit();
        // Put off until the event loop runs again, so the text isn't replaced in the middle of the
        // field's own change callback. Using the field as context drops the call if the field is
        // destroyed first.
        QTimer::singleShot(0, edit, [edit, capped] {
            edit->setText(capped);
            edit->selectAll();
        });
    }
    refresh();
}

// A pick during a running request is ignored, because the request already carries the earlier
// method. Picking mixed puts the full amount due back into the card field, over any share typed
// before.
void VenuePaymentDialog::setMethod(const QString& method)
{
    if (isBusy())
        return;
    m_method = method;
    if (method == u"mixed")
        m_cardField->setText(centsToFieldText(m_bill.dueCents));
    refresh();
}

void VenuePaymentDialog::setInvoiceWanted(bool wanted)
{
    if (isBusy())
        return;
    // Switching the invoice off only hides the buyer fields. Their text stays for switching back,
    // and submitPayment() sends it only when an invoice is wanted.
    m_invoiceWanted = wanted;
    refresh();
}

// Checks in turn the receipt number, the split and the buyer's name, stopping with a message at
// the first that fails, and then sends one request. How it goes on depends on the error code: a
// changed bill is reloaded, while other failures leave the dialog open with a message.
QCoro::Task<void> VenuePaymentDialog::submitPayment()
{
    if (m_form->refusesStart())
        co_return;
    const VenueLocalizations& t = venueLocalizationsOf(m_context);
    const QString receiptNo = m_receipt->text().trimmed();
    if (receiptNo.isEmpty()) {
        m_form->showError(t.enterTheReceiptNumberFromThe());
        co_return;
    }
    // A default QJsonValue is null, so cash and card payments send null for both shares; only a
    // mixed payment carries numbers.
    QJsonValue cashCents;
    QJsonValue cardCents;
    if (m_method == u"mixed") {
        const MixedSplit split = splitMixedAmount(m_cardField->text(), m_bill.dueCents);
        // Both shares must be at least 1 cent, so putting the whole amount on the card is refused
        // here as a mixed payment.
        if (!isMixedSplitValid(m_cardField->text(), m_bill.dueCents) || split.cashCents < 1
            || split.cardCents < 1) {
            m_form->showError(t.forACardAndCashPayment());
            co_return;
        }
        cashCents = split.cashCents;
        cardCents = split.cardCents;
    }
    const QString buyerName = m_buyerName->text().trimmed();
    if (m_invoiceWanted && buyerName.isEmpty()) {
        m_form->showError(t.enterTheBuyerNameForThe());
        co_return;
    }

    // Stays null when no invoice is wanted, even if buyer fields still hold text.
    QJsonValue invoice;
    if (m_invoiceWanted) {
        QJsonObject buyer { { u"name"_s, buyerName } };
        // Fields left empty are omitted from the object instead of being sent as empty strings.
        const auto putIfAny = [&](const char* key, kit::KitTextField* f) {
            const QString value = f->text().trimmed();
            if (!value.isEmpty())
                buyer.insert(QString::fromLatin1(key), value);
        };
        putIfAny("tax_id", m_buyerTax);
        putIfAny("address", m_buyerAddress);
        putIfAny("email", m_buyerEmail);
        invoice = buyer;
    }
    // The version and amount are those the cashier saw, which ties the confirmation to that state
    // of the bill.
    const QJsonObject parameters { { u"p_org"_s, m_orgId }, { u"p_visit"_s, m_visitId },
        { u"p_client_id"_s, m_clientId }, { u"p_expected_version"_s, m_bill.version },
        { u"p_expected_due_cents"_s, m_bill.dueCents }, { u"p_method"_s, m_method },
        { u"p_receipt_no"_s, receiptNo }, { u"p_cash_cents"_s, cashCents }, { u"p_card_cents"_s, cardCents },
        { u"p_invoice_wanted"_s, m_invoiceWanted }, { u"p_invoice"_s, invoice } };
    // The dialog can be destroyed during the wait. After co_await, this pointer has to be tested
    // before a member is touched.
    QPointer<VenuePaymentDialog> self(this);
    // The notice belonged to the bill being confirmed now; it returns only if another reload
    // follows.
    m_billChanged = false;
    QCoro::Task<QJsonValue> call = callOrgRpc(m_context, m_orgId, u"lodan_venue_bill_pay"_s, parameters);
    const kit::SaveOutcomeOf<QJsonValue> outcome = co_await m_form->run(std::move(call));
    if (!self || !outcome.counts)
        co_return;
    if (!outcome.failure) {
        done(1);
        co_return;
    }
    // Read after the wait: the language may have changed meanwhile.
    const VenueLocalizations& after = venueLocalizationsOf(m_context);
    // C++ doesn't allow co_await inside a catch handler, so the handler only sets this flag and
    // the reload is awaited after it.
    bool changedBill = false;
    try {
        std::rethrow_exception(outcome.failure);
    } catch (const std::exception& error) {
        if (hasServerErrorCode(error, u"bill_changed")) {
            changedBill = true;
        } else if (hasServerErrorCode(error, u"bad_input")) {
            // The id is replaced only for this refusal. After a lost connection, by contrast, the
            // next try carries the same id as the one before.
            m_clientId = newClientEntryId();
            m_form->showError(after.theServerRejectedThisPaymentNumber());
        } else {
            m_form->showError(readVenueErrorText(m_context, after, error));
        }
    } catch (...) {
        m_form->showError(after.noConnectionTryAgain());
    }
    // The same client id: the payment asked again is the same payment.
    if (changedBill)
        co_await reloadBillAfterChange();
}

QCoro::Task<void> VenuePaymentDialog::reloadBillAfterChange()
{
    QPointer<VenuePaymentDialog> self(this);
    const QJsonObject parameters { { u"p_org"_s, m_orgId }, { u"p_visit"_s, m_visitId } };
    // The dialog stays busy until the new bill is shown.
    QCoro::Task<QJsonValue> call = callOrgRpc(m_context, m_orgId, u"lodan_venue_bill_get"_s, parameters);
    const kit::SaveOutcomeOf<QJsonValue> outcome = co_await m_form->run(std::move(call));
    if (!self || !outcome.counts)
        co_return;
    // On failure the old bill and its amount stay in place without the notice, so confirming again
    // sends the old version once more.
    if (outcome.failure) {
        const VenueLocalizations& t = venueLocalizationsOf(m_context);
        try {
            std::rethrow_exception(outcome.failure);
        } catch (const std::exception& error) {
            m_form->showError(readVenueErrorText(m_context, t, error));
        } catch (...) {
            m_form->showError(t.noConnectionTryAgain());
        }
        co_return;
    }
    // The bill is replaced before showBill() and refresh() read it, so the texts, the split and
    // the next request agree on the new amount.
    m_bill = readVenueBill(jsonMapOrEmpty(*outcome.value));
    m_billChanged = true;
    showBill();
    // A share typed for the old amount no longer fits. If the due went from 4500 to 5200 cents,
    // the field now holds the text for 5200 and the cashier splits anew.
    m_cardField->setText(centsToFieldText(m_bill.dueCents));
    refresh();
}

// Escape also arrives here through QDialog, so it can't close the dialog while the form holds it
// open. Result 0 makes showPaymentDialog() answer false.
void VenuePaymentDialog::reject()
{
    if (m_form->keepsOpen())
        return;
    done(0);
}

// Computes the centred rectangle of the card. At a width of 1000 it is 520 + 48 = 568 wide and
// starts at x = 216. The height leaves 24 pixels above and below; on a screen only 150 high it is
// still allowed 120, starting at y = 24.
QRect VenuePaymentDialog::surfaceGeometry() const
{
    const int w = m_layout.contentWidth + 2 * m_layout.sidePadding;
    const int available = qMax(120, height() - 48);
    int h = m_card ? m_card->sizeHint().height() : available;
    if (m_scroll && m_scroll->widget()) {
        // As tall as the content needs at the dialog's width, within the screen.
        QLayout* body = m_scroll->widget()->layout();
        // Wrapped texts get taller as the width shrinks, so the height is asked for the actual
        // content width.
        const int content = body->hasHeightForWidth() ? body->totalHeightForWidth(m_layout.contentWidth)
                                                      : body->totalSizeHint().height();
        // The sum repeats numbers from build(): 16 + 16 are the card's upper and lower margins, 12
        // * 2 the gaps around the scroll area. Changing them there means changing them here.
        h = content + 16 + 16 + 12 * 2 + m_title->heightForWidth(m_layout.contentWidth)
            + m_confirm->sizeHint().height() + 8;
    }
    h = qMin(h, available);
    return { (width() - w) / 2, qMax(24, (height() - h) / 2), w, h };
}

// Calls QDialog's handler directly and so bypasses that of KitBarrierDialog.
void VenuePaymentDialog::mousePressEvent(QMouseEvent* event)
{
    // A tap beside the dialog does not close it: a payment is not dismissed by accident.
    QDialog::mousePressEvent(event);
}

void VenuePaymentDialog::resizeEvent(QResizeEvent* event)
{
    // Only a change of the narrow flag calls for a new arrangement; other widths just update
    // paddings and content width. A resize before build() finds no card and skips both steps.
    const PaymentDialogLayout next = paymentDialogLayout(width());
    if (next.narrow != m_layout.narrow && m_card) {
        // The buyer and mixed fields and the choices are laid out anew for the other width.
        m_layout = next;
        arrangeForWidth();
        refresh();
    }
    m_layout = next;
    if (m_card)
        m_card->layout()->setContentsMargins(m_layout.sidePadding, 16, m_layout.sidePadding, 16);
    // Called last, so the base class already works with the new m_layout if it asks for the
    // surface's geometry.
    KitBarrierDialog::resizeEvent(event);
}

// Watches two objects: the scrolled body, whose layout requests mean its height may have changed,
// and the card field's line edit. Nothing is swallowed here; each event goes on to the base class.
bool VenuePaymentDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest && m_scroll && watched == m_scroll->widget())
        placeSurface();
    if (event->type() == QEvent::FocusIn) {
        // Selecting is put off because, on a click, the mouse press is handled after the focus
        // change and would clear the selection at once.
        if (auto* edit = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
    }
    return KitBarrierDialog::eventFilter(watched, event);
}

void VenuePaymentDialog::showEvent(QShowEvent* event)
{
    KitBarrierDialog::showEvent(event);
    // The keyboard starts at the first choice the dialog offers, not on its scrolling frame or on
    // whatever Qt's chain holds first; once the parts fitted to the dialog's width are shown.
    QTimer::singleShot(0, this, [this] {
        if (QWidget* first = kit::firstTabStopIn(m_card))
            first->setFocus(Qt::TabFocusReason);
    });
}

// Tries the order shown on the card first and falls back to Qt's own chain when that finds nowhere
// to move.
bool VenuePaymentDialog::focusNextPrevChild(bool next)
{
    // The choices are built anew whenever one is made.
    return kit::moveTabFocusAsShown(m_card, next, true) || KitBarrierDialog::focusNextPrevChild(next);
}

QCoro::Task<bool> showPaymentDialog(
    QWidget* context, QString orgId, QString visitId, VenueBill bill, QString method)
{
    auto* dialog = new VenuePaymentDialog(
        context, std::move(orgId), std::move(visitId), std::move(bill), std::move(method));
    const int result = co_await kit::runModalDialog(dialog);
    // Only done(1) after a successful payment gives true; cancelling ends with 0.
    co_return result == 1;
}
