/*
 * Lets the user enter a helper's names, authorised days and active state, and saves them. Names
 * live in the text fields until the save reads them, while dates and the active state live in
 * members that the callbacks update. Each date change goes through rebuildDates, which replaces
 * the date widgets from those members and refits the dialog. Save button and Enter both detach
 * saveVenueHelper, which checks the input, lets m_form run the call and closes the dialog on
 * success. While m_form is busy, the date and active callbacks ignore changes.
 */
#include "admin/VenueHelperDialog.h"

#include "admin/AdminViewParts.h"
#include "admin/StaffCalls.h"
#include "core/async/DetachedTask.h"
#include "core/scope/AppScope.h"
#include "kit/dialogs/KitStandardTexts.h"
#include "kit/forms/FormSave.h"
#include "kit/venue/KitTextField.h"
#include "kit/venue/LodanDateField.h"
#include "kit/venue/LodanFlowLayout.h"
#include "kit/venue/LodanSwitchRow.h"
#include "l10n/LocalizationScope.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int kContentWidth = 420;
constexpr int kFirstNameMax = 60;
constexpr int kLastNameMax = 80;
constexpr int kDateFieldWidth = 200;

// The holder keeps its place in the column while the layout inside it is emptied and filled again,
// so the dates can be rebuilt without touching the rows around them.
QVBoxLayout* slotIn(QVBoxLayout* column, QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* slot = new QVBoxLayout(holder);
    slot->setContentsMargins(0, 0, 0, 0);
    slot->setSpacing(8);
    column->addWidget(holder);
    return slot;
}

} // namespace

// The base class reads `helper` for the title before it is moved into m_helper; the later
// initialisers read m_helper, so the declaration order has to stay. A new helper, or one stored
// without a start, begins at `now`. An empty m_validTo means there is no end date.
VenueHelperDialog::VenueHelperDialog(
    QWidget* context, QString orgId, std::optional<VenueHelper> helper, QDateTime now)
    : KitFittedAlertDialog(context,
        helper ? venueLocalizationsOf(context).editPerson() : appLocalizationsOf(context).addAPerson(),
        QString(), kContentWidth)
    , m_orgId(std::move(orgId))
    , m_helper(std::move(helper))
    , m_validFrom(m_helper && m_helper->validFrom ? *m_helper->validFrom : now)
    , m_validTo(m_helper ? m_helper->validTo : std::nullopt)
    , m_active(m_helper ? m_helper->active : true)
    , m_form(new kit::FormSave(this, u"venue-helper-error"_s, kit::SaveWaitEnds::byUser))
{
    setObjectName(u"venue-helper-dialog"_s);
    // The base dialog's own message stays unused, as the form takes its place.
    messageLabel()->hide();
    const VenueLocalizations& texts = venueLocalizationsOf(context);
    const AppLocalizations& appTexts = appLocalizationsOf(context);
    auto* content = new QWidget;
    content->setMinimumWidth(kContentWidth);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    kit::KitTextFieldOptions first;
    first.key = u"venue-helper-first"_s;
    first.capitalization = kit::KitTextCapitalization::words;
    first.autofocus = true;
    m_first = kit::buildKitTextField(appTexts.firstName(), kFirstNameMax, first, content);
    m_first->setText(m_helper ? m_helper->firstName : QString());
    column->addWidget(m_first);
    kit::KitTextFieldOptions last;
    last.key = u"venue-helper-last"_s;
    last.capitalization = kit::KitTextCapitalization::characters;
    last.inputFormatters = { kit::lastNameInputFormatter() };
    // Enter saves from the last name field only; the first name field has no submit handler.
    last.onSubmitted
        = [this](const QString&) { runDetached(saveVenueHelper(), u"venue_staff.helper_save"_s); };
    m_last = kit::buildKitTextField(appTexts.lastName(), kLastNameMax, last, content);
    m_last->setText(m_helper ? m_helper->lastName : QString());
    column->addWidget(m_last);
    m_datesSlot = slotIn(column, content);

    // The handler stores the value and sets the row itself. During a save it returns before both,
    // so the member keeps matching what was sent.
    m_activeRow = new kit::LodanSwitchRow(
        texts.active(), std::nullopt, m_active,
        [this](bool value) {
            if (isBusy())
                return;
            m_active = value;
            m_activeRow->setValue(value);
        },
        content);
    m_activeRow->setObjectName(u"venue-helper-active"_s);
    column->addWidget(m_activeRow);
    column->addWidget(m_form->errorLine());
    addContent(content);

    m_cancel = adminview::button(kit::kitCancelText(context), u"venue-helper-cancel"_s, u"flat"_s,
        [this] { m_form->cancelOrEndWait(); });
    actionRow()->addWidget(m_cancel);
    m_save = adminview::button(texts.save(), u"venue-helper-save"_s, u"primary"_s,
        [this] { runDetached(saveVenueHelper(), u"venue_staff.helper_save"_s); });
    m_save->setDefault(true);
    actionRow()->addWidget(m_save);
    // Cancel is left out of this list on purpose of its handler: it can also end the wait for a
    // running save, so it has to stay usable then.
    m_form->disableWhileBusy({ m_save });
    // The error line is part of the content, so a change in the form can alter the height the
    // dialog needs.
    connect(m_form, &kit::FormSave::changed, this, &VenueHelperDialog::refit);
    // Needs m_datesSlot and m_form, and ends in a refit, so it runs after the content and the
    // buttons are in place.
    rebuildDates();
}

bool VenueHelperDialog::isBusy() const
{
    return m_form->busy();
}

// Builds the whole block anew because its parts depend on each other: the start date bounds the
// end field, and the button that removes the end exists only while there is one.
void VenueHelperDialog::rebuildDates()
{
    const VenueLocalizations& texts = venueLocalizationsOf(this);
    adminview::clearLayout(m_datesSlot);
    // This is the widget slotIn created around the layout.
    QWidget* holder = m_datesSlot->parentWidget();
    auto* dates = new QWidget(holder);
    auto* flow = new kit::LodanFlowLayout(12, 8, dates);
    auto* from = new kit::LodanDateField({ .label = texts.authorisedFrom(),
                                             .value = m_validFrom,
                                             .onChanged =
                                                 [this](const QDateTime& day) {
                                                     if (isBusy())
                                                         return;
                                                     m_validFrom = day;
                                                     rebuildDates();
                                                 },
                                             .firstDate = std::nullopt,
                                             .lastDate = std::nullopt,
                                             .accessibleLabel = std::nullopt,
                                             .compact = false,
                                             .height = std::nullopt },
        dates);
    from->setObjectName(u"venue-helper-from"_s);
    from->setMinimumWidth(kDateFieldWidth);
    flow->addWidget(from);
    // The start is the earliest day offered here, but moving the start later leaves a chosen end
    // alone. With an end on 10 March and the start moved to 20 March, m_validTo still holds 10
    // March, and the check at save reports it.
    auto* to = new kit::LodanDateField({ .label = texts.authorisedTo(),
                                           .value = m_validTo,
                                           .onChanged =
                                               [this](const QDateTime& day) {
                                                   if (isBusy())
                                                       return;
                                                   m_validTo = day;
                                                   rebuildDates();
                                               },
                                           .firstDate = m_validFrom,
                                           .lastDate = std::nullopt,
                                           .accessibleLabel = std::nullopt,
                                           .compact = false,
                                           .height = std::nullopt },
        dates);
    to->setObjectName(u"venue-helper-to"_s);
    to->setMinimumWidth(kDateFieldWidth);
    flow->addWidget(to);
    m_datesSlot->addWidget(dates);
    // A child created under a parent that is already visible starts hidden, and layouts leave
    // hidden widgets out of their size. Showing it now lets the refit below measure the new block.
    dates->show();
    if (m_validTo) {
        QPushButton* noEnd = adminview::button(
            texts.noEndDate(), u"venue-helper-no-end"_s, u"flat"_s,
            [this] {
                if (isBusy())
                    return;
                // Clearing the value and rebuilding empties the end field and takes this button
                // away with it.
                m_validTo.reset();
                rebuildDates();
            },
            holder);
        m_datesSlot->addWidget(noEnd, 0, Qt::AlignLeading);
        noEnd->show();
    }
    refit();
}

// Activating the layout computes the new sizes at once instead of on a later event, so the surface
// is placed by its current size and not the previous one.
void VenueHelperDialog::refit()
{
    surface()->layout()->activate();
    placeSurface();
}

QCoro::Task<void> VenueHelperDialog::saveVenueHelper()
{
    // Enter in the last name field still arrives here while the save button is disabled, so the
    // button's state alone would not stop a second save.
    if (m_form->refusesStart())
        co_return;
    // A copy of the form taken before the wait; the check and the call both work on these same
    // values. A missing id marks a helper that is being added.
    const VenueHelperInput input { .id = m_helper ? std::optional<QString>(m_helper->id) : std::nullopt,
        .firstName = m_first->text(),
        .lastName = m_last->text(),
        .validFrom = m_validFrom,
        .validTo = m_validTo,
        .active = m_active };
    // A problem is shown in the form's error line and nothing is sent; the dialog stays open with
    // the entries as they are.
    if (const std::optional<HelperInputProblem> problem = helperInputProblem(input)) {
        m_form->showError(*problem == HelperInputProblem::names
                ? appLocalizationsOf(this).enterTheFirstAndLastName()
                : venueLocalizationsOf(this).theEndDateIsBeforeThe());
        co_return;
    }
    // The dialog may be gone when the call returns, so this pointer is tested before any member is
    // used.
    QPointer<VenueHelperDialog> self(this);
    QCoro::Task<void> call = saveHelperCall(AppScope::of(this), m_orgId, input);
    // The flag is true for a new helper and false for a change to an existing one.
    const kit::SaveOutcome outcome = co_await m_form->run(std::move(call), !m_helper);
    // An outcome that does not count neither shows an error nor closes the dialog from here.
    if (!self || !outcome.counts)
        co_return;
    // A failure keeps the dialog open for another try; only success closes it with the confirmed
    // code that runVenueHelperDialog passes on as its mark of a save.
    if (outcome.failure)
        m_form->showFailure(outcome.failure);
    else
        done(kit::kDialogConfirmed);
}

QCoro::Task<bool> runVenueHelperDialog(QWidget* context, QString orgId, std::optional<VenueHelper> helper)
{
    // No time is passed, so a helper without a start date begins at the current moment.
    auto* dialog = new VenueHelperDialog(context, std::move(orgId), std::move(helper));
    return kit::runSaveDialog(dialog, dialog->formSave(), kit::kDialogConfirmed);
}
