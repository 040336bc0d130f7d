/*
 * Two modal dialogs for schedule blocks: one adds a block for lanes or a person, the other removes
 * one. The adding dialog keeps the input in m_state and builds its form anew from it whenever the
 * people load or the save state changes, so nothing may live in the widgets alone. On save,
 * scheduleBlockDraft turns that state into a draft or a message, the draft goes to
 * addScheduleBlock, and the reply becomes the text the dialog answers with. Both dialogs wait for
 * their call in a coroutine and must check that they still exist before touching a member again.
 */
#include "schedule/ScheduleBlockDialog.h"

#include "core/scope/AppScope.h"
#include "kit/dialogs/ModalRun.h"
#include "kit/format/DateTimeFormat.h"
#include "kit/forms/FormSave.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/KitTextField.h"
#include "kit/venue/LodanChoiceChips.h"
#include "kit/venue/LodanFlowLayout.h"
#include "kit/venue/LodanSelect.h"
#include "l10n/LocalizationScope.h"
#include "schedule/ScheduleDialogParts.h"
#include "schedule/ScheduleProviders.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

// The checks follow the order of the form's fields: target, times, reason. Only the first one that
// fails is reported, so with no lane chosen and no reason given the user reads about the lane
// first.
std::variant<ScheduleBlockDraft, QString> scheduleBlockDraft(const AppLocalizations& app,
    const VenueLocalizations& texts, const ScheduleDay& day, const ScheduleBlockDialogState& state,
    const QList<SchedulePerson>& people)
{
    const QString reason = state.reason.trimmed();
    // The key is looked up in the list given now, so a person who was chosen but is no longer in
    // it counts as not chosen. The pointer leads into people and is used only within this call;
    // the draft gets the ids.
    const SchedulePerson* person = nullptr;
    if (state.targetIsPerson && state.chosenPersonKey) {
        for (const SchedulePerson& p : people) {
            if (schedulePersonKey(p) == *state.chosenPersonKey) {
                person = &p;
                break;
            }
        }
    }
    if (state.targetIsPerson && !person)
        return app.chooseAPerson();
    if (!state.targetIsPerson && state.chosenLanes.isEmpty())
        return texts.chooseAtLeastOneLane();
    // Equal times are refused too: 10:00 to 10:00 gives the message, 10:00 to 10:30 passes.
    if (parseTimeMinutes(state.startText) >= parseTimeMinutes(state.endText))
        return texts.theEndMustBeAfterThe();
    if (reason.isEmpty())
        return texts.enterTheReasonForTheBlock();
    // All three targets start as none and just one side is filled below, so a draft never names
    // lanes and a person together, even when the state still holds choices for both.
    ScheduleBlockDraft draft {
        .day = day.day,
        .starts = state.startText,
        .ends = state.endText,
        .laneIds = std::nullopt,
        .personId = std::nullopt,
        .helperId = std::nullopt,
        .reason = reason,
        .sudden = state.sudden,
    };
    if (person) {
        draft.personId = person->personId;
        draft.helperId = person->helperId;
    } else {
        QStringList lanes;
        // The set has no order, so the day's lanes are walked instead and the ids come out in
        // their order: lanes A, B, C with C and A chosen give A, C. A chosen id the day does not
        // know falls away.
        for (const ScheduleLane& lane : day.lanes) {
            if (state.chosenLanes.contains(lane.id))
                lanes.append(lane.id);
        }
        draft.laneIds = lanes;
    }
    return draft;
}

namespace {

QString fullName(const SchedulePerson& person)
{
    // Trimming takes away the space that is left over when one of the two names is empty.
    return (person.firstName + u' ' + person.lastName).trimmed();
}

// The block dialog's own state; it lives as long as the dialog.
class BlockDialog : public ScheduleTextDialog {
public:
    BlockDialog(QWidget* context, QString org, QString venue, ScheduleDay day, MinuteRange offered,
        std::function<ScheduleRpc()> rpc)
        : ScheduleTextDialog(context, QStringLiteral("sch-block-error"))
        , m_org(std::move(org))
        , m_venue(std::move(venue))
        , m_day(std::move(day))
        , m_offered(offered)
        , m_rpc(std::move(rpc))
    {
        setObjectName(QStringLiteral("ScheduleBlockDialog"));
        const VenueLocalizations& texts = venueLocalizationsOf(context);
        setWindowTitle(texts.addBlock());
        // The dialog opens with the whole offered range selected; the user narrows it.
        m_state.startText = minutesToTimeText(m_offered.start);
        m_state.endText = minutesToTimeText(m_offered.end);
        auto* column = new QVBoxLayout(this);
        column->setSpacing(12);
        column->addWidget(scheduleBoldTitle(texts.addBlock(), this));
        // The body stays while the form inside it is replaced. Its fixed width keeps the dialog
        // from changing width when the target switches between lanes and person.
        m_body = new QWidget(this);
        m_body->setFixedWidth(420);
        new QVBoxLayout(m_body);
        m_body->layout()->setContentsMargins(0, 0, 0, 0);
        column->addWidget(m_body);
        column->addWidget(m_saving->errorLine());
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        m_cancel = new QPushButton(appLocalizationsOf(context).cancel(), this);
        m_cancel->setObjectName(QStringLiteral("sch-block-cancel"));
        connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
        buttons->addWidget(m_cancel);
        m_save = new QPushButton(texts.saveBlock({}, {}), this);
        m_save->setObjectName(QStringLiteral("sch-block-save"));
        styleAsSuccess(m_save);
        connect(m_save, &QPushButton::clicked, this, [this] { save(); });
        buttons->addWidget(m_save);
        column->addLayout(buttons);
        // Only the cancel button is handed over here. The save button also depends on the loaded
        // people, so rebuild() sets it from both conditions.
        m_saving->disableWhileBusy({ m_cancel });

        // The shared pointer is kept as a member so that the entry and its signal last as long as
        // the dialog. The entry may already have its value, which is why rebuild() also runs once
        // directly below instead of waiting for a change. By then the buttons must exist, since
        // rebuild() sets m_save.
        m_people = AppScope::of(context).read(schedulePeopleProvider)->watch({ m_org, m_venue });
        connect(m_people.get(), &KeyedLoadEntryBase::changed, this, [this] { rebuild(); });
        connect(m_saving, &kit::FormSave::changed, this, [this] { rebuild(); });
        rebuild();
    }

private:
    // The step is the distance between offered times, so it must be positive: a slotMin of 0 gives
    // 30, a slotMin of 15 stays 15.
    int step() const { return m_day.slotMin < 1 ? 30 : int(m_day.slotMin); }

    // The edit comes first, because the form built afterwards reads m_state. It also runs before
    // this method returns, so callers may capture their arguments by reference.
    void change(const std::function<void(ScheduleBlockDialogState&)>& edit)
    {
        edit(m_state);
        // Each choice takes the refusal away, and the form is built anew for it.
        m_saving->showError(std::nullopt);
    }

    // Builds the form from m_state and the people entry. Every widget in it is new after each run,
    // so a pointer to an old one must not be kept.
    void rebuild()
    {
        const VenueLocalizations& texts = venueLocalizationsOf(this);
        const KeyedLoadState<SchedulePeople>& people = m_people->state();
        // Saving waits for the people even when lanes are the target, since save() hands the list
        // to scheduleBlockDraft in either case.
        m_save->setEnabled(!m_saving->busy() && people.value.has_value());
        // The focus has to be read before renewForm replaces the old field. The pointer is cleared
        // at once, so that it does not point to a field that is gone when the method returns
        // early.
        const bool hadFocusInReason = m_reasonField && m_reasonField->lineEdit()->hasFocus();
        m_reasonField = nullptr;
        QVBoxLayout* column = renewForm(
            m_body, people.value.has_value(), people.error, QStringLiteral("sch-block-load-error"), 12);
        // The code below reads people.value without a further check, so it relies on getting a
        // layout only when the list is there.
        if (!column)
            return;

        auto* date = new QLabel(formatDateTextDmy(m_day.day), m_form);
        date->setTextFormat(Qt::PlainText);
        QFont dateFont = date->font();
        dateFont.setPixelSize(13);
        date->setFont(dateFont);
        setSecondaryText(date);
        column->addWidget(date);

        // An empty choice is ignored, so one of the two targets stays selected. Switching leaves
        // the other side's choices in m_state, and they show again when the user switches back.
        auto* target = new kit::LodanChoiceChips<bool>(
            { { false, texts.lanes() }, { true, texts.person() } }, m_state.targetIsPerson,
            [this](std::optional<bool> v) {
                if (v)
                    change([v](ScheduleBlockDialogState& s) { s.targetIsPerson = *v; });
            },
            {},
            [](bool person) {
                return person ? QStringLiteral("sch-block-target-person")
                              : QStringLiteral("sch-block-target-lanes");
            },
            m_form);
        target->setObjectName(QStringLiteral("sch-block-target"));
        column->addWidget(target);

        if (m_state.targetIsPerson) {
            column->addWidget(scheduleFieldLabel(texts.person(), m_form));
            QList<kit::LodanSelectOption<QString>> options;
            for (const SchedulePerson& p : people.value->people)
                options.append({ schedulePersonKey(p), fullName(p) });
            auto* select = new kit::LodanSelect<QString>(
                m_state.chosenPersonKey, options,
                [this](const QString& key) {
                    change([key](ScheduleBlockDialogState& s) { s.chosenPersonKey = key; });
                },
                { .label = texts.person(),
                    .expand = true,
                    .placeholder = std::nullopt,
                    .enabled = true,
                    .compact = false },
                m_form);
            select->setObjectName(QStringLiteral("sch-block-person"));
            column->addWidget(select);
        } else {
            auto* lanes = new QWidget(m_form);
            auto* flow = new kit::LodanFlowLayout(8, 6, lanes);
            for (const ScheduleLane& lane : m_day.lanes) {
                // An inactive lane gets no chip and so cannot be chosen for a block.
                if (lane.inactive)
                    continue;
                const QString id = lane.id;
                auto* chip = new kit::LodanChip(
                    lane.name, m_state.chosenLanes.contains(id), false,
                    [this, id] {
                        change([id](ScheduleBlockDialogState& s) {
                            // QSet::remove tells whether the id was there, so one call both
                            // unselects a chosen lane and shows that an unchosen one has to be
                            // inserted.
                            if (!s.chosenLanes.remove(id))
                                s.chosenLanes.insert(id);
                        });
                    },
                    lanes);
                chip->setObjectName(QStringLiteral("sch-block-lane-") + id);
                flow->addWidget(chip);
            }
            column->addWidget(lanes);
        }

        // The start stops one step before the end of the range and the end begins one step after
        // its start, which leaves room for one step. With 10:00 to 12:00 offered and a step of 30,
        // the bounds are 10:00 to 11:30 and 10:30 to 12:00. The current text is passed along
        // because the preset end need not fall on a step. The lists do not limit each other; an
        // end before the start is caught on save.
        const int s = step();
        column->addLayout(scheduleTimeSelects(
            { texts.from2(), QStringLiteral("sch-block-from"), m_state.startText,
                timeOptions(m_offered.start, m_offered.end - s, s, { m_state.startText }),
                [this](
                    const QString& t) { change([&](ScheduleBlockDialogState& st) { st.startText = t; }); } },
            { texts.to2(), QStringLiteral("sch-block-to"), m_state.endText,
                timeOptions(m_offered.start + s, m_offered.end, s, { m_state.endText }),
                [this](const QString& t) { change([&](ScheduleBlockDialogState& st) { st.endText = t; }); } },
            m_form));

        kit::KitTextFieldOptions textOptions;
        textOptions.key = QStringLiteral("sch-block-reason");
        // Typing writes to the state directly and not through change(), which would replace the
        // field under the user's cursor at each key.
        textOptions.onChanged = [this](const QString& text) { m_state.reason = text; };
        m_reasonField = kit::buildKitTextField(texts.reason(), 120, std::move(textOptions), m_form);
        m_reasonField->setText(m_state.reason);
        column->addWidget(m_reasonField);
        // A rebuild can come while the user is typing, for example when the people entry changes;
        // the new field then takes the focus over from the old one.
        if (hadFocusInReason)
            m_reasonField->lineEdit()->setFocus();

        auto* sudden = new QCheckBox(texts.suddenFailure(), m_form);
        sudden->setObjectName(QStringLiteral("sch-block-sudden"));
        sudden->setChecked(m_state.sudden);
        // No other part of the form depends on this tick, so it is stored without a rebuild, like
        // the reason.
        connect(sudden, &QCheckBox::toggled, this, [this](bool on) { m_state.sudden = on; });
        column->addWidget(sudden, 0, Qt::AlignLeft);
        takeDialogColours(m_form, this);
    }

    // Checks the input, sends the block and closes the dialog on success. After a refused input or
    // a failed call the dialog stays open with its input kept.
    QCoro::Task<void> save()
    {
        const KeyedLoadState<SchedulePeople>& people = m_people->state();
        if (m_saving->refusesStart() || !people.value)
            co_return;
        auto checked = scheduleBlockDraft(
            appLocalizationsOf(this), venueLocalizationsOf(this), m_day, m_state, people.value->people);
        // A string in the variant is the message for the user; nothing has been sent at this
        // point.
        if (const QString* message = std::get_if<QString>(&checked)) {
            m_saving->showError(*message);
            co_return;
        }
        // The dialog can be destroyed during the wait, while the coroutine goes on. The pointer
        // then turns null, and it is tested before any member is used.
        QPointer<BlockDialog> self(this);
        QCoro::Task<QStringList> call
            = addScheduleBlock(m_rpc(), m_org, m_venue, std::get<ScheduleBlockDraft>(std::move(checked)));
        const kit::SaveOutcomeOf<QStringList> outcome = co_await m_saving->run(std::move(call));
        if (!self || !outcome.counts)
            co_return;
        if (outcome.failure) {
            m_saving->showFailure(outcome.failure);
            co_return;
        }
        // The reply lists the bookings the block affects, and their number goes into the text. The
        // result is set before accept() ends the dialog.
        m_result = venueLocalizationsOf(this).blockSavedBookingsToMove(outcome.value->size());
        accept();
    }

    QString m_org;
    QString m_venue;
    ScheduleDay m_day;
    MinuteRange m_offered;
    // Called once for each attempt, so a repeated save asks for its ScheduleRpc again.
    std::function<ScheduleRpc()> m_rpc;
    std::shared_ptr<KeyedLoadEntry<SchedulePeople>> m_people;
    ScheduleBlockDialogState m_state;
    QWidget* m_body;
    // Null while no form is shown, for example until the people are loaded.
    kit::KitTextField* m_reasonField = nullptr;
    QPushButton* m_cancel;
    QPushButton* m_save;
};

// Asks for confirmation and removes one block. Its content is fixed, so unlike BlockDialog it has
// no form to rebuild and can leave both buttons to disableWhileBusy.
class BlockRemoveDialog : public ScheduleTextDialog {
public:
    BlockRemoveDialog(
        QWidget* context, QString org, QString venue, ScheduleBlock block, std::function<ScheduleRpc()> rpc)
        : ScheduleTextDialog(context, QStringLiteral("sch-block-remove-error"))
        , m_org(std::move(org))
        , m_venue(std::move(venue))
        , m_block(std::move(block))
        , m_rpc(std::move(rpc))
    {
        setObjectName(QStringLiteral("ScheduleBlockRemoveDialog"));
        const VenueLocalizations& texts = venueLocalizationsOf(context);
        setWindowTitle(texts.removeBlock());
        m_column = new QVBoxLayout(this);
        m_column->setSpacing(12);
        m_column->addWidget(scheduleBoldTitle(texts.removeBlock(), this));
        auto* message = new QLabel(texts.removeTheBlock(m_block.reason), this);
        // The message contains the reason a user typed, so plain text makes any markup in it show
        // as written.
        message->setTextFormat(Qt::PlainText);
        message->setWordWrap(true);
        message->setFixedWidth(400);
        m_column->addWidget(message);
        m_column->addWidget(m_saving->errorLine());
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        m_cancel = new QPushButton(appLocalizationsOf(context).cancel(), this);
        m_cancel->setObjectName(QStringLiteral("sch-block-remove-cancel"));
        connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
        buttons->addWidget(m_cancel);
        m_remove = new QPushButton(texts.removeBlock(), this);
        m_remove->setObjectName(QStringLiteral("sch-block-remove"));
        styleAsDanger(m_remove);
        connect(m_remove, &QPushButton::clicked, this, [this] { confirmBlockRemoval(); });
        buttons->addWidget(m_remove);
        m_column->addLayout(buttons);
        m_saving->disableWhileBusy({ m_cancel, m_remove });
    }

private:
    QCoro::Task<void> confirmBlockRemoval()
    {
        if (m_saving->refusesStart())
            co_return;
        // As in BlockDialog::save(), the dialog may be gone after the wait, so self is tested
        // first. A failure keeps the dialog open for another try.
        QPointer<BlockRemoveDialog> self(this);
        QCoro::Task<void> call = removeScheduleBlock(m_rpc(), m_org, m_venue, m_block.id);
        const kit::SaveOutcome outcome = co_await m_saving->run(std::move(call));
        if (!self || !outcome.counts)
            co_return;
        if (outcome.failure) {
            m_saving->showFailure(outcome.failure);
            co_return;
        }
        m_result = venueLocalizationsOf(this).blockRemoved();
        accept();
    }

    QString m_org;
    QString m_venue;
    ScheduleBlock m_block;
    std::function<ScheduleRpc()> m_rpc;
    QVBoxLayout* m_column;
    QPushButton* m_cancel;
    QPushButton* m_remove;
};

} // namespace

// Not a coroutine itself: the dialog is built at the moment of the call, and the returned task is
// the one from runTextDialog, which is handed the new dialog.
QCoro::Task<std::optional<QString>> showScheduleBlockDialog(QWidget* context, QString org, QString venue,
    ScheduleDay day, MinuteRange offered, std::function<ScheduleRpc()> rpc)
{
    return runTextDialog(
        new BlockDialog(context, std::move(org), std::move(venue), std::move(day), offered, std::move(rpc)));
}

QCoro::Task<std::optional<QString>> showScheduleBlockRemoveDialog(
    QWidget* context, QString org, QString venue, ScheduleBlock block, std::function<ScheduleRpc()> rpc)
{
    return runTextDialog(
        new BlockRemoveDialog(context, std::move(org), std::move(venue), std::move(block), std::move(rpc)));
}
