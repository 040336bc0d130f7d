/*
 * Builds the booking form's widgets and keeps them in step with a controller that holds the field
 * values. A control passes the user's choice to a controller setter; when the controller signals a
 * change, or the price items' load does, rebuild discards the four choice sections and makes them
 * anew from the state. The text fields and the note stand between those sections, are filled once
 * in the constructor and only send their text to the controller. Because controls are replaced
 * while in use, rebuild finds the focused one by object name and restores focus and scroll
 * position in a fixed order.
 */
#include "schedule/BookingFormPanel.h"

#include "core/async/DetachedTask.h"
#include "core/scope/AppScope.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/KitTextField.h"
#include "kit/venue/LodanAlertBox.h"
#include "kit/venue/LodanDateField.h"
#include "kit/venue/LodanFlowLayout.h"
#include "kit/venue/LodanSelect.h"
#include "kit/widgets/DiscardWidget.h"
#include "l10n/LocalizationScope.h"
#include "schedule/LaneChoiceChip.h"
#include "schedule/ScheduleSidePanelFrame.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// The text is set as plain, since a QLabel would otherwise guess the format and could render
// markup in it. The colour is read from the parent's theme once, when the label is made.
QLabel* fieldLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(12);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kit::lodanColorsOf(parent).textSecondary);
    label->setPalette(palette);
    return label;
}

// Puts a caption above a field. The field may arrive with another parent: it is moved into the
// box, so discarding the box takes the field with it.
QWidget* labelled(const QString& label, QWidget* field, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(fieldLabel(label, box));
    field->setParent(box);
    column->addWidget(field);
    return box;
}

// A drop-down of the form's options, by index.
kit::LodanSelectBase* select(const QString& key, const QString& label,
    const QList<BookingFormOption>& options, const std::optional<QString>& current,
    std::function<void(const std::optional<QString>&)> onPicked, QWidget* parent)
{
    QStringList labels;
    // Stays none when no option matches, so the drop-down opens without a selection.
    std::optional<int> index;
    for (int i = 0; i < options.size(); ++i) {
        labels.append(options[i].label);
        // Both sides are optionals: an option without a value matches a state without a choice,
        // which is how a "none" entry comes up selected. Among equal values the last one wins.
        if (options[i].value == current)
            index = i;
    }
    // The callback keeps its own copy of the options, so a picked index is looked up in the list
    // this drop-down was built from, even if the controller would offer another list by then.
    auto* field = new kit::LodanSelectBase(
        labels, index, [options, onPicked = std::move(onPicked)](int i) { onPicked(options[i].value); },
        kit::LodanSelectBase::Config {
            .label = label, .expand = true, .placeholder = {}, .enabled = true, .compact = false },
        parent);
    field->setObjectName(key);
    return field;
}

// Bundles the settings the three single-line fields share. The key is read as Latin-1, so it has
// to stay plain ASCII to match the names used elsewhere.
kit::KitTextFieldOptions textOptions(const char* key, kit::KitKeyboardKind keyboard,
    std::function<void(const QString&)> onChanged, std::function<void(const QString&)> onSubmitted)
{
    kit::KitTextFieldOptions options;
    options.key = QString::fromLatin1(key);
    options.keyboard = keyboard;
    options.onChanged = std::move(onChanged);
    options.onSubmitted = std::move(onSubmitted);
    return options;
}

// Times serve as their own labels: "08:30" is both shown and handed back to the controller.
QList<BookingFormOption> timeChoices(const QStringList& times)
{
    QList<BookingFormOption> options;
    for (const QString& time : times)
        options.append({ time, time });
    return options;
}

} // namespace

// Everything needed from the inputs and dependencies is read before both are moved into the
// controller; after that line they must not be used here.
BookingFormPanel::BookingFormPanel(
    BookingFormInputs inputs, BookingFormController::Dependencies dependencies, QWidget* parent)
    : QWidget(parent)
{
    const VenueLocalizations& texts = venueLocalizationsOf(parent);
    // The name changes with the booking, its version and the tab's day. A new booking opened on 4
    // March 2025 gives "sch-form-new-0-2025-03-04".
    const QString key = QStringLiteral("sch-form-%1-%2-%3")
                            .arg(inputs.booking ? inputs.booking->booking.id : QStringLiteral("new"))
                            .arg(inputs.booking ? inputs.booking->booking.version : 0)
                            .arg(inputs.tabDay.toString(QStringLiteral("yyyy-MM-dd")));
    setObjectName(key);
    m_priceItems = AppScope::of(parent).read(bookablePriceItemsProvider)->watch({ inputs.org, inputs.venue });
    const bool isNew = !inputs.booking;
    // Copied, not moved: the controller gets the dependencies complete, and the panel has its own
    // way to close.
    m_closeAction = dependencies.onClose;
    m_controller = new BookingFormController(std::move(inputs), std::move(dependencies), this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_frame = new ScheduleSidePanelFrame(
        isNew ? texts.newBooking() : texts.edit(), std::nullopt, [this] { close(); }, this);
    column->addWidget(m_frame);
    QVBoxLayout* body = m_frame->body();
    // Makes a holder with its own layout for each part that is rebuilt. Its place in the body is
    // fixed, so emptying and refilling it leaves the order of the text fields around it unchanged.
    const auto section = [&] {
        auto* holder = new QWidget(m_frame);
        auto* layout = new QVBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(10);
        body->addWidget(holder);
        return layout;
    };
    m_choices = section();
    // The controller is an earlier child of the panel than the frame, so it is deleted before the
    // text fields. The guarded pointer turns null then, and a late callback does nothing.
    QPointer<BookingFormController> c(m_controller);
    // The submitted text is ignored, as a save works from the controller's state, which onChanged
    // has been feeding.
    const auto submit = [this](const QString&) { save(); };
    m_persons = kit::buildKitTextField(texts.people(), 2,
        textOptions(
            "sch-form-persons", kit::KitKeyboardKind::number,
            [c](const QString& t) {
                if (c)
                    c->setPersons(t);
            },
            submit),
        m_frame);
    // The text fields take their content from the state only while the panel is built; rebuild
    // does not write to them. A controller change to one of these values would therefore need its
    // own path to the field.
    m_persons->setText(m_controller->state().persons);
    body->addWidget(m_persons);
    m_people = section();
    m_lanes = section();
    m_guest = kit::buildKitTextField(texts.customerOrGroup(), 80,
        textOptions(
            "sch-form-guest", kit::KitKeyboardKind::text,
            [c](const QString& t) {
                if (c)
                    c->setGuest(t);
            },
            submit),
        m_frame);
    m_guest->setText(m_controller->state().guest);
    body->addWidget(m_guest);
    m_phone = kit::buildKitTextField(texts.phone2(), 20,
        textOptions(
            "sch-form-phone", kit::KitKeyboardKind::phone,
            [c](const QString& t) {
                if (c)
                    c->setPhone(t);
            },
            submit),
        m_frame);
    m_phone->setText(m_controller->state().phone);
    body->addWidget(m_phone);
    m_note = new QPlainTextEdit(m_frame);
    m_note->setObjectName(QStringLiteral("sch-form-note"));
    m_note->setPlainText(m_controller->state().note);
    // Tab moves on to the next control instead of putting a tab character into the note.
    m_note->setTabChangesFocus(true);
    m_note->setAccessibleName(texts.note());
    // Room for three lines plus 16 pixels: a line spacing of 15 gives 15 * 3 + 16 = 61.
    m_note->setFixedHeight(QFontMetrics(m_note->font()).lineSpacing() * 3 + 16);
    connect(m_note, &QPlainTextEdit::textChanged, this, [this] {
        // Cuts the note to 200 UTF-16 units. setPlainText emits textChanged again, so for a pasted
        // text of 250 a nested run sees 200, skips this branch and sends the text on; the outer
        // run then sends the same text. The nesting ends there because the cut text no longer
        // exceeds the limit.
        if (m_note->toPlainText().size() > 200) {
            m_note->setPlainText(m_note->toPlainText().left(200));
            // setPlainText puts the cursor at the start, where further typing would land in front
            // of the note.
            m_note->moveCursor(QTextCursor::End);
        }
        m_controller->setNote(m_note->toPlainText());
    });
    body->addWidget(labelled(texts.note(), m_note, m_frame));
    m_footer = section();
    body->addStretch(1);

    // Both connections stand before start, so a change it causes already redraws the form. The
    // direct rebuild fills the sections first, as nothing has signalled yet.
    connect(m_controller, &BookingFormController::changed, this, &BookingFormPanel::rebuild);
    connect(m_priceItems.get(), &KeyedLoadEntryBase::changed, this, &BookingFormPanel::rebuild);
    rebuild();
    m_controller->start();
}

BookingFormPanel::~BookingFormPanel()
{
    // Children are deleted by the base class destructor, after this body, so the controller is
    // still alive here.
    m_controller->dispose();
}

// The parts leave the layout and stay hidden and unnamed in the panel until they are deleted: one of
// them may be the control whose signal rebuilds the form.
void BookingFormPanel::clear(QVBoxLayout* layout)
{
    // takeAt hands over the layout item but not its widget, so the two are disposed of separately.
    // The four sections hold widgets only; a spacer or nested layout added to one would have no
    // widget to pass on.
    while (QLayoutItem* item = layout->takeAt(0)) {
        discardWidget(item->widget());
        delete item;
    }
}

// Closing is the tab's; not while a save runs.
void BookingFormPanel::close()
{
    // The action may be unset, and calling an empty std::function throws.
    if (!m_controller->state().busy && m_closeAction)
        m_closeAction();
}

void BookingFormPanel::save()
{
    // The button's slot cannot wait for the task, so it runs on its own. Its progress reaches the
    // form through the state's busy flag and error, which rebuild reads.
    runDetached(m_controller->save(), QStringLiteral("schedule.booking_form.save"));
}

void BookingFormPanel::keyPressEvent(QKeyEvent* event)
{
    // While a save runs, Escape goes to the base class, which leaves the event unaccepted so that
    // it travels on to the parent widget.
    if (event->key() == Qt::Key_Escape && !m_controller->state().busy) {
        close();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Replaces the four sections in one pass: remember scroll and focus, clear, build from the state,
// then restore. The controls' callbacks can lead back here, so a control must be fully set up
// before its signal is connected.
void BookingFormPanel::rebuild()
{
    BookingFormController* c = m_controller;
    const BookingFormState& s = c->state();
    const VenueLocalizations& texts = venueLocalizationsOf(this);
    QPointer<BookingFormController> guard(c);
    // What the user is on stays: the body keeps its scroll position, and a control of the rebuilt
    // parts that had the focus hands it to its replacement (a hidden focus would move on and pull
    // the body to wherever the next control sits).
    const int scrolledTo = m_frame->scrollArea()->verticalScrollBar()->value();
    const QString focusKey = rebuiltFocusKey();
    if (!focusKey.isEmpty())
        m_frame->setFocus(Qt::OtherFocusReason);
    // The focus key has to be taken before this point, since clearing strips the old controls of
    // their names. That also makes the later search by name find the new control and not the
    // discarded one.
    clear(m_choices);
    clear(m_people);
    clear(m_lanes);
    clear(m_footer);
    QWidget* host = m_frame;
    QWidget* newError = nullptr;

    // The day may lie before the first day offered (a past day opened by a shortcut): it is shown
    // and kept as it is, never moved to the first day that could be picked.
    auto* day = new kit::LodanDateField(
        { .label = texts.day(),
            .value = QDateTime(s.day, QTime(0, 0)),
            .onChanged =
                [guard](const QDateTime& d) {
                    if (guard)
                        guard->setDay(d.date());
                },
            .firstDate = QDateTime(std::min(c->inputs().firstDay, s.day), QTime(0, 0)),
            .lastDate = QDateTime(c->inputs().firstDay.addDays(366), QTime(0, 0)),
            .accessibleLabel = texts.day(),
            .compact = false,
            .height = std::nullopt },
        host);
    day->setObjectName(QStringLiteral("sch-form-day"));
    m_choices->addWidget(day);
    // Weekly repetition is offered only while creating; an existing booking gets neither the box
    // nor the end date.
    if (c->isNew()) {
        auto* repeat = new QCheckBox(texts.repeatWeekly(), host);
        repeat->setObjectName(QStringLiteral("sch-form-repeat"));
        // Set before the signal is connected: otherwise showing a ticked box would count as a
        // click, call setRepeat and could start another rebuild inside this one.
        repeat->setChecked(s.repeat);
        connect(repeat, &QCheckBox::toggled, this, [guard](bool on) {
            if (guard)
                guard->setRepeat(on);
        });
        m_choices->addWidget(repeat);
        if (s.repeat) {
            // Without a chosen end the field shows four weeks after the booking's day. For 3 March
            // that is 31 March, and the dates offered run from 10 March, one week on, to 366 days
            // after the day.
            auto* until = new kit::LodanDateField(
                { .label = texts.until(),
                    .value = QDateTime(s.repeatUntil.value_or(s.day.addDays(28)), QTime(0, 0)),
                    .onChanged =
                        [guard](const QDateTime& d) {
                            if (guard)
                                guard->setRepeatUntil(d.date());
                        },
                    .firstDate = QDateTime(s.day.addDays(7), QTime(0, 0)),
                    .lastDate = QDateTime(s.day.addDays(366), QTime(0, 0)),
                    .accessibleLabel = texts.until(),
                    .compact = false,
                    .height = std::nullopt },
                host);
            until->setObjectName(QStringLiteral("sch-form-repeat-until"));
            m_choices->addWidget(until);
        }
    }
    m_choices->addWidget(labelled(texts.kind(),
        select(
            QStringLiteral("sch-form-kind"), texts.kind(), c->kindOptions(), s.kindId,
            [guard](const std::optional<QString>& v) {
                // A kind is required, so a pick without a value is dropped; the start and end
                // times are treated the same way.
                if (guard && v)
                    guard->setKind(*v);
            },
            host),
        host));
    auto* times = new QWidget(host);
    auto* timeRow = new QHBoxLayout(times);
    timeRow->setContentsMargins(0, 0, 0, 0);
    timeRow->addWidget(labelled(texts.from2(),
        select(
            QStringLiteral("sch-form-from"), texts.from2(), timeChoices(c->startOptions()), s.starts,
            [guard](const std::optional<QString>& v) {
                if (guard && v)
                    guard->setStart(*v);
            },
            times),
        times));
    timeRow->addWidget(labelled(texts.to2(),
        select(
            QStringLiteral("sch-form-to"), texts.to2(), timeChoices(c->endOptions()), s.ends,
            [guard](const std::optional<QString>& v) {
                if (guard && v)
                    guard->setEnd(*v);
            },
            times),
        times));
    m_choices->addWidget(times);

    m_people->addWidget(labelled(texts.instructor(),
        select(
            QStringLiteral("sch-form-instructor"), texts.instructor(), c->instructorOptions(), s.instructorId,
            [guard](const std::optional<QString>& v) {
                // Here an empty value is a real choice and is passed on, clearing the instructor.
                // The price item below works alike.
                if (guard)
                    guard->setInstructor(v);
            },
            host),
        host));
    // Until the load has a value the list is empty; the entry's changed signal then rebuilds the
    // form with the items.
    const QList<VenuePriceItem> bookable = m_priceItems->state().value.value_or(QList<VenuePriceItem> {});
    m_people->addWidget(labelled(texts.priceList(),
        select(
            QStringLiteral("sch-form-package"), texts.priceList(), c->priceItemOptions(bookable),
            s.priceItemId,
            [guard](const std::optional<QString>& v) {
                if (guard)
                    guard->setPriceItem(v);
            },
            host),
        host));

    m_lanes->addWidget(fieldLabel(texts.lanes(), host));
    auto* chips = new QWidget(host);
    auto* flow = new kit::LodanFlowLayout(6, 6, chips);
    // The chips come from a temporary list that ends with the loop, so each callback keeps its own
    // copy of the lane id.
    for (const BookingFormLaneChip& chip : c->laneChips()) {
        flow->addWidget(new LaneChoiceChip(
            chip.name, chip.selected, chip.state,
            [guard, id = chip.laneId] {
                if (guard)
                    guard->toggleLane(id);
            },
            QStringLiteral("sch-form-lane-") + chip.laneId, chips));
    }
    m_lanes->addWidget(chips);
    auto* laneActions = new QWidget(host);
    auto* laneRow = new QHBoxLayout(laneActions);
    laneRow->setContentsMargins(0, 0, 0, 0);
    auto* all = new QPushButton(texts.allLanes(), laneActions);
    all->setObjectName(QStringLiteral("sch-form-all-lanes"));
    all->setProperty(kit::kKindProperty, QStringLiteral("flat"));
    connect(all, &QPushButton::clicked, this, [guard] {
        if (guard)
            guard->selectAllFreeLanes();
    });
    laneRow->addWidget(all);
    // Going back to a suggested lane makes sense only after a choice by hand, and only when there
    // is a suggestion to go back to.
    if (s.lanesByHand && s.suggestion) {
        auto* again = new QPushButton(texts.suggestALane(), laneActions);
        again->setObjectName(QStringLiteral("sch-form-suggest-again"));
        again->setProperty(kit::kKindProperty, QStringLiteral("flat"));
        connect(again, &QPushButton::clicked, this, [guard] {
            if (guard)
                guard->suggestAgain();
        });
        laneRow->addWidget(again);
    }
    laneRow->addStretch(1);
    m_lanes->addWidget(laneActions);
    if (c->showsSuggestedLane()) {
        QLabel* suggested = fieldLabel(texts.suggestionFirstFree(), host);
        suggested->setObjectName(QStringLiteral("sch-form-suggested"));
        m_lanes->addWidget(suggested);
    }
    if (c->showsNoFreeLane()) {
        QLabel* none = fieldLabel(texts.noFreeLaneOfThisType(), host);
        none->setObjectName(QStringLiteral("sch-form-no-free"));
        QPalette palette = none->palette();
        palette.setColor(QPalette::WindowText, kit::lodanColorsOf(host).dangerText);
        none->setPalette(palette);
        m_lanes->addWidget(none);
    }

    if (s.error) {
        auto* error = new kit::LodanAlertBox({ .level = kit::LodanMessageLevel::error,
                                                 .title = std::nullopt,
                                                 .message = *s.error,
                                                 .lines = {},
                                                 .action = nullptr,
                                                 .emphasis = std::nullopt },
            host);
        error->setObjectName(QStringLiteral("sch-form-error"));
        m_footer->addWidget(error);
        // Only a message that differs from the last one shown is scrolled to; otherwise each
        // rebuild with the same error would pull the user back down to it.
        if (s.error != m_shownError)
            newError = error;
    }
    // Also stored when there is no error, so the same message counts as new once it has been
    // cleared in between.
    m_shownError = s.error;
    auto* buttons = new QWidget(host);
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    auto* cancel = new QPushButton(appLocalizationsOf(this).cancel(), buttons);
    cancel->setObjectName(QStringLiteral("sch-form-cancel"));
    cancel->setEnabled(!s.busy);
    connect(cancel, &QPushButton::clicked, this, [this] { close(); });
    auto* saveButton = new QPushButton(texts.saveBookingLabel({}, {}), buttons);
    saveButton->setObjectName(QStringLiteral("sch-form-save"));
    saveButton->setProperty(kit::kKindProperty, QStringLiteral("success"));
    saveButton->setEnabled(!s.busy);
    connect(saveButton, &QPushButton::clicked, this, &BookingFormPanel::save);
    buttonRow->addStretch(1);
    buttonRow->addWidget(cancel);
    buttonRow->addWidget(saveButton);
    m_footer->addWidget(buttons);

    // The control may not have come back, such as the end date after repetition was switched off,
    // or may be disabled, like the buttons during a save. Focus then stays on the frame.
    if (!focusKey.isEmpty())
        if (auto* again = m_frame->findChild<QWidget*>(focusKey))
            again->setFocus(Qt::OtherFocusReason);
    // Comes after the focus change, which may itself scroll, and before a new error is shown, as
    // the old position would otherwise hide it again.
    m_frame->keepScrolledTo(scrolledTo);
    // A new error is brought into sight: it stands beside the buttons, which may lie below the fold.
    if (newError)
        m_frame->bringIntoView(newError);
}

// The key of the control in the parts rebuild replaces that has the focus; empty when the focus is
// elsewhere (the text fields are built once and stay).
QString BookingFormPanel::rebuiltFocusKey() const
{
    // This is the focus of the whole application, so it may be null or belong to another part of
    // the window; neither is for rebuild to restore.
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !m_frame->isAncestorOf(focus))
        return {};
    // The focus may sit on an inner widget of a field, hence the ancestor test beside the direct
    // comparison.
    for (const QWidget* kept : { static_cast<QWidget*>(m_persons), static_cast<QWidget*>(m_guest),
             static_cast<QWidget*>(m_phone), static_cast<QWidget*>(m_note) })
        if (kept == focus || kept->isAncestorOf(focus))
            return {};
    // Climbs to the nearest named widget: an unnamed inner part of the start time's drop-down
    // yields "sch-form-from". A rebuilt control without a name of its own or on an ancestor below
    // the frame cannot get its focus back.
    for (QWidget* up = focus; up && up != m_frame; up = up->parentWidget())
        if (!up->objectName().isEmpty())
            return up->objectName();
    return {};
}
