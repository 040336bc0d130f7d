/*
 * Holds the rules of the entrance form as free functions over its values: when it may be sent,
 * which error a field shows, what goes into the draft and how a server rejection changes it.
 * Checking and building share permitFieldsApply, so the fields demanded match the fields sent. A
 * rejection edits the form directly, while work outside it, such as reloading or clearing the
 * signature, is returned as flags for the caller.
 */
#include "kiosk/entrance/EntranceFormState.h"

#include "kiosk/entrance/PassNoticeText.h"
#include "kit/format/NameNormalization.h"
#include "l10n/AppLocalizations.h"

QuarnEntranceConfig entranceConfigOf(const std::optional<QuarnPass>& pass)
{
    return pass ? pass->entranceConfig : QuarnEntranceConfig {};
}

bool entranceConfigRequires(const QuarnEntranceConfig& config, const QString& field)
{
    return config.requiredFields.contains(field);
}

bool entranceCardFound(const std::optional<QuarnCardLookup>& lookup)
{
    return lookup && lookup->found;
}

bool permitFieldsApply(const EntranceFormValues& form, const QuarnEntranceConfig& config)
{
    // Both conditions matter: with the basis "permit" but no such requirement, the form is treated
    // like any other and the address rules apply.
    return form.basis == QStringLiteral("permit") && entranceConfigRequires(config, QStringLiteral("permit"));
}

bool isFieldBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

bool permitNumberTooShort(const EntranceFormValues& form)
{
    // Surrounding spaces do not count: " 12 " has two characters and is too short, "123" passes.
    return form.permitNumber.trimmed().size() < 3;
}

bool permitIssuerTooShort(const EntranceFormValues& form)
{
    return form.permitIssuer.trimmed().size() < 2;
}

bool canSubmitEntranceForm(
    const EntranceFormValues& form, const QuarnEntranceConfig& config, bool cardFound, bool signatureEmpty)
{
    // For a found card the names are not asked for, and buildVisitDraft does not send them either.
    if (!cardFound && (isFieldBlank(form.firstName) || isFieldBlank(form.lastName)))
        return false;
    // Permit data takes the place of the address: while it applies, a required address is not
    // checked, and the draft leaves it out.
    if (permitFieldsApply(form, config)) {
        if (permitNumberTooShort(form) || permitIssuerTooShort(form))
            return false;
    } else if (entranceConfigRequires(config, QStringLiteral("address")) && isFieldBlank(form.address)) {
        return false;
    }
    if (entranceConfigRequires(config, QStringLiteral("phone")) && isFieldBlank(form.phone))
        return false;
    if (entranceConfigRequires(config, QStringLiteral("birth_date")) && !form.birthDate)
        return false;
    if (entranceConfigRequires(config, QStringLiteral("signature")) && signatureEmpty)
        return false;
    // A basis and the visitor's consent are demanded whatever the configuration lists.
    return form.basis.has_value() && form.consent;
}

std::optional<QString> entranceFieldError(const EntranceFormValues& form, bool failsCheck, const QString& key,
    const std::optional<QString>& fallbackKey, const QString& requiredText)
{
    // A stored error for the field itself wins, then one under the fallback key, and last the
    // local check. The local check stays silent until a submission was attempted, so an untouched
    // form shows no errors.
    if (const auto it = form.fieldErrors.constFind(key); it != form.fieldErrors.constEnd())
        return *it;
    if (fallbackKey)
        if (const auto it = form.fieldErrors.constFind(*fallbackKey); it != form.fieldErrors.constEnd())
            return *it;
    if (form.attempted && failsCheck)
        return requiredText;
    return std::nullopt;
}

void onEntranceFieldEdited(EntranceFormValues& form, const QString& key)
{
    form.fieldErrors.remove(key);
    // An error under the shared name key concerns both fields, so editing either one clears it.
    if (key == entrance_field::firstName || key == entrance_field::lastName)
        form.fieldErrors.remove(entrance_field::name);
}

QuarnVisitDraft buildVisitDraft(const EntranceFormValues& form, const QuarnEntranceConfig& config,
    const std::optional<QuarnCardLookup>& lookup, const std::optional<VenueSignature>& signature)
{
    // The same test as in canSubmitEntranceForm; a different one here could send fields that were
    // never checked.
    const bool permit = permitFieldsApply(form, config);
    QuarnVisitDraft draft;
    draft.clientId = form.clientId;
    // Set even when the card was not found, so the number that was looked up still reaches the
    // server with the new visitor's data.
    if (lookup)
        draft.cardRaw = lookup->cardNo;
    if (!entranceCardFound(lookup)) {
        draft.firstName = titleCaseName(form.firstName);
        draft.lastName = upperCaseName(form.lastName);
    }
    // Outside the permit case the address is always set, so a blank one is sent as "" while the
    // permit case sends null.
    if (!permit)
        draft.address = form.address.trimmed();
    if (permit) {
        draft.permitNumber = form.permitNumber.trimmed();
        draft.permitIssuer = form.permitIssuer.trimmed();
    }
    draft.phone = form.phone.trimmed();
    draft.birthDate = form.birthDate;
    draft.basis = form.basis.value_or(QString());
    draft.signature = signature;
    draft.regulationsVersion = config.regulationsVersion;
    draft.sectionId = form.chosenSection;
    return draft;
}

std::optional<QString> rejectionDetail(const QString& code)
{
    // Splits at the first colon: "missing:phone" gives "phone", "a:b:c" gives "b:c", and "missing"
    // gives none. "missing:" gives an empty detail, which still counts as one.
    const qsizetype colon = code.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return std::nullopt;
    return code.mid(colon + 1);
}

EntranceRejectionEffect handleEntranceRejection(
    EntranceFormValues& form, const QString& code, const AppLocalizations& texts)
{
    // The part before the first colon, or the entire code when there is none.
    const QString kind = code.section(QLatin1Char(':'), 0, 0);
    const std::optional<QString> detail = rejectionDetail(code);
    EntranceRejectionEffect effect;
    if (kind == QStringLiteral("regulations_changed")) {
        // The consent was given to the old text, so it is withdrawn along with that text;
        // canSubmitEntranceForm then refuses until the visitor agrees again.
        effect.refreshPassAndReloadRegulations = true;
        form.regulations.reset();
        form.consent = false;
        form.error = texts.theRulesHaveChangedReadThem();
    } else if (kind == QStringLiteral("bad_signature")) {
        effect.clearSignature = true;
        form.error = texts.theSignatureWasNotAcceptedDraw();
    } else if (kind == QStringLiteral("missing") || kind == QStringLiteral("too_long")) {
        const QString text
            = kind == QStringLiteral("missing") ? texts.fillInThisField() : texts.thisTextIsTooLong();
        // The detail is used as the field key as it stands, so entranceFieldError finds the
        // message only under that exact key. A rejected signature is also cleared so it can be
        // drawn anew. Without a detail the message goes to the form as a whole.
        if (detail) {
            form.fieldErrors.insert(*detail, text);
            effect.clearSignature = *detail == entrance_field::signature;
        } else {
            form.error
                = kind == QStringLiteral("missing") ? texts.checkYourEntries() : texts.thisTextIsTooLong();
        }
    } else if (kind == QStringLiteral("bad_section")) {
        // Dropping the choice keeps the next draft from sending the refused section again, and the
        // list is shown and reloaded for a new pick.
        form.chosenSection.reset();
        form.showSections = true;
        effect.reloadSections = true;
        form.error = texts.thisSectionIsNoLongerAvailable();
    } else if (kind == QStringLiteral("card_taken")) {
        form.error = texts.thisCardBelongsToSomeoneElse();
    } else if (kind == QStringLiteral("feature_off")) {
        form.error = kioskProgramOffText(texts);
    } else if (kind == QStringLiteral("bad_input") || kind == QStringLiteral("bad_card")) {
        form.error = texts.checkYourEntries();
    } else {
        // Codes not recognised above end here, so a rejection always leaves the visitor some
        // message.
        form.error = kioskErrorText(texts);
    }
    return effect;
}
