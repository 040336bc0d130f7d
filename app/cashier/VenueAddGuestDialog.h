#pragma once

#include "core/records/VenueCatalog.h"
#include "kit/dialogs/KitAlertDialog.h"

#include <QCoroTask>
#include <QDate>
#include <QJsonObject>
#include <QString>

#include <exception>
#include <optional>
#include <variant>

namespace kit {
class FormSave;
class KitTextField;
} // namespace kit
class QVBoxLayout;

// The visit that an already_present refusal names (its details carry the id), in lower case.
std::optional<QString> existingVisitIdOf(const std::exception& error);

// What the staff enter for a guest who checks in at the reception.
struct GuestVisitForm {
    QString basis = QStringLiteral("permit"); // "permit", "supervised" or "club_member"
    QString firstName;
    QString lastName;
    QString address;
    QString permitNumber;
    QString permitIssuer;
    QString phone;
    std::optional<QDate> birthDate;
    QString sectionId;
};
// The parameters of lodan_venue_visit_create; none values are left for the RPC client to drop.
QJsonObject guestVisitParameters(
    const QString& orgId, const QString& venueId, const QString& clientId, const GuestVisitForm& form);

// Registers a guest at the cash desk. Closes with true after a created visit, with the id of the visit
// already present when the staff choose to open it, and with false when cancelled. One client id for
// every save attempt of the dialog.
class VenueAddGuestDialog : public kit::KitAlertDialog {
    Q_OBJECT
public:
    using Result = std::variant<bool, QString>;

    VenueAddGuestDialog(QWidget* context, QString orgId, QString venueId, QList<VenueCatalogItem> sections);

    const Result& result() const { return m_result; }
    const QString& clientId() const { return m_clientId; }
    bool isBusy() const;
    const std::optional<QString>& errorText() const;
    const std::optional<QString>& existingVisitId() const { return m_existingVisitId; }
    GuestVisitForm form() const;
    void setBasis(const QString& basis);
    void setSection(const QString& sectionId);

    QCoro::Task<void> saveGuestVisit();
    void reject() override;

protected:
    QRect surfaceGeometry() const override;

private:
    void guestSaveFailed(const std::exception_ptr& error);
    void refresh();

    QString m_orgId;
    QString m_venueId;
    QList<VenueCatalogItem> m_sections;
    QString m_basis = QStringLiteral("permit");
    QString m_sectionId;
    std::optional<QDate> m_birthDate;
    QString m_clientId;
    kit::FormSave* m_form;
    std::optional<QString> m_existingVisitId;
    Result m_result = false;

    kit::KitTextField* m_first;
    kit::KitTextField* m_last;
    kit::KitTextField* m_address;
    kit::KitTextField* m_permitNumber;
    kit::KitTextField* m_permitIssuer;
    kit::KitTextField* m_phone;
    QWidget* m_permitRow;
    QWidget* m_basisChips = nullptr;
    QWidget* m_sectionControl = nullptr;
    QWidget* m_openExisting = nullptr;
    QVBoxLayout* m_column;
    QWidget* m_save = nullptr;
    QWidget* m_cancel = nullptr;
};

// Opens the dialog and completes with its result when it closes.
QCoro::Task<VenueAddGuestDialog::Result> showAddGuestDialog(
    QWidget* context, QString orgId, QString venueId, QList<VenueCatalogItem> sections);
