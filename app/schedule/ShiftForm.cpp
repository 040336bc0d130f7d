/*
 * Lets the user add, change or delete one shift in a dialog. The free functions hold the rules
 * without any widget: they fill the form state from the request, decide which roles a person may
 * take and turn the state into a draft or a refusal. The dialog keeps that state as its single
 * source and draws the form anew from it whenever the staff list or the saving state reports a
 * change. Saving and deleting run as coroutines through the shared saving helper, and both end in
 * the same step, which closes the dialog only on success.
 */
#include "schedule/ShiftForm.h"

#include "core/scope/AppScope.h"
#include "kit/dialogs/ConfirmDialogs.h"
#include "kit/format/DateTimeFormat.h"
#include "kit/forms/FormSave.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/KitTextField.h"
#include "kit/venue/LodanChoiceChips.h"
#include "kit/venue/LodanDateField.h"
#include "kit/venue/LodanFlowLayout.h"
#include "kit/venue/LodanGlyph.h"
#include "kit/venue/LodanSelect.h"
#include "l10n/LocalizationScope.h"
#include "schedule/ScheduleDialogParts.h"
#include "schedule/ScheduleLabels.h"
#include "schedule/ScheduleProviders.h"
#include "schedule/ScheduleTime.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kLead = QStringLiteral("lead");
const QString kInstructor = QStringLiteral("instructor");

// Trimming drops the joining space when one of the names is empty, so "" and "Berg" give "Berg".
QString fullName(const QString& first, const QString& last)
{
    return (first + u' ' + last).trimmed();
}

} // namespace

ShiftFormState initialShiftFormState(const ShiftDialogRequest& request)
{
    ShiftFormState state;
    // Without a row the key stays unset, and shiftDraft() refuses the form until a person is
    // picked.
    if (request.row)
        state.personKey = schedulePersonKey(*request.row);
    state.day = request.day;
    // An existing shift keeps its own times. A new one starts with the opening hours, and a side
    // the request leaves open falls back to that end of the visible range.
    state.start = request.shift ? request.shift->starts
                                : request.opens.value_or(minutesToTimeText(request.visible.start));
    state.end = request.shift ? request.shift->ends
                              : request.closes.value_or(minutesToTimeText(request.visible.end));
    if (request.shift) {
        for (const QString& role : request.shift->roles)
            state.roles.insert(role);
        state.note = request.shift->note.value_or(QString());
    }
    return state;
}

// A chosen role is tested first, so its chip stays on offer even if the person may no longer hold
// it: a shift stored with "lead" can still have that role taken off. With no person, "lodan" and
// the chosen roles remain.
bool shiftRoleAvailable(const QString& role, const SchedulePerson* person, const QSet<QString>& chosen)
{
    if (chosen.contains(role) || role == u"lodan")
        return true;
    if (role == kLead)
        return person && person->canLead;
    if (role == kInstructor)
        return person && person->isInstructor;
    return false;
}

// The pointer leads into the given list, so it holds only while that list lives and stays
// unchanged.
const SchedulePerson* shiftPersonFor(const std::optional<QString>& key, const QList<SchedulePerson>& staff)
{
    if (!key)
        return nullptr;
    for (const SchedulePerson& person : staff) {
        if (schedulePersonKey(person) == *key)
            return &person;
    }
    return nullptr;
}

// A key that is not in the list counts as a person without rights and loses both roles. With
// "lead" and "lodan" chosen, a switch to someone who cannot lead leaves "lodan" alone.
void chooseShiftPerson(ShiftFormState& state, const QString& key, const QList<SchedulePerson>& staff)
{
    state.personKey = key;
    const SchedulePerson* person = shiftPersonFor(key, staff);
    if (!person || !person->canLead)
        state.roles.remove(kLead);
    if (!person || !person->isInstructor)
        state.roles.remove(kInstructor);
}

// The checks run in a fixed order and stop at the first failure, so the user sees one message at a
// time. The person is looked up again by key because the staff list may have been reloaded since
// the choice.
std::variant<ShiftDraft, QString> shiftDraft(const AppLocalizations& app, const VenueLocalizations& texts,
    const ShiftFormState& state, const std::optional<ScheduleShift>& shift,
    const QList<SchedulePerson>& staff)
{
    const SchedulePerson* person = shiftPersonFor(state.personKey, staff);
    if (!person)
        return app.chooseAPerson();
    if (state.roles.isEmpty())
        return texts.chooseAtLeastOneRole();
    // Equal times are refused as well: 600 to 600 is no shift.
    if (parseTimeMinutes(state.start) >= parseTimeMinutes(state.end))
        return texts.theEndMustBeAfterThe();
    // The set has no order of its own, so the roles are collected in the order of kShiftRoles; a
    // role outside that list is not sent.
    QStringList roles;
    for (const QString& role : kShiftRoles) {
        if (state.roles.contains(role))
            roles.append(role);
    }
    // An empty id marks a new shift. The person's two ids are copied as they are, without choosing
    // between them here.
    return ShiftDraft {
        .id = shift ? std::optional<QString>(shift->id) : std::nullopt,
        .day = formatIsoDate(state.day),
        .personId = person->personId,
        .helperId = person->helperId,
        .starts = state.start,
        .ends = state.end,
        .roles = roles,
        .note = state.note.trimmed(),
    };
}

namespace {

// The shift form's own state; it lives as long as the dialog.
class ShiftDialog : public ScheduleTextDialog {
public:
    // The state is filled from m_request, not from the parameter, which has been moved from by
    // then. This relies on m_request being declared before m_state, as members are initialised in
    // the order of their declaration.
    ShiftDialog(QWidget* context, QString org, QString venue, ShiftDialogRequest request,
        std::function<ScheduleRpc()> rpc)
        : ScheduleTextDialog(context, QStringLiteral("sch-shift-error"))
        , m_org(std::move(org))
        , m_venue(std::move(venue))
        , m_request(std::move(request))
        , m_rpc(std::move(rpc))
        , m_state(initialShiftFormState(m_request))
    {
        setObjectName(QStringLiteral("ShiftForm"));
        const VenueLocalizations& texts = venueLocalizationsOf(context);
        const QString title = m_request.shift ? texts.shift() : texts.addShift();
        setWindowTitle(title);
        auto* column = new QVBoxLayout(this);
        column->setSpacing(12);
        column->addWidget(scheduleBoldTitle(title, this));
        m_body = new QWidget(this);
        m_body->setFixedWidth(420);
        new QVBoxLayout(m_body);
        m_body->layout()->setContentsMargins(0, 0, 0, 0);
        column->addWidget(m_body);
        column->addWidget(m_saving->errorLine());
        auto* buttons = new QHBoxLayout;
        // Only an existing shift has something to delete; for a new one m_delete stays null.
        if (m_request.shift) {
            m_delete = new QPushButton(texts.deleteShiftLabel(), this);
            m_delete->setObjectName(QStringLiteral("sch-shift-delete"));
            styleAsDanger(m_delete);
            connect(m_delete, &QPushButton::clicked, this, [this] { remove(); });
            buttons->addWidget(m_delete);
        }
        buttons->addStretch(1);
        m_cancel = new QPushButton(appLocalizationsOf(context).cancel(), this);
        m_cancel->setObjectName(QStringLiteral("sch-shift-cancel"));
        connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
        buttons->addWidget(m_cancel);
        m_save = new QPushButton(texts.saveShiftLabel(), this);
        m_save->setObjectName(QStringLiteral("sch-shift-save"));
        styleAsSuccess(m_save);
        connect(m_save, &QPushButton::clicked, this, [this] { save(); });
        buttons->addWidget(m_save);
        column->addLayout(buttons);
        m_saving->disableWhileBusy({ m_cancel, m_delete });

        // The entry is held as a member so that its state can be read at any later rebuild. Its
        // signal covers the case where the people arrive after the dialog has opened.
        m_staff = AppScope::of(context).read(schedulePeopleProvider)->watch({ m_org, m_venue });
        connect(m_staff.get(), &KeyedLoadEntryBase::changed, this, [this] { rebuild(); });
        connect(m_saving, &kit::FormSave::changed, this, [this] { rebuild(); });
        // Comes last because rebuild() uses the body, the save button and the staff entry. It
        // shows whatever is loaded already, without waiting for a signal.
        rebuild();
    }

private:
    // The step of the time lists in minutes; a request with a slot of zero or less gets 30.
    int slot() const { return m_request.slotMin > 0 ? int(m_request.slotMin) : 30; }

    // Empty until the people are loaded. The list is returned by value, so a pointer from
    // shiftPersonFor() into the result must not outlive the statement that calls this.
    QList<SchedulePerson> staff() const
    {
        const auto& value = m_staff->state().value;
        return value ? value->people : QList<SchedulePerson> {};
    }

    // The way for a choice to alter the state. The edit has to run before showError(), because the
    // rebuild that follows from the changed signal reads m_state.
    void change(const std::function<void(ShiftFormState&)>& edit)
    {
        edit(m_state);
        // Each choice takes the refusal away, and the form is built anew for it.
        m_saving->showError(std::nullopt);
    }

    // Replaces the whole form with one drawn from m_state. An input that has not been written to
    // the state by then is lost, so a new field needs a callback that stores its value.
    void rebuild()
    {
        const VenueLocalizations& texts = venueLocalizationsOf(this);
        const KeyedLoadState<SchedulePeople>& loaded = m_staff->state();
        // The button sits outside the renewed form, so it is updated here even when no form can be
        // shown. It needs the people loaded, as the draft is checked against them.
        m_save->setEnabled(!m_saving->busy() && loaded.value.has_value());
        // The focus is read while the old note field still exists. The pointer is then cleared, so
        // that the early return below leaves no pointer to a field of the old form.
        const bool noteHadFocus = m_note && m_note->lineEdit()->hasFocus();
        m_note = nullptr;
        QVBoxLayout* column = renewForm(
            m_body, loaded.value.has_value(), loaded.error, QStringLiteral("sch-shift-load-error"), 8);
        // Without a column there is no form to fill. The lines after this read the loaded value
        // without a further check.
        if (!column)
            return;
        // This local list must live to the end of the method, since the chosen person below points
        // into it.
        const QList<SchedulePerson> people = loaded.value->people;

        column->addWidget(scheduleFieldLabel(texts.day(), m_form));
        column->addWidget(dayField(texts));

        column->addWidget(scheduleFieldLabel(texts.person(), m_form));
        QList<kit::LodanSelectOption<QString>> options;
        for (const SchedulePerson& p : people)
            options.append({ schedulePersonKey(p), fullName(p.firstName, p.lastName) });
        // The person can be picked only for a new shift; an existing one shows its person
        // disabled. The callback asks staff() again when it fires instead of keeping the list of
        // this rebuild.
        auto* person = new kit::LodanSelect<QString>(
            m_state.personKey, options,
            [this](const QString& key) {
                change([this, key](ShiftFormState& s) { chooseShiftPerson(s, key, staff()); });
            },
            { .label = texts.person(),
                .expand = true,
                .placeholder = std::nullopt,
                .enabled = !m_request.shift,
                .compact = false },
            m_form);
        person->setObjectName(QStringLiteral("sch-shift-person"));
        column->addWidget(person);

        const int s = slot();
        // The start list ends one step before the range does and the end list begins one step
        // after it, which leaves room for one slot. With a range of 480 to 1320 and a step of 30,
        // starts run from 480 to 1290 and ends from 510 to 1320. The current time is passed along
        // too, as a stored one need not lie on a step.
        const MinuteRange span = m_request.visible;
        column->addLayout(scheduleTimeSelects(
            { texts.from2(), QStringLiteral("sch-shift-from"), m_state.start,
                timeOptions(span.start, span.end - s, s, { m_state.start }),
                [this](const QString& t) { change([&](ShiftFormState& st) { st.start = t; }); } },
            { texts.to2(), QStringLiteral("sch-shift-to"), m_state.end,
                timeOptions(span.start + s, span.end, s, { m_state.end }),
                [this](const QString& t) { change([&](ShiftFormState& st) { st.end = t; }); } },
            m_form));

        column->addWidget(scheduleFieldLabel(texts.roles(), m_form));
        auto* roles = new QWidget(m_form);
        auto* flow = new kit::LodanFlowLayout(8, 6, roles);
        const SchedulePerson* chosen = shiftPersonFor(m_state.personKey, people);
        for (const QString& role : kShiftRoles) {
            if (!shiftRoleAvailable(role, chosen, m_state.roles))
                continue;
            auto* chip = new kit::LodanChip(
                shiftRoleLabel(texts, role), m_state.roles.contains(role), false,
                [this, role] {
                    // A toggle: remove() answers false when the role was not in the set, and only
                    // then is it inserted.
                    change([role](ShiftFormState& st) {
                        if (!st.roles.remove(role))
                            st.roles.insert(role);
                    });
                },
                roles);
            chip->setObjectName(QStringLiteral("sch-shift-role-") + role);
            flow->addWidget(chip);
        }
        column->addWidget(roles);

        kit::KitTextFieldOptions textOptions;
        textOptions.key = QStringLiteral("sch-shift-note");
        // The text goes straight into the state and not through change(), which would replace the
        // field at each keystroke. A refusal on show therefore stays while the note is typed.
        textOptions.onChanged = [this](const QString& text) { m_state.note = text; };
        m_note = kit::buildKitTextField(texts.note(), 200, std::move(textOptions), m_form);
        m_note->setText(m_state.note);
        column->addWidget(m_note);
        // The field is a new widget after a rebuild, so the focus is handed on and typing can
        // continue.
        if (noteHadFocus)
            m_note->lineEdit()->setFocus();
        takeDialogColours(m_form, this);
    }

    // The day can be changed only for a new shift and from rank 3 up; otherwise it stands in a
    // locked frame. The choice runs from the request's first day to 366 days later. Midnight
    // merely completes the QDateTime the field takes, and only the date is read back.
    QWidget* dayField(const VenueLocalizations& texts)
    {
        if (!m_request.shift && m_request.rank >= 3) {
            auto* field = new kit::LodanDateField(
                { .label = texts.day(),
                    .value = QDateTime(m_state.day, QTime(0, 0)),
                    .onChanged
                    = [this](const QDateTime& d) { change([d](ShiftFormState& s) { s.day = d.date(); }); },
                    .firstDate = QDateTime(m_request.firstDay, QTime(0, 0)),
                    .lastDate = QDateTime(m_request.firstDay.addDays(366), QTime(0, 0)),
                    .accessibleLabel = texts.day(),
                    .compact = false,
                    .height = std::nullopt },
                m_form);
            field->setObjectName(QStringLiteral("sch-shift-day"));
            return field;
        }
        const kit::LodanColors colors = kit::lodanColorsOf(this);
        auto* locked = new QFrame(m_form);
        locked->setObjectName(QStringLiteral("sch-shift-day-locked"));
        // The rule names the frame by its id because QLabel is a QFrame too; a rule for the class
        // would put a border round the text inside as well.
        locked->setStyleSheet(
            QStringLiteral("#sch-shift-day-locked { border: 1px solid %1; border-radius: 6px; }")
                .arg(colors.borderStrong.name()));
        auto* row = new QHBoxLayout(locked);
        row->setContentsMargins(10, 8, 10, 8);
        row->addWidget(new kit::LodanIconWidget(kit::LodanGlyph::padlock, 16, colors.textSecondary, locked));
        auto* text = new QLabel(formatDateDmy(m_state.day), locked);
        text->setTextFormat(Qt::PlainText);
        row->addWidget(text, 1);
        return locked;
    }

    // Checks, sends and finishes. A refused draft ends here with its message and starts no call.
    QCoro::Task<void> save()
    {
        if (m_saving->refusesStart() || !m_staff->state().value)
            co_return;
        auto checked = shiftDraft(appLocalizationsOf(this), venueLocalizationsOf(this), m_state,
            m_request.shift, m_staff->state().value->people);
        if (const QString* message = std::get_if<QString>(&checked)) {
            m_saving->showError(*message);
            co_return;
        }
        // The dialog can be destroyed while the call runs, so after the await no member may be
        // touched before this pointer is tested.
        QPointer<ShiftDialog> self(this);
        QCoro::Task<void> call = saveShift(m_rpc(), m_org, m_venue, std::get<ShiftDraft>(std::move(checked)));
        const kit::SaveOutcome outcome = co_await m_saving->run(std::move(call));
        if (self)
            finish(outcome, venueLocalizationsOf(this).shiftSaved());
    }

    // Asks first, then deletes. Whether a save may start is tested again after the question, since
    // the answer can take any length of time and the dialog's state may have changed by then.
    QCoro::Task<void> remove()
    {
        if (m_saving->busy() || !m_request.shift)
            co_return;
        const VenueLocalizations& texts = venueLocalizationsOf(this);
        const QString name
            = m_request.row ? fullName(m_request.row->firstName, m_request.row->lastName) : QString();
        QPointer<ShiftDialog> self(this);
        // The question is built before the await: GCC 12 releases texts built in an awaited call's
        // arguments twice.
        QCoro::Task<bool> asking
            = kit::showLodanConfirm(this, appLocalizationsOf(this).cancel(), texts.deleteShiftLabel(),
                texts.deleteTheShiftOf(
                    name, timeZorarText(texts, m_request.shift->starts, m_request.shift->ends)),
                texts.deleteShiftLabel(), true);
        const bool confirmed = co_await std::move(asking);
        // The pointer is tested first: m_saving is a member and must not be read once the dialog
        // is gone.
        if (!self || !confirmed || m_saving->refusesStart())
            co_return;
        QCoro::Task<void> call = deleteShift(m_rpc(), m_org, m_venue, m_request.shift->id);
        const kit::SaveOutcome outcome = co_await m_saving->run(std::move(call));
        if (self)
            finish(outcome, venueLocalizationsOf(this).shiftDeleted());
    }

    // The common end of save and delete. An outcome that does not count changes nothing, a failure
    // is shown and keeps the dialog open with its input, and success stores the text before
    // accept() closes the dialog.
    void finish(const kit::SaveOutcome& outcome, const QString& done)
    {
        if (!outcome.counts)
            return;
        if (outcome.failure) {
            m_saving->showFailure(outcome.failure);
            return;
        }
        m_result = done;
        accept();
    }

    QString m_org;
    QString m_venue;
    ShiftDialogRequest m_request;
    // Called afresh for each save or delete, so the call object is fetched at that moment and not
    // when the dialog opens.
    std::function<ScheduleRpc()> m_rpc;
    ShiftFormState m_state;
    std::shared_ptr<KeyedLoadEntry<SchedulePeople>> m_staff;
    QWidget* m_body;
    // Null while no form is shown, such as before the people are loaded.
    kit::KitTextField* m_note = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_cancel;
    QPushButton* m_save;
};

} // namespace

// This is no coroutine itself: the dialog is built during the call, and the task of
// runTextDialog() is passed on as it is.
QCoro::Task<std::optional<QString>> showShiftForm(QWidget* context, QString org, QString venue,
    ShiftDialogRequest request, std::function<ScheduleRpc()> rpc)
{
    return runTextDialog(
        new ShiftDialog(context, std::move(org), std::move(venue), std::move(request), std::move(rpc)));
}
