#pragma once

#include "book/VisitLabelRules.h"
#include "core/records/VenueBill.h"
#include "core/records/VenueVisitLabels.h"
#include "kit/dialogs/KitAlertDialog.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace kit {
class KitTextArea;
class KitTextField;
class LodanSearchField;
} // namespace kit
class QVBoxLayout;

// The cash desk's small dialogs: never shorter than their fields need.
class CashDeskAlertDialog : public kit::KitFittedAlertDialog {
    Q_OBJECT
public:
    using KitFittedAlertDialog::KitFittedAlertDialog;
};

// Asks for the reason of a storno: at least 3 characters after trimming.
class VenueStornoDialog : public CashDeskAlertDialog {
    Q_OBJECT
public:
    VenueStornoDialog(QWidget* context, const VenueBillLine& line, bool visitLeft);
    const std::optional<QString>& reason() const { return m_reason; }

private:
    void confirm();
    kit::KitTextArea* m_field;
    std::optional<QString> m_reason;
};
// The trimmed reason, or none when the cashier cancelled.
QCoro::Task<std::optional<QString>> askStornoReason(QWidget* context, VenueBillLine line, bool visitLeft);

// Picks the visit's instructor, or none; searchable from 7 instructors on.
class VenueInstructorPicker : public CashDeskAlertDialog {
    Q_OBJECT
public:
    VenueInstructorPicker(
        QWidget* context, QList<VenuePersonRef> instructors, std::optional<QString> currentId);
    const std::optional<VenueInstructorChoice>& choice() const { return m_choice; }

private:
    void rebuildList();
    QList<VenuePersonRef> m_instructors;
    std::optional<QString> m_currentId;
    kit::LodanSearchField* m_search = nullptr;
    QWidget* m_list;
    QVBoxLayout* m_listLayout;
    std::optional<VenueInstructorChoice> m_choice;
};
QCoro::Task<std::optional<VenueInstructorChoice>> pickInstructor(
    QWidget* context, QList<VenuePersonRef> instructors, std::optional<QString> currentId);

// The reason of a rejected shot entry: the trimmed text, none when left empty.
struct VenueRejectReason {
    std::optional<QString> reason;
};
class VenueRejectReasonDialog : public CashDeskAlertDialog {
    Q_OBJECT
public:
    explicit VenueRejectReasonDialog(QWidget* context);
    VenueRejectReason reason() const;

private:
    kit::KitTextArea* m_field;
};
QCoro::Task<std::optional<VenueRejectReason>> askRejectReason(QWidget* context);

// The number of an invoice being marked as issued; a blank number is refused.
class VenueInvoiceNumberDialog : public CashDeskAlertDialog {
    Q_OBJECT
public:
    explicit VenueInvoiceNumberDialog(QWidget* context);
    const std::optional<QString>& number() const { return m_number; }

private:
    void confirm();
    kit::KitTextField* m_field;
    std::optional<QString> m_number;
};
QCoro::Task<std::optional<QString>> askInvoiceNumber(QWidget* context);
