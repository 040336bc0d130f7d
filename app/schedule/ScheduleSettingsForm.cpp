/*
 * Loads, shows and saves a venue's schedule settings. The first show starts the load, and rebuild
 * draws one of three states: loading, an error with a retry, or the full form. m_settings holds
 * the server's last record while m_input holds what the user is editing; a save checks and sends
 * m_input, then refreshes both from the answer. The editors at the bottom save by themselves and
 * call back for a reload, which replaces m_settings alone. Coroutines check that the form still
 * exists after a wait before they use it.
 */
#include "schedule/ScheduleSettingsForm.h"

#include "core/async/DetachedTask.h"
#include "core/rpc/RpcProviders.h"
#include "core/scope/AppScope.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/KitTextField.h"
#include "kit/venue/LodanActionNote.h"
#include "kit/venue/LodanAlertBox.h"
#include "kit/venue/LodanSectionHeader.h"
#include "kit/venue/LodanSelect.h"
#include "l10n/LocalizationScope.h"
#include "l10n/VenueErrorText.h"
#include "schedule/ScheduleDialogParts.h"
#include "schedule/ScheduleSettingsEditors.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The editors' reload: ends when the form's reload has, and does nothing once the form is gone.
QCoro::Task<void> reloadSettingsOf(QPointer<ScheduleSettingsForm> form)
{
    // Being a free coroutine with its own QPointer, this can still be awaited after the form is
    // gone; it then ends at once.
    if (form)
        co_await form->reloadScheduleSettings();
}

} // namespace

ScheduleSettingsForm::ScheduleSettingsForm(QString org, QString venue, QWidget* parent)
    : QWidget(parent)
    , m_org(std::move(org))
    , m_venue(std::move(venue))
    , m_note(kit::LodanActionNoteController::create())
{
    setObjectName(u"venue-sch-settings-"_s + m_venue);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    // Nothing is loaded and no error is known yet, so this first draws the loading box.
    rebuild();
}

ScheduleSettingsForm::~ScheduleSettingsForm()
{
    // The note's controller belongs to the form and not to the content, which rebuild replaces.
    m_note->dispose();
}

ScheduleRpc ScheduleSettingsForm::rpc() const
{
    return AppScope::of(this).read(appRpcClientProvider);
}

void ScheduleSettingsForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events come again whenever the form is hidden and shown. Loading each time would
    // overwrite m_input and with it the user's unsaved edits.
    if (m_started)
        return;
    m_started = true;
    runDetached(loadScheduleSettingsForm(), u"schedule.settings_load"_s);
}

QCoro::Task<ScheduleSettingsForm::Fetched> ScheduleSettingsForm::fetchSettings()
{
    // Exactly one of settings and failure is set at the end. Returning the failure as a value lets
    // the first load show an alert and a later reload show a note. No member is used after the
    // wait, since the form may be gone by then.
    Fetched fetched;
    try {
        fetched.settings = co_await fetchScheduleSettings(rpc(), m_org, m_venue);
    } catch (...) {
        fetched.failure = std::current_exception();
    }
    co_return fetched;
}

QCoro::Task<void> ScheduleSettingsForm::loadScheduleSettingsForm()
{
    QPointer<ScheduleSettingsForm> self(this);
    const Fetched fetched = co_await fetchSettings();
    if (!self)
        co_return;
    const std::optional<ScheduleSettings>& settings = fetched.settings;
    const std::exception_ptr& failure = fetched.failure;
    if (settings) {
        m_settings = settings;
        m_input = scheduleSettingsInputFrom(*settings);
        m_loaded = true;
        m_loadError = nullptr;
    } else {
        // m_loaded stays as it is, so a failed first load leads rebuild to the alert. A retry
        // draws nothing until its answer is there, and the old alert stays up meanwhile.
        m_loadError = failure;
    }
    rebuild();
}

void ScheduleSettingsForm::showScheduleSettingsNote(const QString& text, bool error)
{
    kit::showActionNote(m_note, error ? kit::LodanMessageLevel::error : kit::LodanMessageLevel::info, text);
}

QCoro::Task<void> ScheduleSettingsForm::reloadScheduleSettings()
{
    QPointer<ScheduleSettingsForm> self(this);
    const Fetched fetched = co_await fetchSettings();
    if (!self)
        co_return;
    const std::optional<ScheduleSettings>& settings = fetched.settings;
    if (!settings) {
        // A failed reload keeps the old record and leaves the editors as they are.
        showScheduleSettingsNote(readVenueErrorText(this, fetched.failure), true);
        co_return;
    }
    // Only the record changes: what the user typed in the fields above stays.
    m_settings = settings;
    refreshEditors();
}

void ScheduleSettingsForm::setBusy(bool busy)
{
    // The state is kept even while there is no save button, as in the loading and error views;
    // buildLoaded applies it to the new button.
    m_busy = busy;
    if (m_save)
        m_save->setEnabled(!busy);
}

QCoro::Task<void> ScheduleSettingsForm::saveScheduleSettingsForm()
{
    if (m_busy || !m_loaded)
        co_return;
    // An empty result means that the input breaks a rule. The refusal text is worked out only
    // then, and a valid input clears the message of an earlier try.
    const std::optional<ScheduleSettingsSave> save = scheduleSettingsSave(m_input);
    m_fieldError = save ? std::nullopt : scheduleSettingsRefusal(venueLocalizationsOf(this), m_input);
    // A refusal the rules above do not name still shows the general message.
    if (!save && !m_fieldError)
        m_fieldError = venueLocalizationsOf(this).checkTheValuesTheRangesAre();
    // The message is drawn below the weekdays, so they are rebuilt before the early return: this
    // shows a new refusal as well as removing an old one.
    rebuildWeekdays();
    if (!save)
        co_return;
    QPointer<ScheduleSettingsForm> self(this);
    setBusy(true);
    kit::clearActionNote(m_note);
    std::optional<ScheduleSettings> saved;
    std::exception_ptr failure;
    try {
        saved = co_await saveScheduleSettings(
            rpc(), m_org, m_venue, save->slotMin, save->capacity, save->keepDays, save->hours);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    setBusy(false);
    // Without a saved record an exception was caught above, so failure is set. m_input is
    // untouched, and the user can correct it or try again.
    if (!saved) {
        showScheduleSettingsNote(readVenueErrorText(this, failure), true);
        co_return;
    }
    // The fields show what the server kept, not only what was typed.
    m_settings = saved;
    // The order matters: showInput reads m_input and refreshEditors reads m_settings, so both must
    // hold the server's answer first.
    m_input = scheduleSettingsInputFrom(*saved);
    showInput();
    refreshEditors();
    showScheduleSettingsNote(venueLocalizationsOf(this).settingsSaved());
}

void ScheduleSettingsForm::rebuild()
{
    const VenueLocalizations& texts = venueLocalizationsOf(this);
    retireWidget(m_content);
    m_content = new QWidget(this);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    m_column->addWidget(m_content);
    // These point into the content just retired. Clearing them keeps later calls away from the old
    // widgets, and showInput, rebuildWeekdays and refreshEditors take null as a sign that the full
    // form is not there.
    m_days = nullptr;
    m_save = nullptr;
    m_slot = nullptr;
    m_capacity = nullptr;
    m_keep = nullptr;
    m_closed = nullptr;
    m_kinds = nullptr;
    m_capacities = nullptr;
    if (!m_loaded && !m_loadError) {
        column->addWidget(scheduleLoadingBox(m_content));
        return;
    }
    if (!m_loaded) {
        auto* retry = new QPushButton(texts.retryPart(), m_content);
        retry->setObjectName(u"sch-set-retry"_s);
        connect(retry, &QPushButton::clicked, this,
            [this] { runDetached(loadScheduleSettingsForm(), u"schedule.settings_load"_s); });
        auto* alert = new kit::LodanAlertBox({ .level = kit::LodanMessageLevel::error,
                                                 .title = std::nullopt,
                                                 .message = readVenueErrorText(this, m_loadError),
                                                 .lines = {},
                                                 .action = retry,
                                                 .emphasis = std::nullopt },
            m_content);
        alert->setObjectName(u"sch-set-error"_s);
        column->addWidget(alert);
        themeLatePart(m_content, this);
        return;
    }
    buildLoaded(column);
    themeLatePart(m_content, this);
}

// Builds from the top down, because the helpers called on the way rely on what stands before them:
// rebuildWeekdays needs m_days and its column, refreshEditors needs the editors and their layout.
void ScheduleSettingsForm::buildLoaded(QVBoxLayout* column)
{
    const VenueLocalizations& texts = venueLocalizationsOf(this);
    m_content->setObjectName(u"sch-settings"_s);
    column->setSpacing(12);
    column->addWidget(new kit::LodanSectionHeader(texts.agenda(), {}, {}, m_content));
    auto* note = new kit::LodanActionNote(m_note, 0, m_content);
    note->setObjectName(u"lodan-action-note"_s);
    column->addWidget(note);

    auto* fields = new QHBoxLayout;
    fields->setSpacing(12);
    auto* slotBox = new QVBoxLayout;
    slotBox->setSpacing(4);
    slotBox->addWidget(scheduleFieldLabel(texts.timeSlot(), m_content));
    QList<kit::LodanSelectOption<qint64>> slotChoices;
    for (qint64 minutes : { 15, 30, 60 })
        slotChoices.append({ minutes, texts.min(int(minutes)) });
    m_slot = new kit::LodanSelect<qint64>(
        m_input.slotMin, slotChoices,
        [this](const qint64& minutes) {
            // The opening times on offer are derived from m_input, so another slot length calls
            // for new weekday rows.
            m_input.slotMin = minutes;
            rebuildWeekdays();
        },
        { .label = texts.timeSlot(),
            .expand = true,
            .placeholder = std::nullopt,
            .enabled = true,
            .compact = false },
        m_content);
    m_slot->setObjectName(u"sch-set-slot"_s);
    slotBox->addWidget(m_slot);
    slotBox->addStretch(1);
    fields->addLayout(slotBox, 1);
    // Each number field with the range it takes under it.
    const auto number = [&](const QString& label, int maxLength, const QString& key,
                            QString ScheduleSettingsInput::*text, ScheduleSettingsRange range) {
        // The member pointer selects which text of m_input the field reads and writes, so one
        // builder serves both numbers. The raw text is stored as typed; the check waits until the
        // save.
        kit::KitTextFieldOptions options;
        options.key = key;
        options.keyboard = kit::KitKeyboardKind::number;
        options.onChanged = [this, text](const QString& typed) { m_input.*text = typed; };
        kit::KitTextField* field = kit::buildKitTextField(label, maxLength, std::move(options), m_content);
        field->setText(m_input.*text);
        auto* box = new QVBoxLayout;
        box->setSpacing(4);
        box->addWidget(field);
        QLabel* hint = scheduleHintText(scheduleSettingsRangeText(texts, range), m_content);
        hint->setObjectName(key + u"-range"_s);
        box->addWidget(hint);
        box->addStretch(1);
        fields->addLayout(box, 1);
        return field;
    };
    m_capacity = number(texts.bookingsAtOncePerInstructor(), 1, u"sch-set-capacity"_s,
        &ScheduleSettingsInput::capacityText, kInstructorCapacityRange);
    m_keep = number(texts.keepCustomerDataWithoutAVisit(), 3, u"sch-set-keep"_s,
        &ScheduleSettingsInput::keepDaysText, kGuestKeepDaysRange);
    column->addLayout(fields);

    column->addWidget(scheduleBoldTitle(texts.openingHours(), m_content));
    m_days = new QWidget(m_content);
    m_daysColumn = new QVBoxLayout(m_days);
    m_daysColumn->setContentsMargins(0, 0, 0, 0);
    m_daysColumn->setSpacing(6);
    column->addWidget(m_days);
    rebuildWeekdays();

    m_save = new QPushButton(texts.save(), m_content);
    m_save->setObjectName(u"sch-set-save"_s);
    m_save->setProperty(kit::kKindProperty, u"primary"_s);
    m_save->setMinimumHeight(36);
    connect(m_save, &QPushButton::clicked, this,
        [this] { runDetached(saveScheduleSettingsForm(), u"schedule.settings_save"_s); });
    column->addWidget(m_save, 0, Qt::AlignLeading);
    // A new button starts enabled, so it is brought in line with a save that may still be running.
    setBusy(m_busy);

    QPointer<ScheduleSettingsForm> self(this);
    // The editors' coroutines can outlive the form, so the callbacks hold a QPointer. Once it is
    // null, rpc gives an empty ScheduleRpc, reload ends at once and note does nothing.
    const ScheduleSettingsHost host {
        .org = m_org,
        .venue = m_venue,
        .rpc = [self] { return self ? self->rpc() : ScheduleRpc {}; },
        .reload = [self] { return reloadSettingsOf(self); },
        .note =
            [self](const QString& text, bool error) {
                if (self)
                    self->showScheduleSettingsNote(text, error);
            },
    };
    m_editors = new QVBoxLayout;
    m_editors->setSpacing(24);
    m_closed = new ClosedDaysEditor(host, m_content);
    m_editors->addWidget(m_closed);
    m_kinds = new BookingKindsList(host, m_content);
    m_editors->addWidget(m_kinds);
    column->addSpacing(12);
    column->addLayout(m_editors);
    // rebuild has set m_capacities to null, so the next call builds that editor in any case; the
    // old key must not linger beside it.
    m_capacitiesKey.clear();
    refreshEditors();
}

void ScheduleSettingsForm::showInput()
{
    if (!m_days)
        return;
    m_slot->setValue(m_input.slotMin);
    m_capacity->setText(m_input.capacityText);
    m_keep->setText(m_input.keepDaysText);
    rebuildWeekdays();
}

void ScheduleSettingsForm::rebuildWeekdays()
{
    if (!m_days)
        return;
    const VenueLocalizations& texts = venueLocalizationsOf(this);
    // takeAt hands over the layout item but not its widget, so the widget is retired and the item
    // deleted separately.
    while (QLayoutItem* item = m_daysColumn->takeAt(0)) {
        retireWidget(item->widget());
        delete item;
    }
    const QStringList choices = openingTimeChoices(m_input);
    auto* rows = new QWidget(m_days);
    auto* rowsColumn = new QVBoxLayout(rows);
    rowsColumn->setContentsMargins(0, 0, 0, 0);
    rowsColumn->setSpacing(6);
    for (int weekday = 1; weekday <= 7; ++weekday) {
        auto* row = new QWidget(rows);
        row->setObjectName(u"sch-set-day-%1"_s.arg(weekday));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto* open = new QCheckBox(weekdayName(texts, weekday), row);
        open->setObjectName(u"sch-set-open-%1"_s.arg(weekday));
        open->setMinimumWidth(160);
        open->setMinimumHeight(36);
        // An entry for the weekday means that the day is open. The iterator serves only while the
        // row is built: toggling changes the list, so the handlers keep the weekday and look the
        // entry up again.
        const auto entry = std::find_if(m_input.hours.cbegin(), m_input.hours.cend(),
            [&](const ScheduleOpeningHours& h) { return h.weekday == weekday; });
        // Set before the signal is connected. Otherwise checking an open day would emit toggled
        // and start another rebuild in the middle of this one.
        open->setChecked(entry != m_input.hours.cend());
        connect(open, &QCheckBox::toggled, this, [this, weekday](bool on) {
            // Adds or drops the day's hours in m_input; the rebuild then shows or removes the two
            // time selects.
            setOpeningDay(m_input.hours, weekday, on);
            rebuildWeekdays();
        });
        line->addWidget(open, 0, Qt::AlignBottom);
        if (entry != m_input.hours.cend()) {
            // Makes the handler for one end of the day. For weekday 3, pick(false) gives a handler
            // that stores a chosen "18:00" as the closing time of the entry for weekday 3.
            const auto pick = [this, weekday](bool opens) {
                return [this, weekday, opens](const QString& time) {
                    for (ScheduleOpeningHours& h : m_input.hours) {
                        if (h.weekday == weekday)
                            (opens ? h.opens : h.closes) = time;
                    }
                    rebuildWeekdays();
                };
            };
            line->addLayout(
                scheduleTimeSelects(
                    { texts.from2(), u"sch-set-opens-%1"_s.arg(weekday), entry->opens, choices, pick(true) },
                    { texts.to2(), u"sch-set-closes-%1"_s.arg(weekday), entry->closes, choices, pick(false) },
                    row),
                1);
        } else {
            line->addStretch(1);
        }
        rowsColumn->addWidget(row);
    }
    // The message belongs to the last save attempt and is drawn again at each rebuild, so it stays
    // while the user edits, until the next attempt sets or clears it.
    if (m_fieldError) {
        if (QWidget* error = scheduleErrorAlert(u"sch-set-field-error"_s, *m_fieldError, rows))
            rowsColumn->addWidget(error);
    }
    m_daysColumn->addWidget(rows);
    themeLatePart(rows, this);
}

void ScheduleSettingsForm::refreshEditors()
{
    if (!m_closed)
        return;
    // Works on a copy, with the default settings standing in when there is no record.
    const ScheduleSettings settings = m_settings.value_or(ScheduleSettings {});
    m_closed->setDays(settings.closedDays);
    m_kinds->setKinds(settings.kinds);
    // A list of exceptions that changed builds the capacities editor anew, with the server's values.
    const QString key = capacitiesEditorKey(settings.capacities);
    // An unchanged list keeps the editor, and with it numbers typed but not yet saved. Saving an
    // exception of 2 where there was none changes the list, so the editor is replaced.
    if (m_capacities && key == m_capacitiesKey)
        return;
    retireWidget(m_capacities);
    m_capacitiesKey = key;
    QPointer<ScheduleSettingsForm> self(this);
    auto* editor
        = new InstructorCapacitiesEditor({ .org = m_org,
                                             .venue = m_venue,
                                             .rpc = [self] { return self ? self->rpc() : ScheduleRpc {}; },
                                             .reload = [self] { return reloadSettingsOf(self); },
                                             .note =
                                                 [self](const QString& text, bool error) {
                                                     if (self)
                                                         self->showScheduleSettingsNote(text, error);
                                                 } },
            settings.instructors, settings.capacities, m_content);
    editor->setProperty("editorKey", key);
    m_capacities = editor;
    // Appending keeps the capacities below the closed days and the booking kinds, also after a
    // replacement.
    m_editors->addWidget(editor);
    themeLatePart(editor, this);
}
