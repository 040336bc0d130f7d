// The entrance form's rules: what must be filled in, the field errors, what is sent and how each
// refusal lands on the form.
#include "kiosk/entrance/EntranceFormState.h"

#include "l10n/AppLocalizations.h"
#include "l10n/CatalogueLookup.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Only the required fields and the version are set; the bases keep their defaults.
QuarnEntranceConfig requiring(QStringList fields)
{
    QuarnEntranceConfig c;
    c.requiredFields = std::move(fields);
    c.regulationsVersion = u"v3"_s;
    return c;
}

// The least a visitor without a known card must give when nothing more is asked. The names are in
// lower case, so the tests can see how they are rewritten for sending.
EntranceFormValues named()
{
    EntranceFormValues f;
    f.firstName = u"jan"_s;
    f.lastName = u"kowalski"_s;
    f.basis = u"supervised"_s;
    f.consent = true;
    f.clientId = u"client-1"_s;
    return f;
}

// Each case starts from the filled form of named(), changes it and states whether it may be sent.
// A field that the configuration does not ask for must not block sending, and neither does an
// empty signature pad.
TEST(CanSubmitEntranceForm, ChecksOnlyWhatTheFormAsks)
{
    const QuarnEntranceConfig none = requiring({});
    const QuarnEntranceConfig all
        = requiring({ u"permit"_s, u"address"_s, u"phone"_s, u"birth_date"_s, u"signature"_s });
    struct Case {
        const char* what;
        // Runs on a fresh form, so one case cannot affect the next.
        std::function<void(EntranceFormValues&)> change;
        QuarnEntranceConfig config;
        bool cardFound;
        bool signatureEmpty;
        bool expected;
    };
    const Case cases[] = {
        { "names, basis and consent suffice by default", [](auto&) {}, none, false, true, true },
        { "a blank first name", [](auto& f) { f.firstName = u"  "_s; }, none, false, true, false },
        { "a found card needs no names",
            [](auto& f) {
                f.firstName.clear();
                f.lastName.clear();
            },
            none, true, true, true },
        { "no basis", [](auto& f) { f.basis.reset(); }, none, false, true, false },
        { "no consent", [](auto& f) { f.consent = false; }, none, false, true, false },
        { "permit not asked: the permit rule is off",
            [](auto& f) {
                // The permit basis is chosen but no number or issuer is given. That passes only
                // because permit is not in the required list; the address is still checked and
                // therefore filled in.
                f.basis = u"permit"_s;
                f.address = u"Ulica 1"_s;
            },
            requiring({ u"address"_s }), false, true, true },
        { "permit asked: a two-character number fails",
            [](auto& f) {
                // Lengths are counted after trimming: "AB " has three characters but counts as
                // two, one short of the minimum for a number.
                f.basis = u"permit"_s;
                f.permitNumber = u"AB "_s;
                f.permitIssuer = u"KWP"_s;
            },
            requiring({ u"permit"_s, u"address"_s }), false, true, false },
        { "permit asked: three and two characters pass, the address is not checked",
            [](auto& f) {
                // The address is asked for and left empty, yet the form passes, because a visitor
                // with an asked permit is not asked for an address.
                f.basis = u"permit"_s;
                f.permitNumber = u"ABC"_s;
                f.permitIssuer = u"KW"_s;
            },
            requiring({ u"permit"_s, u"address"_s }), false, true, true },
        { "an issuer of one character fails",
            [](auto& f) {
                // Trimmed, the issuer has one character, and two are the minimum.
                f.basis = u"permit"_s;
                f.permitNumber = u"ABC"_s;
                f.permitIssuer = u" K "_s;
            },
            requiring({ u"permit"_s }), false, true, false },
        { "the address when asked", [](auto&) {}, requiring({ u"address"_s }), false, true, false },
        { "the phone when asked", [](auto&) {}, requiring({ u"phone"_s }), false, true, false },
        { "the birth date when asked", [](auto&) {}, requiring({ u"birth_date"_s }), false, true, false },
        { "an empty pad when a signature is asked", [](auto&) {}, requiring({ u"signature"_s }), false, true,
            false },
        { "everything asked and given",
            [](auto& f) {
                // The basis is still supervised, so the permit number and issuer may stay empty
                // although permit is asked.
                f.address = u"Ulica 1"_s;
                f.phone = u"600"_s;
                f.birthDate = QDate(1990, 1, 1);
            },
            all, false, false, true },
    };
    for (const Case& c : cases) {
        EntranceFormValues f = named();
        c.change(f);
        EXPECT_EQ(canSubmitEntranceForm(f, c.config, c.cardFound, c.signatureEmpty), c.expected) << c.what;
    }
}

// The second argument says whether the field lacks its value, the third is the field's own key,
// and the fourth a key that several fields can share, here "name". The last is the text for a
// missing value.
TEST(EntranceFieldError, ServerErrorsFirstThenTheRequiredTextOnceAttempted)
{
    EntranceFormValues f;
    // A missing value is not reported before the first attempt to send, so an untouched form shows
    // no errors.
    EXPECT_EQ(entranceFieldError(f, true, u"first_name"_s, u"name"_s, u"req"_s), std::nullopt);
    f.attempted = true;
    EXPECT_EQ(entranceFieldError(f, true, u"first_name"_s, u"name"_s, u"req"_s), u"req"_s);
    EXPECT_EQ(entranceFieldError(f, false, u"first_name"_s, u"name"_s, u"req"_s), std::nullopt);
    // The error is stored under the shared key, and it shows even though the value itself is
    // present.
    f.fieldErrors.insert(u"name"_s, u"from server"_s);
    EXPECT_EQ(entranceFieldError(f, false, u"first_name"_s, u"name"_s, u"req"_s), u"from server"_s);
    // With errors under both keys the field's own one wins.
    f.fieldErrors.insert(u"first_name"_s, u"own"_s);
    EXPECT_EQ(entranceFieldError(f, false, u"first_name"_s, u"name"_s, u"req"_s), u"own"_s);

    // Editing the first name clears its own error and the shared one, so no old message remains
    // beside the new text.
    onEntranceFieldEdited(f, u"first_name"_s);
    EXPECT_TRUE(f.fieldErrors.isEmpty());
    f.fieldErrors.insert(u"name"_s, u"x"_s);
    // The phone does not belong to the shared name key, so that error must stay.
    onEntranceFieldEdited(f, u"phone"_s);
    EXPECT_TRUE(f.fieldErrors.contains(u"name"_s));
}

TEST(VisitCreate, EveryKeyIsSentAsTheServerExpects)
{
    QuarnPass pass;
    pass.token = u"tok"_s;
    EntranceFormValues f = named();
    // Outer blanks go, inner runs of blanks shrink to one, and each word gets a capital. The last
    // name is sent in capitals throughout.
    f.firstName = u"  jan   maria "_s;
    f.address = u"  Ulica 1 "_s;
    f.phone = u" 600 100 "_s;
    QuarnCardLookup unknownCard;
    unknownCard.cardNo = u"0042"_s;
    QJsonObject p = visitCreateParameters(pass, buildVisitDraft(f, requiring({}), unknownCard, std::nullopt));
    // Twelve or fourteen keys would both be wrong here: values that are not given are still sent
    // as null, except the section, whose key is left out altogether.
    EXPECT_EQ(p.keys().size(), 13);
    EXPECT_FALSE(p.contains(u"p_section_id"_s));
    EXPECT_EQ(p[u"p_pass"_s], u"tok"_s);
    EXPECT_EQ(p[u"p_client_id"_s], u"client-1"_s);
    // An unknown card's number is sent along with the names, so it is not lost.
    EXPECT_EQ(p[u"p_card_raw"_s], u"0042"_s);
    EXPECT_EQ(p[u"p_first_name"_s], u"Jan Maria"_s);
    EXPECT_EQ(p[u"p_last_name"_s], u"KOWALSKI"_s);
    EXPECT_EQ(p[u"p_address"_s], u"Ulica 1"_s);
    // Only the outer blanks are removed; the one between the digits stays.
    EXPECT_EQ(p[u"p_phone"_s], u"600 100"_s);
    EXPECT_TRUE(p[u"p_birth_date"_s].isNull());
    EXPECT_EQ(p[u"p_basis"_s], u"supervised"_s);
    EXPECT_TRUE(p[u"p_signature"_s].isNull());
    EXPECT_EQ(p[u"p_regulations_version"_s], u"v3"_s);
    EXPECT_TRUE(p[u"p_permit_number"_s].isNull());
    EXPECT_TRUE(p[u"p_permit_issuer"_s].isNull());

    // A found card sends no names; a permit holder where the permit is asked sends it and no address.
    QuarnCardLookup found = unknownCard;
    // The form still holds names and an address from above, so the checks below show that they are
    // held back and not merely empty.
    found.found = true;
    f.basis = u"permit"_s;
    f.permitNumber = u" AB123 "_s;
    f.permitIssuer = u" KWP Kraków "_s;
    f.chosenSection = u"s1"_s;
    f.birthDate = QDate(1990, 3, 4);
    p = visitCreateParameters(
        pass, buildVisitDraft(f, requiring({ u"permit"_s, u"address"_s }), found, std::nullopt));
    // Names that are held back go as empty text, while the address goes as null.
    EXPECT_EQ(p[u"p_first_name"_s], u""_s);
    EXPECT_EQ(p[u"p_last_name"_s], u""_s);
    EXPECT_TRUE(p[u"p_address"_s].isNull());
    EXPECT_EQ(p[u"p_permit_number"_s], u"AB123"_s);
    EXPECT_EQ(p[u"p_permit_issuer"_s], u"KWP Kraków"_s);
    EXPECT_EQ(p[u"p_section_id"_s], u"s1"_s);
    EXPECT_EQ(p[u"p_birth_date"_s], u"1990-03-04"_s);

    // Without a card no number is sent at all.
    p = visitCreateParameters(pass, buildVisitDraft(named(), requiring({}), std::nullopt, std::nullopt));
    // Null differs from the unknown card above, whose number was sent.
    EXPECT_TRUE(p[u"p_card_raw"_s].isNull());
}

// The part of the code before the colon picks the rule and the part after it names the field.
// Field errors leave the general message empty, and the returned effect tells the caller what to
// clear or load again.
TEST(HandleEntranceRejection, EachRefusalLandsOnItsFieldOrMessage)
{
    const auto catalogue = lookupAppLocalizations(QLocale(QLocale::English));
    // The reference is valid only as long as the catalogue pointer above lives.
    const AppLocalizations& t = *catalogue;
    struct Case {
        QString code;
        std::optional<QString> error;
        QHash<QString, QString> fieldErrors;
        bool clearSignature, reloadRules, reloadSections;
    };
    // With a detail, missing and too_long mark that field; without one they give a general
    // message. A missing signature also clears the pad. The detail of feature_off is no field and
    // marks none, and a code that is not known ends in the general failure text.
    const Case cases[] = {
        { u"regulations_changed"_s, t.theRulesHaveChangedReadThem(), {}, false, true, false },
        { u"bad_signature"_s, t.theSignatureWasNotAcceptedDraw(), {}, true, false, false },
        { u"missing:phone"_s, std::nullopt, { { u"phone"_s, t.fillInThisField() } }, false, false, false },
        { u"missing:signature"_s, std::nullopt, { { u"signature"_s, t.fillInThisField() } }, true, false,
            false },
        { u"too_long:address"_s, std::nullopt, { { u"address"_s, t.thisTextIsTooLong() } }, false, false,
            false },
        { u"missing"_s, t.checkYourEntries(), {}, false, false, false },
        { u"too_long"_s, t.thisTextIsTooLong(), {}, false, false, false },
        { u"bad_section"_s, t.thisSectionIsNoLongerAvailable(), {}, false, false, true },
        { u"card_taken"_s, t.thisCardBelongsToSomeoneElse(), {}, false, false, false },
        { u"feature_off:entrance"_s, t.theProgramIsSwitchedOffFor(), {}, false, false, false },
        { u"bad_input"_s, t.checkYourEntries(), {}, false, false, false },
        { u"bad_card"_s, t.checkYourEntries(), {}, false, false, false },
        { u"something_new"_s, t.somethingWentWrongTryAgain(), {}, false, false, false },
    };
    for (const Case& c : cases) {
        // Consent, a section and the regulations are all set beforehand, so the checks can see
        // which of them a refusal takes away.
        EntranceFormValues f = named();
        f.chosenSection = u"s1"_s;
        f.regulations = QuarnRegulations { u"rules"_s };
        const EntranceRejectionEffect effect = handleEntranceRejection(f, c.code, t);
        EXPECT_EQ(f.error, c.error) << c.code.toStdString();
        EXPECT_EQ(f.fieldErrors, c.fieldErrors) << c.code.toStdString();
        EXPECT_EQ(effect.clearSignature, c.clearSignature) << c.code.toStdString();
        EXPECT_EQ(effect.refreshPassAndReloadRegulations, c.reloadRules) << c.code.toStdString();
        EXPECT_EQ(effect.reloadSections, c.reloadSections) << c.code.toStdString();
        // Consent given to the old rules does not hold for the new ones. Clearing it also blocks
        // sending, since canSubmitEntranceForm asks for consent.
        if (c.reloadRules) {
            EXPECT_FALSE(f.consent);
            EXPECT_FALSE(f.regulations.has_value());
        }
        // The choice is dropped and the section list opened, so the visitor can choose again from
        // the reloaded sections.
        if (c.reloadSections) {
            EXPECT_FALSE(f.chosenSection.has_value());
            EXPECT_TRUE(f.showSections);
        }
    }
    EXPECT_EQ(rejectionDetail(u"missing:first_name"_s), u"first_name"_s);
    // A code without a colon has no detail at all, which is not the same as an empty one.
    EXPECT_EQ(rejectionDetail(u"missing"_s), std::nullopt);
}

} // namespace
