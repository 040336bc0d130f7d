#pragma once

#include "core/records/VenueBill.h"
#include "kit/dialogs/KitBarrierDialog.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include <optional>

class PaymentChoiceRow;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace kit {
class FormSave;
class KitTextField;
class LodanAlertBox;
class LodanText;
class LodanValueText;
} // namespace kit

// The layout of the payment dialog at a screen width: its distance from the screen's sides, its
// content padding and width, and whether the choices stack as chips.
struct PaymentDialogLayout {
    bool compact = false;
    int sideDistance = 40;
    int sidePadding = 24;
    int contentWidth = 520;
    bool narrow = false;
};
PaymentDialogLayout paymentDialogLayout(int screenWidth);

// Takes the payment of one visit's bill: what to ring up, receipt or invoice, the method, the receipt
// number. The bill's version and due amount travel with the payment; when the bill changed meanwhile
// the dialog shows the new amount and asks again with the same client id. A tap beside it does not
// close it, and Escape does nothing while the payment is under way.
class VenuePaymentDialog : public kit::KitBarrierDialog {
    Q_OBJECT
public:
    VenuePaymentDialog(QWidget* context, QString orgId, QString visitId, VenueBill bill, QString method);

    const QString& method() const { return m_method; }
    const VenueBill& bill() const { return m_bill; }
    const QString& clientId() const { return m_clientId; }
    bool isBusy() const;
    bool billChanged() const { return m_billChanged; }
    const std::optional<QString>& errorText() const;
    bool canConfirm() const;

    void setMethod(const QString& method);
    void setInvoiceWanted(bool wanted);
    QCoro::Task<void> submitPayment();

    void reject() override;

protected:
    QRect surfaceGeometry() const override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    QCoro::Task<void> reloadBillAfterChange();
    void build();
    // Places the buyer's and the mixed payment's fields for the dialog's width.
    void arrangeForWidth();
    // Fills the parts that follow the bill: its lines to ring up, the amount, a quiet device.
    void showBill();
    // Shows the dialog's state in the parts it has; none is made anew.
    void refresh();
    void cardEdited(const QString& text);
    void showFocusInView();

    QPointer<QWidget> m_context;
    QString m_orgId;
    QString m_visitId;
    VenueBill m_bill;
    QString m_method;
    QString m_clientId;
    bool m_invoiceWanted = false;
    bool m_billChanged = false;
    kit::FormSave* m_form;
    PaymentDialogLayout m_layout;

    QWidget* m_card = nullptr;
    QScrollArea* m_scroll = nullptr;
    QVBoxLayout* m_content = nullptr;
    kit::LodanText* m_title = nullptr;
    kit::LodanAlertBox* m_changed = nullptr;
    kit::LodanAlertBox* m_stale = nullptr;
    PaymentChoiceRow* m_docChoice = nullptr;
    QWidget* m_buyer = nullptr;
    kit::KitTextField* m_buyerName = nullptr;
    kit::KitTextField* m_buyerTax = nullptr;
    kit::KitTextField* m_buyerAddress = nullptr;
    kit::KitTextField* m_buyerEmail = nullptr;
    kit::LodanValueText* m_receiptTax = nullptr;
    QWidget* m_groups = nullptr;
    kit::LodanValueText* m_toPay = nullptr;
    PaymentChoiceRow* m_methodChoice = nullptr;
    QWidget* m_mixed = nullptr;
    kit::KitTextField* m_cardField = nullptr;
    kit::LodanText* m_cashValue = nullptr;
    QWidget* m_mixedHint = nullptr;
    kit::KitTextField* m_receipt = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_confirm = nullptr;
};

// Opens the dialog and completes when it closes: true after a payment.
QCoro::Task<bool> showPaymentDialog(
    QWidget* context, QString orgId, QString visitId, VenueBill bill, QString method);
