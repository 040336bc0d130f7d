#pragma once

#include "kiosk/QuarnPass.h"
#include "kiosk/entrance/EntranceCalls.h"
#include "kiosk/entrance/EntranceCard.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <optional>

class AppLocalizations;

// The server's names of the form's text fields, as refusals name them.
namespace entrance_field {
inline const QString firstName = QStringLiteral("first_name");
inline const QString lastName = QStringLiteral("last_name");
inline const QString name = QStringLiteral("name");
inline const QString address = QStringLiteral("address");
inline const QString phone = QStringLiteral("phone");
inline const QString permitNumber = QStringLiteral("permit_number");
inline const QString permitIssuer = QStringLiteral("permit_issuer");
inline const QString signature = QStringLiteral("signature");
} // namespace entrance_field

// What one visitor has filled in on the entrance form (the signature lives in its pad controller).
struct EntranceFormValues {
    QString firstName, lastName, address, permitNumber, permitIssuer, phone;
    std::optional<QDate> birthDate;
    std::optional<QString> basis;
    bool consent = false;
    bool busy = false;
    // Set by the first press of save; from then on what is missing shows its text.
    bool attempted = false;
    // Made once per visitor's form and sent with every attempt of it.
    QString clientId;
    std::optional<QString> error;
    QHash<QString, QString> fieldErrors;
    std::optional<QuarnRegulations> regulations;
    std::optional<QString> chosenSection;
    QList<QuarnSection> sections;
    bool showSections = false;
};

// The configuration of the present pass, else the default one.
QuarnEntranceConfig entranceConfigOf(const std::optional<QuarnPass>& pass);
bool entranceConfigRequires(const QuarnEntranceConfig& config, const QString& field);
bool entranceCardFound(const std::optional<QuarnCardLookup>& lookup);
bool permitFieldsApply(const EntranceFormValues& form, const QuarnEntranceConfig& config);
bool isFieldBlank(const QString& text);
bool permitNumberTooShort(const EntranceFormValues& form);
bool permitIssuerTooShort(const EntranceFormValues& form);

// Whether the form may be sent; hidden fields are not checked and the section is never required.
bool canSubmitEntranceForm(
    const EntranceFormValues& form, const QuarnEntranceConfig& config, bool cardFound, bool signatureEmpty);

// A field's error: the server's under its key, else under the fallback key, else the required text
// once save was pressed and the field fails its own check.
std::optional<QString> entranceFieldError(const EntranceFormValues& form, bool failsCheck, const QString& key,
    const std::optional<QString>& fallbackKey, const QString& requiredText);

// An edit of a text field drops the server's error for it (and for "name" when it is a name).
void onEntranceFieldEdited(EntranceFormValues& form, const QString& key);

// What one submission sends.
QuarnVisitDraft buildVisitDraft(const EntranceFormValues& form, const QuarnEntranceConfig& config,
    const std::optional<QuarnCardLookup>& lookup, const std::optional<VenueSignature>& signature);

// The text after the first ":" of a refusal code; none without one.
std::optional<QString> rejectionDetail(const QString& code);

// What a refusal asks of the form beyond its texts.
struct EntranceRejectionEffect {
    bool refreshPassAndReloadRegulations = false;
    bool clearSignature = false;
    bool reloadSections = false;
};
// Applies a refusal of quarn_visit_create to the form's values (general message, field errors,
// consent, section) and tells what else is to be done.
EntranceRejectionEffect handleEntranceRejection(
    EntranceFormValues& form, const QString& code, const AppLocalizations& texts);
