/*
 * Shows a form for a guest's visit, sends it as one RPC and hands back how the dialog ended. The
 * text fields are built once and hold their own text, while the basis, section and birth date live
 * in members; form() joins both, and guestVisitParameters turns the result into JSON. refresh()
 * rebuilds the controls that depend on the basis, the section, the busy state or a visit already
 * present. Each way of closing shown here sets m_result before the dialog finishes, because
 * showAddGuestDialog copies it while the finished signal is handled.
 */
#include "cashier/VenueAddGuestDialog.h"

#include "book/BookCalls.h"
#include "core/async/DetachedTask.h"
#include "core/backend/BackendErrors.h"
#include "core/errors/ServerErrorCode.h"
#include "core/rpc/ClientEntryId.h"
#include "core/rpc/RpcProviders.h"
#include "core/scope/AppScope.h"
#include "kit/dialogs/KitStandardTexts.h"
#include "kit/dialogs/ModalRun.h"
#include "kit/format/DateTimeFormat.h"
#include "kit/format/NameNormalization.h"
#include "kit/forms/FormSave.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/KitTextField.h"
#include "kit/venue/LodanChoiceChips.h"
#include "kit/venue/LodanDateField.h"
#include "kit/venue/LodanSelect.h"
#include "l10n/LocalizationScope.h"
#include "l10n/VenueErrorText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int kWidth = 560;

// Text of blanks alone counts as not entered: "  " gives none, " 12 A " gives "12 A".
std::optional<QString> trimmedOrNone(const QString& text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
}

// None becomes an explicit JSON null, so the key itself stays in the object.
QJsonValue orNone(const std::optional<QString>& value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

// Takes what differs between the fields of this dialog and fixes the rest. There are no change
// callbacks, since form() reads the text when it is needed.
kit::KitTextField* field(const QString& label, int maxLength, const QString& key,
    kit::KitKeyboardKind keyboard,
    kit::KitTextCapitalization capitalization = kit::KitTextCapitalization::none,
    QList<kit::KitInputFormatter> formatters = {}, std::optional<QString> hint = {})
{
    return kit::buildKitTextField(label, maxLength,
        { .key = key,
            .keyboard = keyboard,
            .capitalization = capitalization,
            .inputFormatters = std::move(formatters),
            .onChanged = {},
            .onSubmitted = {},
            .hintText = std::move(hint),
            .errorText = {},
            .readOnly = false,
            .autofocus = false,
            .obscure = false });
}

// The layout makes both widgets children of the row, and the row is a child of `parent`. refresh()
// counts on these two levels to find the body, and hiding the row hides both widgets.
QWidget* pair(QWidget* a, QWidget* b, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* grid = new QHBoxLayout(row);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(12);
    grid->addWidget(a, 1);
    grid->addWidget(b, 1);
    return row;
}

} // namespace

// Gives none for another exception type, for absent details and for details without an id. The
// error code is not looked at here; guestSaveFailed checks it first.
std::optional<QString> existingVisitIdOf(const std::exception& error)
{
    const auto* db = dynamic_cast<const BackendDatabaseError*>(&error);
    if (!db)
        return std::nullopt;
    // The pattern is not anchored, so the id may stand anywhere in a longer text; the first match
    // is taken. Being static, it is compiled once.
    static const QRegularExpression uuid(
        u"[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}"_s);
    const QRegularExpressionMatch match = uuid.match(db->details().value_or(QString()));
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(0).toLower();
}

// The basis decides which fields are sent, whatever the others still contain. With basis
// "supervised", address " Main 1 " and permit number "77", p_address is "Main 1" and
// p_permit_number is null; with "permit" it is the other way round.
QJsonObject guestVisitParameters(
    const QString& orgId, const QString& venueId, const QString& clientId, const GuestVisitForm& form)
{
    const bool permit = form.basis == u"permit";
    return QJsonObject {
        { u"p_org"_s, orgId },
        { u"p_venue"_s, venueId },
        { u"p_client_id"_s, clientId },
        { u"p_first_name"_s, titleCaseName(form.firstName) },
        { u"p_last_name"_s, upperCaseName(form.lastName) },
        { u"p_address"_s, permit ? QJsonValue(QJsonValue::Null) : orNone(trimmedOrNone(form.address)) },
        { u"p_permit_number"_s,
            permit ? orNone(trimmedOrNone(form.permitNumber)) : QJsonValue(QJsonValue::Null) },
        { u"p_permit_issuer"_s,
            permit ? orNone(trimmedOrNone(form.permitIssuer)) : QJsonValue(QJsonValue::Null) },
        { u"p_phone"_s, orNone(trimmedOrNone(form.phone)) },
        { u"p_birth_date"_s,
            form.birthDate ? QJsonValue(formatDayKey(*form.birthDate)) : QJsonValue(QJsonValue::Null) },
        { u"p_basis"_s, form.basis },
        { u"p_section_id"_s, orNone(trimmedOrNone(form.sectionId)) },
    };
}

// Builds the fixed rows only. The basis chips, the section control and the button for an existing
// visit come from the refresh() at the end, which needs the fields, the permit row, the column and
// the error line in place.
VenueAddGuestDialog::VenueAddGuestDialog(
    QWidget* context, QString orgId, QString venueId, QList<VenueCatalogItem> sections)
    : KitAlertDialog(context, venueLocalizationsOf(context).addGuest(),
        venueLocalizationsOf(context).useThisWhenAGuestChecks(), kWidth)
    , m_orgId(std::move(orgId))
    , m_venueId(std::move(venueId))
    , m_sections(std::move(sections))
    , m_clientId(newClientEntryId())
    , m_form(new kit::FormSave(this, u"venue-guest-error"_s, kit::SaveWaitEnds::byAnswer))
{
    setObjectName(u"venue-add-guest-dialog"_s);
    const VenueLocalizations& t = venueLocalizationsOf(context);
    const AppLocalizations& a = appLocalizationsOf(context);
    auto* body = new QWidget(this);
    body->setMinimumWidth(kWidth);
    // The dialog card's text colour would reach the fields' typed text; it takes the field colour.
    body->setStyleSheet(u"QLineEdit { color: %1; }"_s.arg(kit::lodanColorsOf(context).textPrimary.name()));
    m_column = new QVBoxLayout(body);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(12);
    m_first = field(a.firstName(), 80, u"venue-guest-first"_s, kit::KitKeyboardKind::text,
        kit::KitTextCapitalization::words);
    m_last = field(a.lastName(), 80, u"venue-guest-last"_s, kit::KitKeyboardKind::text,
        kit::KitTextCapitalization::characters, { kit::lastNameInputFormatter() });
    m_permitNumber
        = field(t.entryPermitNumber(), 40, u"venue-guest-permit-number"_s, kit::KitKeyboardKind::text);
    m_permitIssuer
        = field(t.entryPermitIssuer(), 120, u"venue-guest-permit-issuer"_s, kit::KitKeyboardKind::text,
            kit::KitTextCapitalization::sentences, {}, t.permitNumberAndIssuingAuthorityWhen());
    m_address = field(t.entryAddress(), 200, u"venue-guest-address"_s, kit::KitKeyboardKind::text,
        kit::KitTextCapitalization::sentences);
    m_phone = field(t.phone2(), 30, u"venue-guest-phone"_s, kit::KitKeyboardKind::phone);
    // The field is not kept in a member: its callback stores the picked day in m_birthDate. Until
    // then that stays empty, and p_birth_date is sent as null. The latest date is taken once, when
    // the dialog is built.
    auto* birth = new kit::LodanDateField({ .label = t.entryBirthDate(),
        .value = {},
        .onChanged = [this](const QDateTime& d) { m_birthDate = d.date(); },
        .firstDate = {},
        .lastDate = QDateTime::currentDateTime(),
        .accessibleLabel = t.entryBirthDate(),
        .compact = false,
        .height = {} });
    birth->setObjectName(u"venue-guest-birth"_s);

    m_column->addWidget(pair(m_first, m_last, body));
    // Kept in a member so that refresh() can show or hide both permit fields with one call.
    m_permitRow = pair(m_permitNumber, m_permitIssuer, body);
    m_column->addWidget(m_permitRow);
    m_column->addWidget(m_address);
    m_column->addWidget(pair(m_phone, birth, body));
    // Also the marker for the section control, which refresh() inserts directly above this line.
    m_column->addWidget(m_form->errorLine());
    addContent(body);

    auto* cancel = new QPushButton(kit::kitCancelText(context));
    cancel->setObjectName(u"venue-guest-cancel"_s);
    cancel->setProperty(kit::kKindProperty, u"flat"_s);
    connect(cancel, &QPushButton::clicked, m_form, &kit::FormSave::cancelOrEndWait);
    actionRow()->addWidget(cancel);
    auto* save = new QPushButton(t.save());
    save->setObjectName(u"venue-guest-save"_s);
    save->setProperty(kit::kKindProperty, u"primary"_s);
    // A click handler cannot await the save, so it runs detached; an exception that escapes it is
    // reported under the tag.
    connect(
        save, &QPushButton::clicked, this, [this] { runDetached(saveGuestVisit(), u"venue_guest.save"_s); });
    actionRow()->addWidget(save);
    m_cancel = cancel;
    m_save = save;
    m_form->disableWhileBusy({ m_save, m_cancel });
    // The chips and the select are given their enabled state when they are built, so a change in
    // the form has to rebuild them.
    connect(m_form, &kit::FormSave::changed, this, &VenueAddGuestDialog::refresh);
    refresh();
}

bool VenueAddGuestDialog::isBusy() const
{
    return m_form->busy();
}

const std::optional<QString>& VenueAddGuestDialog::errorText() const
{
    return m_form->error();
}

// The texts are returned as typed, neither trimmed nor filtered, and include those of fields the
// present basis hides. guestVisitParameters does the selection.
GuestVisitForm VenueAddGuestDialog::form() const
{
    return GuestVisitForm { .basis = m_basis,
        .firstName = m_first->text(),
        .lastName = m_last->text(),
        .address = m_address->text(),
        .permitNumber = m_permitNumber->text(),
        .permitIssuer = m_permitIssuer->text(),
        .phone = m_phone->text(),
        .birthDate = m_birthDate,
        .sectionId = m_sectionId };
}

// Ignored during a save, so the choice on screen stays the one that was sent. The code is not
// checked: refresh() treats whatever is not "permit" as a basis with an address.
void VenueAddGuestDialog::setBasis(const QString& basis)
{
    if (isBusy())
        return;
    m_basis = basis;
    refresh();
}

// An empty id means no section and is sent as null.
void VenueAddGuestDialog::setSection(const QString& sectionId)
{
    if (isBusy())
        return;
    m_sectionId = sectionId;
    refresh();
}

// Runs after each change and can be repeated at will: every control it builds is deleted and made
// anew, while the text fields are only shown or hidden and so keep their text.
void VenueAddGuestDialog::refresh()
{
    const VenueLocalizations& t = venueLocalizationsOf(this);
    const AppLocalizations& a = appLocalizationsOf(this);
    // From the field to its row, then from the row to the body. Placing m_first outside a pair()
    // row would make this land on the wrong widget.
    auto* body = m_first->parentWidget()->parentWidget();
    const bool busy = isBusy();

    // Deleting a widget also takes it out of the layout, so the new chips can go back to index 0.
    // On the first run the pointer is null and nothing happens.
    delete m_basisChips;
    QList<kit::LodanChoiceOption<QString>> bases;
    for (const char* code : { "permit", "supervised", "club_member" })
        bases.append({ QString::fromLatin1(code), basisLabel(t, QString::fromLatin1(code)) });
    auto* chips = new kit::LodanChoiceChips<QString>(
        bases, m_basis,
        [this](std::optional<QString> value) {
            // A basis must always be set, so an empty choice is ignored.
            if (value)
                setBasis(*value);
        },
        { .enabled = !busy, .allowClearing = false, .compact = false, .singleRow = false },
        [](const QString& code) { return u"venue-guest-basis-"_s + code; }, body);
    m_basisChips = chips;
    m_column->insertWidget(0, chips);

    const bool permit = m_basis == u"permit";
    m_permitRow->setVisible(permit);
    m_address->setVisible(!permit);

    delete m_sectionControl;
    // Cleared at once because no new control follows when there are no sections; a pointer left
    // behind would be deleted a second time by the next refresh().
    m_sectionControl = nullptr;
    if (!m_sections.isEmpty()) {
        // Eight sections still appear as chips; from the ninth on, a select takes their place.
        if (m_sections.size() <= 8) {
            QList<kit::LodanChoiceOption<QString>> options;
            for (const VenueCatalogItem& s : m_sections)
                options.append({ s.id, s.name });
            // The chips use none for "nothing chosen" and m_sectionId uses an empty string, so the
            // value is translated in both directions.
            m_sectionControl = new kit::LodanChoiceChips<QString>(
                options, m_sectionId.isEmpty() ? std::nullopt : std::optional(m_sectionId),
                [this](std::optional<QString> value) { setSection(value.value_or(QString())); },
                { .enabled = !busy, .allowClearing = true, .compact = false, .singleRow = false },
                [](const QString& id) { return u"venue-guest-section-"_s + id; }, body);
        } else {
            // The first option has an empty id, which lets the staff go back to no section.
            QList<kit::LodanSelectOption<QString>> options { { QString(), a.noSection() } };
            for (const VenueCatalogItem& s : m_sections)
                options.append({ s.id, s.name });
            auto* select = new kit::LodanSelect<QString>(
                m_sectionId, options, [this](const QString& value) { setSection(value); },
                { .label = t.section(),
                    .expand = true,
                    .placeholder = {},
                    .enabled = !busy,
                    .compact = false },
                body);
            select->setObjectName(u"venue-guest-section"_s);
            m_sectionControl = select;
        }
        m_column->insertWidget(m_column->indexOf(m_form->errorLine()), m_sectionControl);
    }

    delete m_openExisting;
    m_openExisting = nullptr;
    if (m_existingVisitId) {
        auto* open = new QPushButton(t.openExistingVisit(), body);
        open->setObjectName(u"venue-guest-open-existing"_s);
        open->setProperty(kit::kKindProperty, u"flat"_s);
        // The button keeps its own copy of the id, because the next save attempt resets
        // m_existingVisitId.
        const QString id = *m_existingVisitId;
        connect(open, &QPushButton::clicked, this, [this, id] {
            m_result = id;
            done(1);
        });
        m_openExisting = open;
        m_column->addWidget(open);
    }
    // New rows are measured once they are shown: the surface is placed again after that.
    placeSurface();
    QTimer::singleShot(0, this, [this] { placeSurface(); });
}

// Checks the names, sends the form and waits. Success closes the dialog with true; a failure
// leaves it open with a message, ready for another attempt.
QCoro::Task<void> VenueAddGuestDialog::saveGuestVisit()
{
    if (m_form->refusesStart())
        co_return;
    if (m_first->text().trimmed().isEmpty() || m_last->text().trimmed().isEmpty()) {
        m_form->showError(venueLocalizationsOf(this).enterTheFirstAndLastName());
        co_return;
    }
    QPointer<VenueAddGuestDialog> self(this);
    // A visit found by an earlier attempt says nothing about this one.
    m_existingVisitId.reset();
    // The fields are read before the wait, so the request has a fixed copy of their contents.
    const QJsonObject parameters = guestVisitParameters(m_orgId, m_venueId, m_clientId, form());
    QCoro::Task<QJsonValue> call = callOrgRpc(this, m_orgId, u"lodan_venue_visit_create"_s, parameters);
    const kit::SaveOutcomeOf<QJsonValue> outcome = co_await m_form->run(std::move(call));
    // The dialog may be destroyed during the wait, so `self` is tested before any member is
    // touched. An outcome that does not count leaves the dialog as it is.
    if (!self || !outcome.counts)
        co_return;
    if (outcome.failure) {
        guestSaveFailed(outcome.failure);
        co_return;
    }
    m_result = true;
    done(1);
}

// Rethrows the stored exception to sort it by type. What does not derive from std::exception gets
// the general connection message.
void VenueAddGuestDialog::guestSaveFailed(const std::exception_ptr& error)
{
    const VenueLocalizations& t = venueLocalizationsOf(this);
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        // Set before showError, so that a refresh which follows the message finds the id. Only
        // already_present leads to an id; another error whose details happen to contain one offers
        // no button.
        m_existingVisitId = hasServerErrorCode(e, u"already_present") ? existingVisitIdOf(e) : std::nullopt;
        m_form->showError(hasServerErrorCode(e, u"forbidden") ? t.youDoNotHavePermissionTo()
                                                              : readVenueErrorText(this, t, e));
    } catch (...) {
        m_form->showError(t.noConnectionTryAgain());
    }
}

void VenueAddGuestDialog::reject()
{
    if (m_form->keepsOpen())
        return;
    m_result = false;
    KitAlertDialog::reject();
}

// Makes the card taller when its content needs more than the base class gives it, but only if the
// result fits the dialog. With a height() of 800 and a box of 400, a need of 500 gives top 150 and
// height 500; a need of 900 leaves the box unchanged.
QRect VenueAddGuestDialog::surfaceGeometry() const
{
    QRect box = KitAlertDialog::surfaceGeometry();
    QLayout* layout = surface()->layout();
    // The first value covers text that wraps at this width. For a layout without height-for-width
    // the other two decide.
    const int need = std::max({ layout->totalHeightForWidth(box.width()), layout->totalMinimumSize().height(),
        layout->totalSizeHint().height() });
    if (need > box.height() && need <= height()) {
        // setTop moves the top edge and leaves the bottom where it is, so the height has to be set
        // after it.
        box.setTop((height() - need) / 2);
        box.setHeight(need);
    }
    return box;
}

QCoro::Task<VenueAddGuestDialog::Result> showAddGuestDialog(
    QWidget* context, QString orgId, QString venueId, QList<VenueCatalogItem> sections)
{
    auto* dialog
        = new VenueAddGuestDialog(context, std::move(orgId), std::move(venueId), std::move(sections));
    // Shared with the handler below, so nothing has to read the dialog after the wait. It starts
    // as false, the value of a cancelled dialog.
    auto result = std::make_shared<VenueAddGuestDialog::Result>(false);
    // The signal's number is ignored: a created visit and an opened one both finish with 1. Only
    // the dialog's own result() tells them apart.
    QObject::connect(
        dialog, &QDialog::finished, dialog, [dialog, result](int) { *result = dialog->result(); });
    co_await kit::runModalDialog(dialog);
    co_return *result;
}
