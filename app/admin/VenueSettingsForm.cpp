/*
 * Shows a venue's settings as a form and sends what the user changes. The load replaces a progress
 * view with the form or with an error box that offers a retry. The widgets write each edit into
 * m_input, and the save button sends that input as a whole, while the program switch is saved
 * alone and at once. Both saves share m_busy, so one runs at a time. Every coroutine here holds a
 * QPointer to the form and checks it after waiting, because the form can be destroyed meanwhile.
 */
#include "admin/VenueSettingsForm.h"

#include "admin/AdminViewParts.h"
#include "admin/VenueSettingsCalls.h"
#include "admin/VenueSettingsParts.h"
#include "core/async/DetachedTask.h"
#include "core/scope/AppScope.h"
#include "kit/dialogs/ConfirmDialogs.h"
#include "kit/theme/LodanColors.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/KitTextArea.h"
#include "kit/venue/KitTextField.h"
#include "kit/venue/LodanActionNote.h"
#include "kit/venue/LodanAlertBox.h"
#include "kit/venue/LodanSectionHeader.h"
#include "kit/venue/LodanStyle.h"
#include "kit/venue/LodanSwitchRow.h"
#include "kit/venue/LodanText.h"
#include "kit/widgets/DiscardWidget.h"
#include "l10n/LocalizationScope.h"
#include "l10n/VenueErrorText.h"

#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

using F = VenueSettingField;

// The switch has no default branch, so compilers that check enum switches can report a field added
// without a label; the empty text at the end only serves values outside the enum.
QString fieldLabel(const VenueLocalizations& texts, F field)
{
    switch (field) {
    case F::closingTime:
        return texts.closingTimeHhMm();
    case F::retentionYears:
        return texts.retentionYears();
    case F::nearbyRadiusM:
        return texts.nearbyRadiusM();
    case F::codeTtlMin:
        return texts.entryCodeValidityMinutes();
    case F::maxAccuracyM:
        return texts.worstAcceptedLocationAccuracyMeters();
    case F::staleDeviceS:
        return texts.deviceCountsAsSilentAfterSeconds();
    case F::stationTrustDays:
        return texts.stationTrustPeriodDays();
    case F::stationShiftHours:
        return texts.shiftLengthHours();
    case F::stationLockMinutes:
        return texts.lockAfterInactivityMinutes();
    case F::stationPinAttempts:
        return texts.wrongPinsBeforeAPersonIs();
    case F::stationPinLockMinutes:
        return texts.howLongAPersonIsHeld();
    case F::stationFailLimit:
        return texts.wrongPinsPerHourBeforeA();
    case F::helperPinCodeMin:
        return texts.helperActivationCodeValidityMin();
    case F::axisUntil:
        return texts.endOfPhoneWorkHhMm();
    case F::stationUntil:
        return texts.endOfWorkForTheComputer();
    case F::regulationsVersion:
        return texts.regulationsVersion();
    case F::regulationsText:
        return texts.regulationsText();
    }
    return {};
}

// Most number hints take their limits from the same row that venueSettingsToSave checks against,
// so text and check agree. The texts for retentionYears and nearbyRadiusM are given no limits:
// changing those rows means changing the texts too.
QString fieldHint(const VenueLocalizations& texts, F field)
{
    const VenueSettingRow& row = venueSettingRow(field);
    // The narrowing loses nothing for the number rows: the largest limit in the table is 3600.
    const int lower = int(row.lower);
    const int upper = int(row.upper);
    switch (field) {
    case F::closingTime:
        return texts.afterThisTimeStaffCodesStop();
    case F::retentionYears:
        return texts.from1To20YearsAfter();
    case F::nearbyRadiusM:
        return texts.from20To1000MetresFerrin();
    case F::codeTtlMin:
        return texts.howLongAStaffMemberOr(lower, upper);
    case F::maxAccuracyM:
        return texts.aFerrinCheckInIsAccepted(lower, upper);
    case F::staleDeviceS:
        return texts.afterThisManySecondsWithoutA(lower, upper);
    case F::stationTrustDays:
        return texts.afterThisManyDaysTheStation(lower, upper);
    case F::stationShiftHours:
        return texts.afterThisManyHoursTheShift(lower, upper);
    case F::stationLockMinutes:
        return texts.afterThisManyIdleMinutesThe(lower, upper);
    case F::stationPinAttempts:
        return texts.afterThisManyWrongAttemptsThe(lower, upper);
    case F::stationPinLockMinutes:
        return texts.forThisLongThePersonCannot(lower, upper);
    case F::stationFailLimit:
        return texts.afterThisManyWrongAttemptsWithin(lower, upper);
    case F::helperPinCodeMin:
        return texts.afterThisManyMinutesAnUnused(lower, upper);
    case F::axisUntil:
        return texts.afterThisTimeServerTimeThe2();
    case F::stationUntil:
        return texts.afterThisTimeServerTimeThe();
    case F::regulationsVersion:
        return {};
    case F::regulationsText:
        return texts.theClientReadsThisTextOn();
    }
    return {};
}

// The members are those of venueRequiredFieldMembers. Whatever matches no branch is labelled as
// the signature, so a new member needs its own branch here.
QString requiredFieldLabel(const QObject* context, const QString& member)
{
    const AppLocalizations& app = appLocalizationsOf(context);
    const VenueLocalizations& texts = venueLocalizationsOf(context);
    if (member == u"address"_s)
        return app.address();
    if (member == u"permit"_s)
        return texts.firearmsPermit();
    if (member == u"phone"_s)
        return texts.phone2();
    if (member == u"birth_date"_s)
        return app.dateOfBirth();
    return app.signature();
}

kit::KitKeyboardKind keyboardOf(VenueSettingKind kind)
{
    switch (kind) {
    case VenueSettingKind::number:
        return kit::KitKeyboardKind::number;
    case VenueSettingKind::time:
    case VenueSettingKind::optionalTime:
        return kit::KitKeyboardKind::dateTime;
    case VenueSettingKind::text:
        break;
    }
    return kit::KitKeyboardKind::text;
}

// The scrolled column: its height follows its width, so the scroll area is not held to the height
// its texts would need at their narrowest.
class FormColumn : public QWidget {
public:
    using QWidget::QWidget;
    // Only the width is kept as a lower bound. With a minimum height of 0 the resizable scroll
    // area takes the height the layout needs at the width it really has.
    QSize minimumSizeHint() const override { return { QWidget::minimumSizeHint().width(), 0 }; }
};

} // namespace

VenueSettingsForm::VenueSettingsForm(QString orgId, QString venueId, Hooks hooks, QWidget* parent)
    : QWidget(parent)
    , m_venue { std::move(orgId), std::move(venueId) }
    , m_hooks(std::move(hooks))
    , m_note(kit::LodanActionNoteController::create())
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    // A QCoro task starts running when it is called, so the progress view has to be in m_body
    // before the load begins; the load's outcome discards it.
    showLoading();
    runDetached(loadVenueSettings(), u"venue_settings.load"_s);
}

VenueSettingsForm::~VenueSettingsForm()
{
    // The form created the controller and ends it here. The note widget is a child of the form and
    // goes later, in the QWidget destructor.
    m_note->dispose();
}

void VenueSettingsForm::showLoading()
{
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(24, 24, 24, 24);
    // This stretch and the one below the progress share the free height equally and so keep it in
    // the middle.
    column->addStretch(1);
    column->addWidget(adminview::progress(u"venue-set-loading"_s, box));
    column->addStretch(1);
    m_body = box;
    m_layout->addWidget(box);
}

// Runs from the constructor and again from the retry of the error box. An exception is kept rather
// than handled in the catch block, so that the check for a destroyed form comes before any member
// is touched.
QCoro::Task<void> VenueSettingsForm::loadVenueSettings()
{
    QPointer<VenueSettingsForm> self(this);
    std::optional<VenueSettingsReply> reply;
    std::exception_ptr failure;
    try {
        reply = co_await fetchVenueSettings(AppScope::of(this), m_venue);
    } catch (...) {
        failure = std::current_exception();
    }
    // A form once shown stays whatever later loads answer.
    if (!self || self->m_loaded)
        co_return;
    // The reply is empty exactly when the fetch threw, so failure is set here.
    if (!reply) {
        m_loadError = failure;
        showLoadError();
        co_return;
    }
    // Has to be filled before buildForm, which takes the starting text of the fields and the state
    // of the switches from it.
    m_input = venueSettingsInputFrom(reply->settings);
    m_enabled = reply->settings.enabled;
    // An unreadable reply still shows the form, filled with defaults. This flag then keeps
    // saveVenueSettings from sending them.
    m_unread = !reply->readable;
    // Opens both saves, and makes a second load still under way return above instead of replacing
    // edits already typed.
    m_loaded = true;
    m_loadError = nullptr;
    buildForm();
}

// Also reached when a retry fails, so the body discarded here is either the progress view or an
// earlier error box.
void VenueSettingsForm::showLoadError()
{
    discardWidget(m_body);
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(24, 24, 24, 24);
    QPointer<VenueSettingsForm> self(this);
    // The retry puts up no new progress view: this box stays until the next answer replaces it.
    column->addWidget(adminview::errorBox(
        m_loadError, u"venue-set-load-error"_s,
        [self] {
            if (self)
                runDetached(self->loadVenueSettings(), u"venue_settings.load"_s);
        },
        box));
    column->addStretch(1);
    m_body = box;
    m_layout->addWidget(box);
}

// Builds the field from its table row and registers it in m_fields, which is how showInput finds
// it after a later read.
QWidget* VenueSettingsForm::textField(F field, QWidget* parent)
{
    const VenueSettingRow& row = venueSettingRow(field);
    kit::KitTextFieldOptions options;
    options.key = row.key;
    options.keyboard = keyboardOf(row.kind);
    // Stores the text as typed, valid or not; trimming and range checks wait for
    // venueSettingsToSave. The save therefore reads m_input alone, not the widgets.
    options.onChanged = [this, field](const QString& text) { m_input.text(field) = text; };
    kit::KitTextField* edit = kit::buildKitTextField(
        fieldLabel(venueLocalizationsOf(parent), field), row.maxLength, options, parent);
    edit->setText(m_input.text(field));
    // The long labels wrap inside the narrow blocks of the grid.
    edit->labelWidget()->setWordWrap(true);
    m_fields.insert(field, edit);
    return edit;
}

// Gives nullptr when the field has no hint text. That is the case for regulationsVersion, which
// buildForm adds outside the grids and without asking for a hint.
QWidget* VenueSettingsForm::hint(F field, QWidget* parent)
{
    const QString text = fieldHint(venueLocalizationsOf(parent), field);
    if (text.isEmpty())
        return nullptr;
    return adminview::mutedText(text, 13, parent);
}

// The key becomes the object name, by which the callbacks and showInput look the row up again. Two
// rows with one key would make findChild return just one of them.
kit::LodanSwitchRow* VenueSettingsForm::switchRow(const QString& key, const QString& title,
    const std::optional<QString>& subtitle, bool value, std::function<void(bool)> onChanged, QWidget* parent)
{
    auto* row = new kit::LodanSwitchRow(title, subtitle, value, std::move(onChanged), parent);
    row->setObjectName(key);
    return row;
}

// Runs once, after the first successful load. It fills the widgets from m_input and sets the slots
// and pointers that setBusy, showSaveError and showInput test for null.
void VenueSettingsForm::buildForm()
{
    const VenueLocalizations& texts = venueLocalizationsOf(this);
    discardWidget(m_body);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(u"venue-set-scroll"_s);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new FormColumn(scroll);
    content->setObjectName(u"venue-set-form"_s);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 14, 24, 40);
    column->setSpacing(12);

    // Bound to m_note, so whatever either save shows through the controller appears here at the
    // top of the form.
    auto* note = new kit::LodanActionNote(m_note, 0, content);
    note->setObjectName(u"lodan-action-note"_s);
    column->addWidget(note);

    QPointer<VenueSettingsForm> self(this);
    // The callback only starts the save. The row gets its new value in saveVenueEnabled once the
    // server has accepted it, so after a refusal or a cancelled confirmation this form has not
    // changed it.
    m_enabledRow = switchRow(
        u"venue-set-enabled"_s, texts.programEnabledAtThisZorar(), texts.whenEnabledGuestsRegisterOnThe(),
        m_enabled,
        [self](bool value) {
            if (self)
                runDetached(self->saveVenueEnabled(value), u"venue_settings.enabled"_s);
        },
        content);
    column->addWidget(m_enabledRow);
    // Stays empty until a reload of the venue list fails. An own layout lets the error box come
    // and go right under the switch.
    m_reloadSlot = new QVBoxLayout;
    m_reloadSlot->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_reloadSlot);

    column->addWidget(new kit::LodanSectionHeader(
        texts.zorarSettings(), {}, texts.changesApplyToNewVisitsStraight(), content));
    // Pairs each field with its hint in the order given. Calling textField here also registers the
    // field in m_fields.
    const auto grid = [&](std::initializer_list<F> fields) {
        QList<std::pair<QWidget*, QWidget*>> pairs;
        for (F field : fields)
            pairs.append(std::pair<QWidget*, QWidget*>(textField(field, content), hint(field, content)));
        return new VenueSettingsFieldGrid(pairs, content);
    };
    column->addWidget(grid({ F::closingTime, F::retentionYears, F::nearbyRadiusM, F::codeTtlMin,
        F::maxAccuracyM, F::staleDeviceS }));
    column->addWidget(textField(F::regulationsVersion, content));
    const VenueSettingRow& regulations = venueSettingRow(F::regulationsText);
    // A text area is not a KitTextField, so it stays out of m_fields and has its own member, its
    // own change handler and its own line in showInput.
    m_regulations = new kit::KitTextArea(fieldLabel(texts, F::regulationsText), regulations.maxLength, 5, 12,
        { .key = {}, .hintText = {}, .counter = true, .onSubmitted = {}, .autofocus = false }, content);
    m_regulations->setObjectName(regulations.key);
    m_regulations->setText(m_input.text(F::regulationsText));
    // Connected after the text is set, so filling the area does not count as an edit. The form as
    // context object ends the connection when the form goes.
    connect(m_regulations->editor(), &QPlainTextEdit::textChanged, this,
        [this] { m_input.text(F::regulationsText) = m_regulations->text(); });
    column->addWidget(m_regulations);
    column->addWidget(hint(F::regulationsText, content));

    column->addWidget(
        adminview::text(texts.requiredInTheEntry(), 14, 700, kit::lodanColorsOf(this).textPrimary, content));
    // Each switch edits one entry of the set in m_input; nothing is sent before the save button is
    // pressed.
    for (const QString& member : venueRequiredFieldMembers()) {
        column->addWidget(switchRow(
            u"venue-set-req-"_s + member, requiredFieldLabel(this, member), std::nullopt,
            m_input.requiredFields.contains(member),
            [this, member](bool on) {
                if (on)
                    m_input.requiredFields.insert(member);
                else
                    m_input.requiredFields.remove(member);
                // Looked up by name because the row does not exist yet when its callback is made.
                if (auto* row = findChild<kit::LodanSwitchRow*>(u"venue-set-req-"_s + member))
                    row->setValue(on);
            },
            content));
    }
    // Makes the callback for a switch that stands for one bool of the input. With acceptFerrin and
    // "venue-set-accept", switching on sets m_input.acceptFerrin to true and then the row of that
    // name to on. The key has to equal the one given to switchRow, or the row is not found and
    // keeps its old value.
    const auto flag = [this](bool VenueSettingsInput::*member, const QString& key) {
        return [this, member, key](bool on) {
            m_input.*member = on;
            if (auto* row = findChild<kit::LodanSwitchRow*>(key))
                row->setValue(on);
        };
    };
    column->addWidget(
        switchRow(u"venue-set-accept"_s, texts.acceptEntriesFromFerrin(), texts.peopleNearTheZorarCanCheck(),
            m_input.acceptFerrin, flag(&VenueSettingsInput::acceptFerrin, u"venue-set-accept"_s), content));

    column->addWidget(new kit::LodanSectionHeader(
        texts.cashDeskStations(), {}, texts.appliesToComputersRegisteredAsCash(), content));
    column->addWidget(grid({ F::stationTrustDays, F::stationShiftHours, F::stationLockMinutes,
        F::stationPinAttempts, F::stationPinLockMinutes, F::stationFailLimit, F::axisUntil, F::stationUntil,
        F::helperPinCodeMin }));
    column->addWidget(switchRow(u"venue-set-station-biometric"_s, texts.returnAfterLockWithFingerprint(),
        texts.afterALockThePersonOn(), m_input.biometricResume,
        flag(&VenueSettingsInput::biometricResume, u"venue-set-station-biometric"_s), content));
    column->addWidget(switchRow(u"venue-set-helper-code-enabled"_s, texts.dailyHelperCode(),
        texts.offHelpersEnterOnlyWithA(), m_input.helperCodeEnabled,
        flag(&VenueSettingsInput::helperCodeEnabled, u"venue-set-helper-code-enabled"_s), content));

    // Placed directly above the save button, so the outcome of a failed save appears where the
    // user pressed.
    m_errorSlot = new QVBoxLayout;
    m_errorSlot->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_errorSlot);
    m_save = adminview::button(
        texts.save(), u"venue-set-save"_s, u"primary"_s,
        [self] {
            if (self)
                runDetached(self->saveVenueSettings(), u"venue_settings.save"_s);
        },
        content);
    column->addWidget(m_save, 0, Qt::AlignLeading);

    // The hook is optional, and calling an empty std::function would throw. The section gets the
    // content as parent, so the theme given below is set on a tree that includes it.
    if (m_hooks.bottomSection) {
        column->addSpacing(8);
        column->addWidget(m_hooks.bottomSection(content));
    }
    column->addStretch(1);
    // Set once the column is filled: QScrollArea needs the layout in place before setWidget, and
    // it takes ownership of the content.
    scroll->setWidget(content);
    m_body = scroll;
    m_layout->addWidget(scroll);
    // Built after the tab was shown: the theme is given again so every part takes its colours.
    kit::setWidgetTheme(content, kit::themeOf(this));
    // setBusy passes over widgets that are still null, so the current state is applied again to
    // the new ones.
    setBusy(m_busy);
}

// Both saves return early while m_busy is set. Only the save button and the program switch are
// disabled; the fields stay editable, and what is typed during a save remains in m_input for the
// next one.
void VenueSettingsForm::setBusy(bool busy)
{
    m_busy = busy;
    if (m_save)
        m_save->setEnabled(!busy);
    if (m_enabledRow) {
        // Dimmed as a switch row without an action is.
        m_enabledRow->setEnabled(!busy);
        if (busy) {
            auto* dim = new QGraphicsOpacityEffect(m_enabledRow);
            dim->setOpacity(kit::kLodanDisabledOpacity);
            // The row takes ownership of the effect and deletes the one it had, so repeated calls
            // do not pile up effects; nullptr below removes it.
            m_enabledRow->setGraphicsEffect(dim);
        } else {
            m_enabledRow->setGraphicsEffect(nullptr);
        }
    }
}

void VenueSettingsForm::showSaveError(const std::optional<QString>& text, const QString& key)
{
    if (m_errorSlot)
        adminview::showErrorIn(m_errorSlot, text, key);
}

// Refuses in a fixed order: while busy or not loaded, while the settings are unread, and when a
// value fails its check. Only after that is the form marked busy and the call made.
QCoro::Task<void> VenueSettingsForm::saveVenueSettings()
{
    if (m_busy || !m_loaded)
        co_return;
    // The fields hold defaults in place of settings the program could not read: saved, they would
    // replace the venue's regulations and every other value. Nothing is sent; they are read again.
    if (m_unread) {
        // The text stays after a successful read, so the user sees that this press saved nothing.
        // Saving takes another press, which then sends the values read.
        showSaveError(venueLocalizationsOf(this).theSavedSettingsCouldNotBeRead(), u"venue-set-unread"_s);
        co_await reloadUnreadSettings();
        co_return;
    }
    // An empty result does not tell which field failed, hence one general text for all of them.
    const std::optional<QJsonObject> settings = venueSettingsToSave(m_input);
    if (!settings) {
        showSaveError(venueLocalizationsOf(this).checkTheValuesTheRangesAre(), u"venue-set-error"_s);
        co_return;
    }
    // The check has passed, so an error left by an earlier attempt must not stand beside this one.
    showSaveError(std::nullopt);
    QPointer<VenueSettingsForm> self(this);
    setBusy(true);
    kit::clearActionNote(m_note);
    std::exception_ptr failure;
    try {
        co_await sendVenueSettings(AppScope::of(this), m_venue, *settings);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // The refusal stands by the save button the user just pressed, far below the note.
    if (failure)
        showSaveError(readVenueErrorText(this, failure), u"venue-set-save-error"_s);
    else
        kit::showActionNote(m_note, kit::LodanMessageLevel::info, venueLocalizationsOf(this).settingsSaved());
    // The fields are not rewritten after a save: a version typed as " 2.1 " goes out as "2.1",
    // while m_input keeps the blanks.
    setBusy(false);
}

// Needed beside loadVenueSettings, which discards its answer once m_loaded is set. This one puts
// the answer into the widgets already there instead of building the form again.
QCoro::Task<void> VenueSettingsForm::reloadUnreadSettings()
{
    QPointer<VenueSettingsForm> self(this);
    setBusy(true);
    std::optional<VenueSettingsReply> reply;
    std::exception_ptr failure;
    try {
        reply = co_await fetchVenueSettings(AppScope::of(this), m_venue);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // Nothing below suspends, so no save can start between this line and the refilled fields.
    setBusy(false);
    if (!reply) {
        showSaveError(readVenueErrorText(this, failure), u"venue-set-save-error"_s);
        co_return;
    }
    // Still unreadable: m_unread stays set, the caller's error text stays in place, and the next
    // press of the save button reads again.
    if (!reply->readable)
        co_return;
    // Replaces anything typed over the defaults, also while this read was running. It comes before
    // showInput, which copies m_input into the widgets.
    m_input = venueSettingsInputFrom(reply->settings);
    m_enabled = reply->settings.enabled;
    m_unread = false;
    showInput();
}

// The input into the fields and switches that show it.
void VenueSettingsForm::showInput()
{
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it)
        it.value()->setText(m_input.text(it.key()));
    if (m_regulations)
        m_regulations->setText(m_input.text(F::regulationsText));
    if (m_enabledRow)
        m_enabledRow->setValue(m_enabled);
    // buildForm keeps no pointers to these rows, so they are found by object name. A switch added
    // there needs a line below, or it would go on showing the default after a second read.
    const auto show = [this](const QString& key, bool on) {
        if (auto* row = findChild<kit::LodanSwitchRow*>(key))
            row->setValue(on);
    };
    for (const QString& member : venueRequiredFieldMembers())
        show(u"venue-set-req-"_s + member, m_input.requiredFields.contains(member));
    show(u"venue-set-accept"_s, m_input.acceptFerrin);
    show(u"venue-set-station-biometric"_s, m_input.biometricResume);
    show(u"venue-set-helper-code-enabled"_s, m_input.helperCodeEnabled);
}

// Sends the program switch alone. It therefore works while m_unread is set and leaves edits in the
// other fields unsaved. Switching off asks for confirmation first; switching on does not.
QCoro::Task<void> VenueSettingsForm::saveVenueEnabled(bool value)
{
    if (m_busy || !m_loaded)
        co_return;
    QPointer<VenueSettingsForm> self(this);
    const VenueLocalizations& texts = venueLocalizationsOf(this);
    if (!value) {
        const bool confirmed
            = co_await kit::showLodanConfirm(this, appLocalizationsOf(this).cancel(), texts.turnOff(),
                texts.guestRegistrationAndStaffDevicesWill(), texts.turnTheProgramOffAtThis(), true);
        // The form is not busy while the dialog is open, so another save may have started by now
        // and m_busy is tested again. The test of self has to come first, since m_busy belongs to
        // the form.
        if (!self || !confirmed || m_busy)
            co_return;
    }
    setBusy(true);
    kit::clearActionNote(m_note);
    QJsonObject settings;
    settings.insert(u"enabled"_s, value);
    std::exception_ptr failure;
    try {
        co_await sendVenueSettings(AppScope::of(this), m_venue, settings);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        // Shown in the note near the switch, not by the save button. m_enabled is left alone, so
        // it still holds the last value loaded or saved.
        kit::showActionNote(m_note, kit::LodanMessageLevel::error, readVenueErrorText(this, failure));
        setBusy(false);
        co_return;
    }
    // Saved: the switch and the note say so whatever the shell's reload answers.
    m_enabled = value;
    m_enabledRow->setValue(value);
    kit::showActionNote(m_note, kit::LodanMessageLevel::info,
        value ? venueLocalizationsOf(this).programEnabled() : venueLocalizationsOf(this).programTurnedOff());
    // The form stays busy until the list has been reloaded. reloadShell catches a failure of the
    // hook, so the busy state is still ended: after a failed reload the switch shows the new
    // value, the note confirms it and the error box stands below.
    co_await reloadShell();
    if (self)
        setBusy(false);
}

// Runs after a saved program switch and again from the retry of its own error box. Without a hook
// there is nothing to reload.
QCoro::Task<void> VenueSettingsForm::reloadShell()
{
    if (!m_hooks.reloadVenueList)
        co_return;
    QPointer<VenueSettingsForm> self(this);
    showReloadError(nullptr);
    // A copy in the coroutine's own frame: if the form is destroyed during the reload, m_hooks
    // goes with it, while the running function and its captures must live on.
    const std::function<QCoro::Task<void>()> reload = m_hooks.reloadVenueList;
    std::exception_ptr failure;
    try {
        co_await reload();
    } catch (...) {
        failure = std::current_exception();
    }
    // Also called without a failure, which leaves the slot empty.
    if (self)
        showReloadError(failure);
}

// Clears the slot first, so it holds at most one error box; a null pointer only clears.
void VenueSettingsForm::showReloadError(const std::exception_ptr& failure)
{
    adminview::clearLayout(m_reloadSlot);
    if (!failure)
        return;
    QPointer<VenueSettingsForm> self(this);
    m_reloadSlot->addWidget(adminview::errorBox(
        failure, u"venue-set-reload-error"_s,
        [self] {
            if (self)
                runDetached(self->reloadShell(), u"venue_settings.reload_list"_s);
        },
        this));
}
