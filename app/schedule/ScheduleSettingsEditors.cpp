/*
 * Builds the three editors below the general schedule fields: closed days, booking kinds and
 * instructor capacities. Each saves by itself through the callbacks of its ScheduleSettingsHost. A
 * click starts a detached coroutine that marks the editor busy, awaits the server call, keeps a
 * failure for later and hands the outcome to reportAndReload. On success that awaits the form's
 * reload, which feeds new settings into these editors and may replace the one that is still
 * waiting. The coroutines therefore hold a QPointer to their editor and look at it again before
 * they touch members after a wait.
 */
#include "schedule/ScheduleSettingsEditors.h"

#include "core/async/DetachedTask.h"
#include "kit/format/DateTimeFormat.h"
#include "kit/theme/LodanColors.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/KitTextField.h"
#include "kit/venue/LodanChoiceChips.h"
#include "kit/venue/LodanDateField.h"
#include "kit/venue/LodanFlowLayout.h"
#include "kit/venue/LodanSelect.h"
#include "kit/widgets/ColorDot.h"
#include "l10n/LocalizationScope.h"
#include "l10n/VenueErrorText.h"
#include "schedule/ScheduleColors.h"
#include "schedule/ScheduleDialogParts.h"
#include "schedule/ScheduleLabels.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

kit::KitTextField* editorField(
    const QString& label, int maxLength, const QString& key, kit::KitKeyboardKind keyboard, QWidget* parent)
{
    kit::KitTextFieldOptions options;
    options.key = key;
    options.keyboard = keyboard;
    return kit::buildKitTextField(label, maxLength, std::move(options), parent);
}

// The key becomes the object name. An empty kind leaves the kind property unset instead of setting
// it to an empty text.
QPushButton* editorButton(const QString& label, const QString& key, const QString& kind, QWidget* parent)
{
    auto* button = new QPushButton(label, parent);
    button->setObjectName(key);
    button->setAccessibleName(label);
    button->setMinimumHeight(36);
    if (!kind.isEmpty())
        button->setProperty(kit::kKindProperty, kind);
    return button;
}

// The selected state is the one at build time; the callers build their chips again after a tap to
// show the new state.
kit::LodanChip* editorChip(
    const QString& key, const QString& label, bool selected, std::function<void()> onTap, QWidget* parent)
{
    auto* chip = new kit::LodanChip(label, selected, false, std::move(onTap), parent);
    chip->setObjectName(key);
    return chip;
}

QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // QLabel's default format guesses at rich text, so a reason typed as "<b>x</b>" would lose its
    // tags and show in bold. Names and reasons must appear exactly as they came.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

namespace {

// After an editor's call: its outcome as the form's note and, when it went through, the form's
// reload, which ends before this does.
QCoro::Task<void> reportAndReload(
    ScheduleSettingsHost host, QPointer<QWidget> editor, std::exception_ptr failure)
{
    // An editor that went away during its call gets neither a note nor a reload. The texts below
    // are looked up through the editor, so it has to exist.
    if (!editor)
        co_return;
    // A failed call changes no settings here, so there is no reload and the user's input stays for
    // another try.
    if (failure) {
        host.note(readVenueErrorText(editor, failure), true);
        co_return;
    }
    // The note goes out before the reload, so that a reload that fails reports its error after
    // this message and not before it.
    host.note(venueLocalizationsOf(editor).saved(), false);
    co_await host.reload();
}

} // namespace

void themeLatePart(QWidget* part, const QWidget* host)
{
    if (!part || !host)
        return;
    takeDialogColours(part, host);
    // Starts from the host's palette and changes only the text colour, so the other roles of the
    // labels match their surroundings.
    QPalette primary = host->palette();
    primary.setColor(QPalette::WindowText, kit::lodanColorsOf(host).textPrimary);
    // The search covers nested labels too. Setting a palette also sets WA_SetPalette, so a label
    // coloured here is passed over when the same part comes through a second time.
    for (QLabel* label : part->findChildren<QLabel*>()) {
        // A label given its own colour keeps it.
        if (!label->testAttribute(Qt::WA_SetPalette))
            label->setPalette(primary);
    }
}

// --- Closed days ---

ClosedDaysEditor::ClosedDaysEditor(ScheduleSettingsHost host, QWidget* parent)
    : QWidget(parent)
    , m_host(std::move(host))
    , m_picked(QDate::currentDate().addDays(1))
{
    setObjectName(u"sch-set-closed"_s);
    const VenueLocalizations& texts = venueLocalizationsOf(parent);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(8);
    m_column->addWidget(scheduleBoldTitle(texts.closedDays(), this));
    auto* add = new QHBoxLayout;
    add->setSpacing(8);
    // Offers today up to 366 days ahead, starting with tomorrow, which the constructor put into
    // m_picked.
    m_day = new kit::LodanDateField({ .label = texts.day(),
                                        .value = QDateTime(m_picked, QTime(0, 0)),
                                        .onChanged =
                                            [this](const QDateTime& picked) {
                                                // Only the date is kept. The field is set to
                                                // midnight of that day, so that it and m_picked hold
                                                // the same value.
                                                m_picked = picked.date();
                                                m_day->setValue(QDateTime(m_picked, QTime(0, 0)));
                                            },
                                        .firstDate = QDateTime(QDate::currentDate(), QTime(0, 0)),
                                        .lastDate = QDateTime::currentDateTime().addDays(366),
                                        .accessibleLabel = texts.day(),
                                        .compact = false,
                                        .height = std::nullopt },
        this);
    m_day->setObjectName(u"sch-set-closed-day"_s);
    add->addWidget(m_day, 1, Qt::AlignBottom);
    m_reason = editorField(texts.reason(), 120, u"sch-set-closed-reason"_s, kit::KitKeyboardKind::text, this);
    add->addWidget(m_reason, 2, Qt::AlignBottom);
    m_add = editorButton(texts.addClosedDay(), u"sch-set-closed-add"_s, u"primary"_s, this);
    QPointer<ClosedDaysEditor> self(this);
    connect(m_add, &QPushButton::clicked, this, [self] {
        if (self)
            runDetached(self->submitClosedDay(), u"schedule.closed_day_add"_s);
    });
    add->addWidget(m_add, 0, Qt::AlignBottom);
    m_column->addLayout(add);
    // Needs the title to be in m_column already, because the list is inserted at index 1.
    rebuildList();
}

void ClosedDaysEditor::setDays(QList<ScheduleClosedDay> days)
{
    m_days = std::move(days);
    rebuildList();
}

void ClosedDaysEditor::rebuildList()
{
    const VenueLocalizations& texts = venueLocalizationsOf(this);
    // The constructor's call comes here with no list yet; later calls replace the whole list
    // rather than single rows.
    retireWidget(m_list);
    m_list = new QWidget(this);
    auto* rows = new QVBoxLayout(m_list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(4);
    if (m_days.isEmpty()) {
        QLabel* none = plainLabel(texts.noClosedDaysPlanned(), m_list);
        none->setObjectName(u"sch-set-closed-none"_s);
        setSecondaryText(none);
        rows->addWidget(none);
    }
    QPointer<ClosedDaysEditor> self(this);
    for (const ScheduleClosedDay& closed : std::as_const(m_days)) {
        auto* row = new QWidget(m_list);
        row->setObjectName(u"sch-set-closed-"_s + closed.day);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(12);
        // A day text that is no date is shown as it came.
        const QDate date = QDate::fromString(closed.day.left(10), Qt::ISODate);
        // Only the first ten characters are parsed, the length of an ISO day, so a text with a
        // time behind the day still shows as a day.
        auto* day = plainLabel(date.isValid() ? formatDateDmy(date) : closed.day, row);
        day->setMinimumWidth(96);
        line->addWidget(day);
        QLabel* reason = plainLabel(closed.reason, row);
        setSecondaryText(reason);
        line->addWidget(reason, 1);
        QPushButton* remove
            = editorButton(texts.remove(), u"sch-set-closed-del-"_s + closed.day, u"flat"_s, row);
        // The reload after a change rebuilds this list while that change still counts as busy. New
        // buttons must start disabled then; setBusy(false) enables them at the end.
        remove->setEnabled(!m_busy);
        // The handler keeps its own copy of the day as the server sent it, not the formatted one
        // on the label, since this text names the day in the call and m_days may be replaced
        // meanwhile.
        connect(remove, &QPushButton::clicked, this, [self, day = closed.day] {
            if (self)
                runDetached(self->removeClosedDay(day), u"schedule.closed_day_remove"_s);
        });
        line->addWidget(remove);
        rows->addWidget(row);
    }
    // Index 1 is right under the title and above the row that adds a day, however often the list
    // is rebuilt.
    m_column->insertWidget(1, m_list);
    themeLatePart(m_list, this);
}

void ClosedDaysEditor::setBusy(bool busy)
{
    m_busy = busy;
    m_add->setEnabled(!busy);
    // Looks the buttons up at each call, because a rebuild may have replaced them since the last
    // one. The add button lies outside the list and is set on its own.
    for (QPushButton* button : m_list->findChildren<QPushButton*>())
        button->setEnabled(!busy);
}

QCoro::Task<void> ClosedDaysEditor::submitClosedDay()
{
    // A reason made of blanks alone counts as empty and is refused before any call is made.
    const QString reason = m_reason->text().trimmed();
    if (reason.isEmpty()) {
        m_host.note(venueLocalizationsOf(this).aRequiredFieldIsEmpty(), true);
        co_return;
    }
    const QString day = formatIsoDate(m_picked);
    const std::optional<QString> given = reason;
    co_await changeClosedDay(day, true, given);
}

// Removal uses the same path as adding, with the flag off and no reason. The day is taken by
// value, so the coroutine owns it even when the row it came from is gone.
QCoro::Task<void> ClosedDaysEditor::removeClosedDay(QString day)
{
    const std::optional<QString> noReason;
    co_await changeClosedDay(day, false, noReason);
}

QCoro::Task<void> ClosedDaysEditor::changeClosedDay(QString day, bool on, std::optional<QString> reason)
{
    // One change at a time: a second request during a call ends here without a note.
    if (m_busy)
        co_return;
    QPointer<ClosedDaysEditor> self(this);
    // The coroutine keeps its own copy of the host. The editor can be destroyed during the wait,
    // and m_host with it, while the callbacks are still needed afterwards.
    const ScheduleSettingsHost host = m_host;
    setBusy(true);
    std::exception_ptr failure;
    try {
        co_await setClosedDay(host.rpc(), host.org, host.venue, day, on, reason);
    } catch (...) {
        // C++ allows no co_await inside a catch block, so the exception is kept and reported
        // further down.
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // Only an addition that went through empties the reason. After a failure the text stays for
    // another try, and a removal leaves a half-typed reason alone.
    if (!failure && on)
        m_reason->setText({});
    const QPointer<QWidget> editor = self.data();
    // Ends after the reload has, so the buttons come back only when the list already shows the
    // newest days.
    co_await reportAndReload(host, editor, failure);
    if (self)
        setBusy(false);
}

// --- Booking kinds ---

BookingKindEditor::BookingKindEditor(ScheduleSettingsHost host, ScheduleBookingKind kind, QWidget* parent)
    : QWidget(parent)
    , m_host(std::move(host))
    , m_kind(std::move(kind))
    , m_keyPart(m_kind.id.isEmpty() ? u"new"_s : m_kind.id)
    , m_input(bookingKindRowInputFrom(m_kind))
{
    // m_keyPart and m_input are initialised from m_kind, as the parameter has been moved from by
    // then. Members are initialised in the order of their declaration, so m_kind must stay
    // declared before both.
    const VenueLocalizations& texts = venueLocalizationsOf(parent);
    auto* card = new QFrame(this);
    card->setObjectName(u"sch-set-kind-card"_s);
    // The selector limits the border to the card itself. A rule without it would reach the child
    // widgets as well and draw a frame around each of them.
    card->setStyleSheet(u"#sch-set-kind-card { border: 1px solid %1; border-radius: 10px; }"_s.arg(
        kit::lodanColorsOf(parent).border.name()));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
    m_column = new QVBoxLayout(card);
    m_column->setContentsMargins(12, 10, 12, 10);
    m_column->setSpacing(8);
    // A built-in kind's field is labelled with what the schedule shows while it is empty.
    const QString label = m_kind.id.isEmpty() ? texts.addBookingType()
        : m_kind.builtinKey                   ? bookingKindLabel(texts, &m_kind)
                                              : texts.name();
    m_name = editorField(label, 40, u"sch-set-kind-name-"_s + m_keyPart, kit::KitKeyboardKind::text, card);
    m_name->setText(m_input.name);
    m_column->addWidget(m_name);
    // Inserts the choices at index 1, under the name. The save button is appended afterwards and
    // so stays last through later rebuilds.
    rebuildChoices();
    m_save = editorButton(texts.save(), u"sch-set-kind-save-"_s + m_keyPart, QString(), card);
    QPointer<BookingKindEditor> self(this);
    connect(m_save, &QPushButton::clicked, this, [self] {
        if (self)
            runDetached(self->saveBookingKindEditor(), u"schedule.booking_kind_save"_s);
    });
    m_column->addWidget(m_save, 0, Qt::AlignTrailing);
}

// Draws the colour, lanes and switches anew from m_input after each change. The name field lies
// outside this part, so a half-typed name survives.
void BookingKindEditor::rebuildChoices()
{
    const VenueLocalizations& texts = venueLocalizationsOf(this);
    retireWidget(m_choices);
    m_choices = new QWidget(this);
    auto* flow = new kit::LodanFlowLayout(8, 6, m_choices);
    flow->addWidget(new kit::ColorDot(bookingKindColour(m_input.colour), 10, m_choices));
    // Labels and colours are paired by index, so this list must follow the order of
    // bookingKindColours() and hold at least as many entries. The lane labels below depend on
    // kBookingLaneKinds in the same way.
    const QStringList colourLabels { texts.blue(), texts.violet(), texts.teal(), texts.green2() };
    QList<kit::LodanSelectOption<QString>> colours;
    for (int i = 0; i < bookingKindColours().size(); ++i)
        colours.append({ bookingKindColours()[i], colourLabels[i] });
    auto* colour = new kit::LodanSelect<QString>(
        m_input.colour, colours,
        [this](const QString& picked) {
            m_input.colour = picked;
            rebuildChoices();
        },
        { .label = texts.colour(),
            .expand = false,
            .placeholder = std::nullopt,
            .enabled = true,
            .compact = true },
        m_choices);
    colour->setObjectName(u"sch-set-kind-color-"_s + m_keyPart);
    flow->addWidget(colour);
    const QStringList laneLabels { texts.regularLane(), texts.trainingLane(), texts.raum() };
    for (int i = 0; i < kBookingLaneKinds.size(); ++i) {
        const QString laneKind = kBookingLaneKinds[i];
        // The chip keeps the state it was built with and asks for the opposite. A lane that is on
        // sends false when tapped; the rebuild then makes a chip that sends true.
        const bool selected = m_input.laneKinds.contains(laneKind);
        flow->addWidget(editorChip(
            u"sch-set-kind-lane-%1-%2"_s.arg(m_keyPart, laneKind), laneLabels[i], selected,
            [this, laneKind, selected] { setKindLaneKind(laneKind, !selected); }, m_choices));
    }
    flow->addWidget(editorChip(
        u"sch-set-kind-needs-"_s + m_keyPart, texts.needsAnInstructor(), m_input.needsInstructor,
        [this] {
            m_input.needsInstructor = !m_input.needsInstructor;
            rebuildChoices();
        },
        m_choices));
    // A new kind is saved active; only a saved one can be switched off.
    if (!m_kind.id.isEmpty()) {
        flow->addWidget(editorChip(
            u"sch-set-kind-active-"_s + m_keyPart, texts.active(), m_input.active,
            [this] {
                m_input.active = !m_input.active;
                rebuildChoices();
            },
            m_choices));
    }
    m_column->insertWidget(1, m_choices);
}

void BookingKindEditor::setKindLaneKind(const QString& laneKind, bool selected)
{
    // Changes only the local input; nothing reaches the server before the row is saved. As the
    // lanes form a set, adding one twice has no further effect.
    QSet<QString> next = m_input.laneKinds;
    if (selected)
        next.insert(laneKind);
    else
        next.remove(laneKind);
    m_input.laneKinds = next;
    rebuildChoices();
}

QCoro::Task<void> BookingKindEditor::saveBookingKindEditor()
{
    if (m_busy)
        co_return;
    // The name is the one input that is not written to m_input as it changes, so it has to be
    // fetched before the draft is made.
    m_input.name = m_name->text();
    // The draft is fixed before the call starts, so edits made while the call runs are not part of
    // it. Without a draft the row reports an empty required field and sends nothing.
    const std::optional<BookingKindDraft> draft = bookingKindDraft(m_kind, m_input);
    if (!draft) {
        m_host.note(venueLocalizationsOf(this).aRequiredFieldIsEmpty(), true);
        co_return;
    }
    QPointer<BookingKindEditor> self(this);
    const ScheduleSettingsHost host = m_host;
    m_busy = true;
    m_save->setEnabled(false);
    std::exception_ptr failure;
    try {
        co_await saveBookingKind(host.rpc(), host.org, host.venue, *draft);
    } catch (...) {
        failure = std::current_exception();
    }
    // If the row is gone, data() gives null and reportAndReload returns at once, so no separate
    // check is needed before it.
    const QPointer<QWidget> editor = self.data();
    co_await reportAndReload(host, editor, failure);
    // The reload runs setKinds, which retires a row whose key is no longer wanted. This row may
    // therefore have ended through its own save.
    if (!self)
        co_return;
    m_busy = false;
    m_save->setEnabled(true);
}

BookingKindsList::BookingKindsList(ScheduleSettingsHost host, QWidget* parent)
    : QWidget(parent)
    , m_host(std::move(host))
{
    setObjectName(u"sch-set-kinds"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(scheduleBoldTitle(venueLocalizationsOf(parent).bookingTypes(), this));
    // The rows get a layout of their own, so that reordering them cannot move the title.
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(8);
    column->addLayout(m_rows);
}

void BookingKindsList::setKinds(const QList<ScheduleBookingKind>& kinds)
{
    // Collects the rows to show in their final order, with the row for a new kind last, then
    // matches them by key with the rows already there.
    QList<std::pair<QString, ScheduleBookingKind>> wanted;
    for (const ScheduleBookingKind& kind : kinds)
        wanted.append({ bookingKindRowKey(kind), kind });
    wanted.append({ newBookingKindRowKey(kinds), newBookingKindTemplate(kinds) });
    // A row whose key stays keeps its state and its unsaved edits; the others are made afresh.
    QMap<QString, QPointer<BookingKindEditor>> kept;
    for (const auto& [key, kind] : wanted) {
        // Taking a row out of m_byKey marks it as still wanted: what remains there after the loop
        // belongs to kinds that are gone. A missing or already destroyed row comes back as null
        // and is built anew.
        QPointer<BookingKindEditor> row = m_byKey.take(key);
        if (!row) {
            row = new BookingKindEditor(m_host, kind, this);
            row->setObjectName(key);
            themeLatePart(row, this);
        }
        kept.insert(key, row);
    }
    for (const QPointer<BookingKindEditor>& gone : std::as_const(m_byKey))
        retireWidget(gone);
    m_byKey = kept;
    // Moving each row to the end in the wanted order sorts them without rebuilding any. With rows
    // A, B, new and wanted B, A, new, the steps give A, new, B, then new, B, A, then B, A, new.
    for (const auto& [key, kind] : wanted) {
        m_rows->removeWidget(kept.value(key));
        m_rows->addWidget(kept.value(key));
    }
}

// --- Instructor capacities ---

InstructorCapacitiesEditor::InstructorCapacitiesEditor(ScheduleSettingsHost host,
    const QList<ScheduleInstructor>& instructors, const QList<ScheduleCapacityException>& capacities,
    QWidget* parent)
    : QWidget(parent)
    , m_host(std::move(host))
{
    setObjectName(u"sch-set-capacities"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // Without instructors the widget hides and stays empty, title included. m_fields has no
    // entries then, so saveInstructorCapacity returns at once.
    if (instructors.isEmpty()) {
        hide();
        return;
    }
    const VenueLocalizations& texts = venueLocalizationsOf(parent);
    column->addWidget(scheduleBoldTitle(texts.instructorCapacityExceptions(), this));
    // The range every field takes stands with the rule for an empty one.
    QLabel* hint = plainLabel(texts.anEmptyFieldMeansTheGeneral() + u' '
            + scheduleSettingsRangeText(texts, kInstructorCapacityRange),
        this);
    hint->setObjectName(u"sch-set-capacities-hint"_s);
    setSecondaryText(hint);
    column->addWidget(hint);
    QPointer<InstructorCapacitiesEditor> self(this);
    for (const ScheduleInstructor& instructor : instructors) {
        auto* row = new QWidget(this);
        row->setObjectName(u"sch-set-cap-row-"_s + instructor.personId);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(12);
        line->addWidget(plainLabel(instructor.name, row), 1, Qt::AlignVCenter);
        kit::KitTextField* field = editorField(texts.bookingsAtOncePerInstructor(), 1,
            u"sch-set-cap-"_s + instructor.personId, kit::KitKeyboardKind::number, row);
        // The first exception of the person counts.
        for (const ScheduleCapacityException& exception : capacities) {
            // A person without an exception keeps an empty field, which by the hint above stands
            // for the general capacity. With an exception of 3 the field starts as "3".
            if (exception.personId == instructor.personId) {
                field->setText(QString::number(exception.capacity));
                break;
            }
        }
        line->addWidget(field, 1);
        QPushButton* save
            = editorButton(texts.save(), u"sch-set-cap-save-"_s + instructor.personId, QString(), row);
        connect(save, &QPushButton::clicked, this, [self, id = instructor.personId] {
            if (self)
                runDetached(self->saveInstructorCapacity(id), u"schedule.capacity_save"_s);
        });
        line->addWidget(save, 0, Qt::AlignBottom);
        // Field and name are kept by person id, so that a save can read the right field and name
        // the instructor in its error text.
        m_fields.insert(instructor.personId, field);
        m_names.insert(instructor.personId, instructor.name);
        m_saves.append(save);
        column->addWidget(row);
    }
}

// Locks the save buttons of all instructors, not just the one clicked, because the editor runs one
// call at a time.
void InstructorCapacitiesEditor::setBusy(bool busy)
{
    m_busy = busy;
    for (QPushButton* save : std::as_const(m_saves))
        save->setEnabled(!busy);
}

QCoro::Task<void> InstructorCapacitiesEditor::saveInstructorCapacity(QString personId)
{
    if (m_busy || !m_fields.contains(personId))
        co_return;
    // The outer optional tells whether the text can be used at all, the inner one whether it holds
    // a number. An empty field is valid but has no number, so the call below gets no capacity for
    // that person.
    const std::optional<std::optional<qint64>> typed = capacityExceptionOf(m_fields.value(personId)->text());
    if (!typed) {
        m_host.note(venueLocalizationsOf(this).enterAWholeNumberFromTo(m_names.value(personId),
                        int(kInstructorCapacityRange.lower), int(kInstructorCapacityRange.upper)),
            true);
        co_return;
    }
    const std::optional<qint64> capacity = *typed;
    QPointer<InstructorCapacitiesEditor> self(this);
    const ScheduleSettingsHost host = m_host;
    setBusy(true);
    std::exception_ptr failure;
    try {
        co_await setStaffCapacity(host.rpc(), host.org, host.venue, personId, capacity);
    } catch (...) {
        failure = std::current_exception();
    }
    const QPointer<QWidget> editor = self.data();
    // A saved change alters the list of exceptions, and the form then builds a new capacities
    // editor in place of this one. The busy state is reset only if this editor still exists.
    co_await reportAndReload(host, editor, failure);
    if (self)
        setBusy(false);
}
