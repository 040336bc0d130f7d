/*
 * Checks adding a guest, from the request parameters to the dialog on screen. The first test calls
 * the parameter builder and the error reader directly. The others open the dialog over the
 * fixture's host window, and the flow test presses its buttons and reads what the fake server
 * received. When the server refuses a guest as already present, the visit id in its error detail
 * becomes the dialog's result, so that visit can be opened instead. Screenshots cover the
 * appearance by language and basis.
 */
#include "cashier/VenueAddGuestDialog.h"

#include "cashier/CashDeskScreenFixture.h"
#include "core/backend/BackendErrors.h"
#include "kit/venue/KitTextField.h"
#include "support/ScreenChecks.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

using namespace Qt::StringLiterals;

TEST(VenueAddGuest, ParametersFollowTheBasisAndLeaveEmptyValuesOut)
{
    GuestVisitForm form;
    form.firstName = u"  jan-MARIA "_s;
    form.lastName = u"kowalski"_s;
    form.permitNumber = u" AB123 "_s;
    form.permitIssuer = u"KWP"_s;
    form.address = u"ul. Długa 1"_s;
    form.birthDate = QDate(1990, 2, 3);
    QJsonObject permit = guestVisitParameters(u"o"_s, u"v"_s, u"c"_s, form);
    // Outer spaces are removed, both parts of a hyphenated first name are capitalised, and the
    // last name is put in capitals.
    EXPECT_EQ(permit.value(u"p_first_name"_s), u"Jan-Maria"_s);
    EXPECT_EQ(permit.value(u"p_last_name"_s), u"KOWALSKI"_s);
    EXPECT_EQ(permit.value(u"p_permit_number"_s), u"AB123"_s);
    // The address was typed, but it does not belong to the default basis, so it is withheld.
    // isNull() is true for an explicit JSON null and false for a missing key, so the parameters
    // must hold null here.
    EXPECT_TRUE(permit.value(u"p_address"_s).isNull());
    EXPECT_EQ(permit.value(u"p_birth_date"_s), u"1990-02-03"_s);
    EXPECT_TRUE(permit.value(u"p_phone"_s).isNull());
    EXPECT_TRUE(permit.value(u"p_section_id"_s).isNull());

    // The same form is used again, so the permit fields are still filled in. They must be dropped
    // because of the basis, not because they are empty.
    form.basis = u"supervised"_s;
    const QJsonObject supervised = guestVisitParameters(u"o"_s, u"v"_s, u"c"_s, form);
    EXPECT_EQ(supervised.value(u"p_address"_s), u"ul. Długa 1"_s);
    EXPECT_TRUE(supervised.value(u"p_permit_number"_s).isNull()) << "typed before the basis changed";
    EXPECT_TRUE(supervised.value(u"p_permit_issuer"_s).isNull());
    EXPECT_EQ(supervised.value(u"p_basis"_s), u"supervised"_s);

    const BackendDatabaseError present(u"already_present"_s, u"P0001"_s,
        u"visit 0A1B2C3D-4E5F-6A7B-8C9D-0E1F2A3B4C5D is open"_s, std::nullopt, 400);
    // The id is picked out of the surrounding sentence and put in lower case. An error without a
    // detail gives no id.
    EXPECT_EQ(existingVisitIdOf(present), u"0a1b2c3d-4e5f-6a7b-8c9d-0e1f2a3b4c5d"_s);
    EXPECT_EQ(existingVisitIdOf(
                  BackendDatabaseError(u"already_present"_s, u"P0001"_s, std::nullopt, std::nullopt, 400)),
        std::nullopt);
}

struct AddGuestFlow : CashDeskScreenFixture {
    QList<FakeRequest> calls(const QString& f) const { return server.requestsTo(FakeBackend::rpcPath(f)); }
};

TEST_F(AddGuestFlow, RetriesKeepTheClientIdAndAGuestAlreadyPresentOpensThatVisit)
{
    setLanguage(QLocale::Polish);
    host.root.resize(900, 900);
    host.show();
    QList<VenueCatalogItem> sections {
        { .id = u"s1"_s, .name = u"Pistolet"_s, .kind = {}, .caliber = {}, .sort = 0, .active = true }
    };
    auto* dialog = new VenueAddGuestDialog(&host.root, u"org1"_s, u"venue1"_s, sections);
    dialog->open();
    drainEvents();
    auto* save = dialog->findChild<QPushButton*>(u"venue-guest-save"_s);
    // A name of spaces counts as empty: the dialog shows its message and sends nothing.
    dialog->findChild<kit::KitTextField*>(u"venue-guest-first"_s)->lineEdit()->setText(u"   "_s);
    save->click();
    EXPECT_EQ(dialog->errorText(), appLocalizationsOf(dialog).enterTheFirstAndLastName());
    EXPECT_TRUE(calls(u"lodan_venue_visit_create"_s).isEmpty());

    dialog->findChild<kit::KitTextField*>(u"venue-guest-first"_s)->lineEdit()->setText(u"anna"_s);
    dialog->findChild<kit::KitTextField*>(u"venue-guest-last"_s)->lineEdit()->setText(u"nowak"_s);
    // Choosing a section and clearing it again must leave no trace, so p_section_id is expected to
    // be absent from the request.
    dialog->setSection(u"s1"_s);
    dialog->setSection(QString());
    // The first save meets this one-time refusal, and later ones get the standing already_present
    // answer. That gives a failed try followed by a retry from the same dialog.
    server.onceRpc(u"lodan_venue_visit_create"_s, FakeReply::databaseError(u"feature_off"_s));
    server.onRpc(u"lodan_venue_visit_create"_s,
        FakeReply::databaseError(u"already_present"_s, 400, u"visit 0A1B2C3D-4E5F-6A7B-8C9D-0E1F2A3B4C5D"_s));
    save->click();
    // Waits until the dialog is no longer busy, so that the second click is a retry and does not
    // fall into the running save.
    ASSERT_TRUE(waitUntil([&] {
        return calls(u"lodan_venue_visit_create"_s).size() == 1 && !dialog->isBusy();
    })) << calls(u"lodan_venue_visit_create"_s).size()
        << " busy " << dialog->isBusy() << " " << dialog->errorText().value_or(u"-"_s).toStdString();
    save->click();
    ASSERT_TRUE(waitUntil([&] { return dialog->existingVisitId().has_value(); }));
    const QList<FakeRequest> sent = calls(u"lodan_venue_visit_create"_s);
    ASSERT_EQ(sent.size(), 2);
    // Both tries must carry the same client id, so that they stand for one guest and not two.
    EXPECT_EQ(sent[0].json().value(u"p_client_id"_s), sent[1].json().value(u"p_client_id"_s));
    EXPECT_FALSE(sent[1].json().contains(u"p_section_id"_s));
    EXPECT_EQ(sent[1].json().value(u"p_last_name"_s), u"NOWAK"_s);
    // The button may be missing or hidden until the refusal has been handled, so both are checked
    // before the screenshot and the click.
    ASSERT_TRUE(waitUntil([&] {
        const auto* open = dialog->findChild<QWidget*>(u"venue-guest-open-existing"_s);
        return open && open->isVisible();
    }));
    drainEvents();
    EXPECT_TRUE(screenshotLooksRight(dialog, u"add_guest_dialog"_s, u"pl-already-present"_s));
    dialog->findChild<QPushButton*>(u"venue-guest-open-existing"_s)->click();
    // The result is a variant, and std::get throws if it does not hold the visit id as a string.
    EXPECT_EQ(std::get<QString>(dialog->result()), u"0a1b2c3d-4e5f-6a7b-8c9d-0e1f2a3b4c5d"_s);
    delete dialog;
}

TEST_F(AddGuestFlow, EachBasisOnScreen)
{
    QList<VenueCatalogItem> sections;
    // Nine sections are enough for the dialog to offer a select, which the test looks up by its
    // object name.
    for (int i = 0; i < 9; ++i)
        sections.append({ .id = u"s%1"_s.arg(i),
            .name = u"Sekcja %1"_s.arg(i),
            .kind = {},
            .caliber = {},
            .sort = 0,
            .active = true });
    // Two languages and three bases make six pictures, named like "pl-permit" or "de-club_member".
    for (const auto& [language, name] :
        { std::pair { QLocale::Polish, "pl" }, std::pair { QLocale::German, "de" } }) {
        setLanguage(language);
        host.root.resize(900, 900);
        host.show();
        for (const char* basis : { "permit", "supervised", "club_member" }) {
            auto* dialog = new VenueAddGuestDialog(&host.root, u"org1"_s, u"venue1"_s, sections);
            dialog->setBasis(QString::fromLatin1(basis));
            dialog->open();
            drainEvents();
            EXPECT_NE(dialog->findChild<QWidget*>(u"venue-guest-section"_s), nullptr)
                << "nine sections: a select";
            EXPECT_TRUE(screenshotLooksRight(dialog, u"add_guest_dialog"_s,
                QString::fromLatin1(name) + u'-' + QString::fromLatin1(basis)));
            // Closes the dialog before deleting it, so the next one opens over a host with no
            // dialog left on it.
            dialog->done(0);
            delete dialog;
        }
    }
}

} // namespace
