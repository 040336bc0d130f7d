/*
 * Shows the people of a station as tiles and leads a tap to the PIN dialog, to the account sign-in
 * or to a helper's activation. The picker fills one layout from its state, and does so again when
 * its width crosses the narrow limit. Waiting steps run as detached coroutines that hold the
 * picker through a QPointer and own copies of the rest, so the picker may go away while a dialog
 * is open. A person sent off to set a PIN is remembered in the controller; a check queued on the
 * event loop finds that person again and opens the PIN dialog.
 */
#include "station/StationPersonPicker.h"

#include "core/async/DetachedTask.h"
#include "core/rpc/StationServerError.h"
#include "kit/format/OutsideText.h"
#include "kit/paint/ElideLines.h"
#include "kit/theme/ThemeContext.h"
#include "kit/theme/ZelmorColors.h"
#include "kit/venue/LodanFlowLayout.h"
#include "kit/widgets/DiscardWidget.h"
#include "l10n/LocalizationScope.h"
#include "station/StationPinDialog.h"
#include "station/StationProviders.h"
#include "station/StationSessionController.h"
#include "station/StationTexts.h"
#include "station/StationWidgets.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int kNarrowBelow = 600;
constexpr int kTileHeight = 96;

// The activation of a helper without a PIN; afterwards the picker, when still there, looks again
// for a person waiting for the PIN dialog.
QCoro::Task<void> activateHelper(
    QPointer<StationPersonPicker> picker, StationHomeActions actions, StationPerson helper)
{
    // Actions and helper are parameters of this coroutine, so they live in its frame for as long
    // as the activation takes, whatever happens to the tile that was tapped.
    QCoro::Task<bool> activation = actions.openHelperActivation(picker, std::move(helper));
    const bool activated = co_await std::move(activation);
    Q_UNUSED(activated);
    // The picker can be deleted during the wait above; the QPointer is null then and nothing more
    // is done.
    if (picker)
        picker->checkPendingPerson();
}

// Runs the PIN dialog for one person to its end. The outcome is dropped here, as the unlock itself
// goes through the shared controller and the picker has nothing to update.
QCoro::Task<void> askForPin(QPointer<StationPersonPicker> picker,
    std::shared_ptr<StationSessionController> station, StationPerson person)
{
    QCoro::Task<bool> dialog = openStationPersonPinDialog(picker, std::move(station), std::move(person));
    const bool unlocked = co_await std::move(dialog);
    Q_UNUSED(unlocked);
}

// The check behind the dialog's pad. A plain function of copies, so the step owns what it works
// with whatever happens to the dialog and its callbacks meanwhile.
QCoro::Task<void> unlockAs(
    std::shared_ptr<StationSessionController> station, StationPerson person, QString pin)
{
    QCoro::Task<void> unlocking = station->unlockStationWithPin(std::move(person), std::move(pin));
    co_await std::move(unlocking);
}

} // namespace

// Works out the note and whether the tile takes a tap once, from the time passed in. Nothing here
// watches the clock, so a tile whose PIN lock runs out stays disabled until a new one is built.
StationPersonTile::StationPersonTile(const StationPerson& person, const StationInfo& station, bool narrow,
    std::chrono::system_clock::time_point now, QWidget* parent)
    : QAbstractButton(parent)
    , m_person(person)
{
    const QString subject = stationSubjectId(person);
    setObjectName(u"station_person_"_s + subject);
    const AppLocalizations& texts = appLocalizationsOf(parent ? parent : this);
    const kit::ZelmorColors colors = kit::zelmorColorsOf(parent ? parent : this);
    const QDateTime current = QDateTime::fromMSecsSinceEpoch(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count());
    std::optional<QDateTime> heldUntil;
    // A lock that ends exactly now counts as over: until 10:05 the tile is held at 10:04:59 and
    // free at 10:05:00.
    if (person.pinLockedUntil && *person.pinLockedUntil > current)
        heldUntil = person.pinLockedUntil;
    QColor noteColor = colors.danger;
    // The first case that fits gives the only note: a paused PIN comes before a missing one, and
    // that before a running lock. The colour stays the danger one except for the missing PIN,
    // which is a step to take and not a refusal.
    if (person.pinHeld) {
        m_note = texts.yourPinIsPausedByThe();
    } else if (!person.hasPin) {
        m_note = texts.noPinYet();
        noteColor = colors.accentText;
    } else if (heldUntil) {
        m_note = texts.tryAgainAt(formatStationUntilTime(this, *heldUntil));
    }
    // A missing PIN does not disable the tile, because the tap is what starts the setup or the
    // activation. After hours no tile takes a tap, whoever it shows.
    const bool enabled = !person.pinHeld && !heldUntil && !station.afterHours;
    setEnabled(enabled);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setMinimumHeight(kTileHeight);
    if (narrow)
        setMinimumWidth(0);
    else
        setFixedWidth(220);
    setSizePolicy(narrow ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 8);
    column->setSpacing(0);
    column->addStretch(1);
    const QString name = stationPersonName(person);
    const QString role = stationRoleText(this, person.role);
    auto* nameLabel = stationLabel(
        name, 17, 600, enabled ? colors.text : colors.textSecondary, this, u"station_name_"_s + subject);
    column->addWidget(nameLabel);
    // The full text is kept beside its label, because fitTexts() replaces the label's own text
    // with the cut one and has to start from the whole again at the next width.
    m_texts.append({ nameLabel, name, 2 });
    column->addSpacing(2);
    auto* roleLabel = stationLabel(role, 13, 400, colors.textSecondary, this, u"station_role_"_s + subject);
    column->addWidget(roleLabel);
    m_texts.append({ roleLabel, role, 2 });
    if (m_note) {
        column->addSpacing(4);
        auto* noteLabel = stationLabel(*m_note, 12.5, 500, noteColor, this, u"station_note_"_s + subject);
        column->addWidget(noteLabel);
        m_texts.append({ noteLabel, *m_note, 2 });
    }
    column->addStretch(1);
    // Without this the labels would lie between the mouse and the button; presses and hover are
    // meant for the tile as a whole.
    for (QLabel* label : findChildren<QLabel*>())
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    QString accessible = name + u", "_s + role;
    if (m_note)
        accessible += u", "_s + *m_note;
    // Built from the uncut texts and set before fitTexts(), which uses it as the tooltip when
    // something had to be cut.
    setAccessibleName(accessible);
    fitTexts();
}

void StationPersonTile::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    fitTexts();
}

// Cuts the texts for the width inside the margins and sets the height to match. A tile 220 wide
// with margins of 16 leaves 188 for the text.
void StationPersonTile::fitTexts()
{
    const QMargins margins = layout()->contentsMargins();
    const int width = this->width() - margins.left() - margins.right();
    // setFixedHeight() below can cause another resize event and so another call. The width is the
    // same by then, and this test ends the round; m_fittedWidth is therefore set before any label
    // changes.
    if (width <= 0 || width == m_fittedWidth)
        return;
    m_fittedWidth = width;
    bool cut = false;
    for (const FittedText& fitted : std::as_const(m_texts)) {
        const QString shown = kit::elideToLines(fitted.text, fitted.label->font(), width, fitted.lines);
        fitted.label->setText(shown);
        cut = cut || shown != fitted.text;
    }
    // The name and note come from the server: shown as written, never as markup.
    kit::setPlainToolTip(this, cut ? accessibleName() : QString());
    // Measured after the labels hold their cut texts, so the height follows what is shown. Short
    // texts still give a tile of kTileHeight.
    setFixedHeight(std::max(kTileHeight, layout()->totalHeightForWidth(this->width())));
}

void StationPersonTile::paintEvent(QPaintEvent*)
{
    const kit::ZelmorColors colors = kit::zelmorColorsOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        p.setOpacity(0.7);
    p.setBrush(underMouse() && isEnabled() ? colors.field : colors.surface);
    p.setPen(QPen(hasFocus() ? colors.accent : colors.border, hasFocus() ? 2 : 1));
    // The rectangle is inset by 1 because the pen is centred on the outline: the focus pen, 2
    // wide, then just reaches the widget's edge and is not clipped.
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 14, 14);
}

void StationPersonTile::keyPressEvent(QKeyEvent* event)
{
    // QAbstractButton presses on Space by itself; Return and Enter are added here. Disabled tiles
    // leave them to the base class.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && isEnabled()) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

StationPersonPicker::StationPersonPicker(StationPickPerson state,
    std::shared_ptr<StationSessionController> station, StationHomeActions actions, QWidget* parent)
    : QWidget(parent)
    , m_state(std::move(state))
    , m_station(std::move(station))
    , m_actions(std::move(actions))
{
    setObjectName(u"quarn_station_picker"_s);
    // The layout is made once and stays; build() only empties and refills it and counts on it
    // being a QVBoxLayout.
    new QVBoxLayout(this);
    build();
    schedulePendingCheck();
}

void StationPersonPicker::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Only crossing the limit rebuilds: going from 640 to 590 does, going from 900 to 700 does
    // not. The constructor's build used whatever width the widget had before it was laid out, and
    // this puts it right.
    if (m_narrow != (width() < kNarrowBelow))
        build();
}

void StationPersonPicker::build()
{
    m_narrow = width() < kNarrowBelow;
    const bool narrow = *m_narrow;
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    // takeAt() hands over the layout item but deleting that does not delete its widget, so the two
    // are disposed of separately.
    while (QLayoutItem* item = layout->takeAt(0)) {
        discardWidget(item->widget());
        delete item;
    }
    // The list holds plain pointers to the tiles just discarded; it must be empty before the early
    // return for an empty list of people below, or it would keep them.
    m_tiles.clear();
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(12);
    const AppLocalizations& texts = appLocalizationsOf(this);
    const kit::ZelmorColors colors = kit::zelmorColorsOf(this);
    const StationInfo& info = m_state.station;

    auto* header = new QWidget(this);
    header->setObjectName(u"station_header"_s);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    // The venue's name, else the organisation's, else an empty text.
    const QString place = info.venueName.value_or(info.orgName.value_or(QString()));
    auto* title = stationLabel(
        texts.stationTitle(info.label, place), 20, 700, colors.text, header, u"station_title"_s);
    title->setWordWrap(false);
    // An ignored width lets a long title shrink to the room the buttons leave and not widen the
    // whole picker. The tooltip carries the full title.
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    kit::setPlainToolTip(title, title->text());
    row->addWidget(title, 1);

    QList<QPushButton*> buttons;
    if (info.isAxis) {
        auto* code
            = stationButton(texts.signInWithADailyCode(), u"flat"_s, 44, u"station_backup_code"_s, header);
        // The click handler calls the action without a test of its own. Calling an empty
        // std::function throws, so a button without an action has to stay disabled; the account
        // button below keeps the same rule.
        code->setEnabled(static_cast<bool>(m_actions.requestStartScreen));
        connect(code, &QPushButton::clicked, this, [this] { m_actions.requestStartScreen(); });
        buttons << code;
    }
    auto* account
        = stationButton(texts.signInWithAnAccount(), u"flat"_s, 44, u"station_login_account"_s, header);
    account->setEnabled(static_cast<bool>(m_actions.requestAccountSignIn));
    connect(account, &QPushButton::clicked, this, [this] { m_actions.requestAccountSignIn(); });
    buttons << account;
    layout->addWidget(header);
    // In the narrow form the buttons move out of the header to a row of their own under it, pushed
    // to the right, which leaves the title the full width.
    if (narrow) {
        auto* wrap = new QWidget(this);
        auto* flow = new QHBoxLayout(wrap);
        flow->setContentsMargins(0, 0, 0, 0);
        flow->addStretch(1);
        for (QPushButton* button : buttons) {
            button->setParent(wrap);
            flow->addWidget(button);
        }
        layout->addWidget(wrap);
    } else {
        for (QPushButton* button : buttons)
            row->addWidget(button);
    }

    if (info.afterHours) {
        layout->addWidget(stationLabel(
            stationAfterHoursText(this, info), 15, 600, colors.danger, this, u"station_after_hours"_s));
    }
    if (info.trustWarning && info.trustedUntil) {
        const LocalizationScope* scope = LocalizationScope::find(this);
        const QLocale locale = scope ? scope->locale() : QLocale();
        // The date is that of the local day: an end at 23:30 UTC on the 4th reads as the 5th one
        // hour east of UTC.
        const QString date = locale.toString(info.trustedUntil->toLocalTime().date(), QLocale::ShortFormat);
        layout->addWidget(stationLabel(texts.trustInThisComputerEndsOn(date), 13, 400, colors.textSecondary,
            this, u"station_trust_warning"_s));
    }

    if (m_state.people.isEmpty()) {
        auto* empty = stationLabel(
            texts.noPeopleWithCashDeskAccess(), 15, 400, colors.textSecondary, this, u"station_empty"_s);
        empty->setAlignment(Qt::AlignCenter);
        layout->addWidget(empty, 1);
        return;
    }
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(u"station_people"_s);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* holder = new QWidget(scroll);
    auto* flow = new kit::LodanFlowLayout(16, 16, holder);
    // The clock comes from a provider and falls back to the system's. It is read once before the
    // loop, so every lock in the list is compared with the same moment.
    const StationSessionController::Clock clock = AppScope::of(this).read(stationClockProvider);
    const auto now = clock ? clock() : std::chrono::system_clock::now();
    for (const StationPerson& person : m_state.people) {
        auto* tile = new StationPersonTile(person, info, narrow, now, holder);
        // 48 is the left and right margin of the layout together: a picker 500 wide gives tiles of
        // 452, and none gets narrower than 200.
        if (narrow)
            tile->setFixedWidth(qMax(200, width() - 48));
        // The handler holds its own copy of the person and does not refer back into the list.
        connect(tile, &QAbstractButton::clicked, this, [this, person] { tapped(person); });
        // The filter sees a key before the tile does, which is how the arrows reach eventFilter()
        // instead of the button's own handling.
        tile->installEventFilter(this);
        flow->addWidget(tile);
        m_tiles << tile;
    }
    scroll->setWidget(holder);
    layout->addWidget(scroll, 1);
}

bool StationPersonPicker::eventFilter(QObject* watched, QEvent* event)
{
    // Arrow keys move between the tiles that take a tap.
    if (event->type() == QEvent::KeyPress) {
        auto* tile = qobject_cast<StationPersonTile*>(watched);
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int step = (key == Qt::Key_Right || key == Qt::Key_Down) ? 1
            : (key == Qt::Key_Left || key == Qt::Key_Up)               ? -1
                                                                       : 0;
        if (tile && step) {
            // Walks in list order and skips disabled tiles, without wrapping round. With the third
            // of four tiles disabled, Right on the second goes to the fourth, and Right on the
            // fourth leaves the focus where it is. Up and Down also move by one tile, not by a
            // row.
            for (qsizetype i = m_tiles.indexOf(tile) + step; i >= 0 && i < m_tiles.size(); i += step)
                if (m_tiles[i]->isEnabled()) {
                    m_tiles[i]->setFocus(Qt::TabFocusReason);
                    break;
                }
            // The arrow is consumed even when no tile was found, so the focus does not leave the
            // tiles that way.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void StationPersonPicker::tapped(const StationPerson& person)
{
    QPointer<StationPersonPicker> self(this);
    // Helpers are sorted out first, since the next test for a missing PIN would also catch them
    // and send them to the account sign-in.
    if (!person.hasPin && person.isHelper()) {
        if (!m_actions.openHelperActivation)
            return;
        runDetached(activateHelper(self, m_actions, person), u"station_picker.helper"_s);
        return;
    }
    if (!person.hasPin) {
        // Stored in the controller and not in the picker, so it survives this picker; a picker
        // over the same controller opens the dialog once the person has a PIN.
        m_station->setPendingSubject(stationSubjectId(person));
        if (m_actions.requestPinSetup)
            m_actions.requestPinSetup();
        if (m_actions.requestAccountSignIn)
            m_actions.requestAccountSignIn();
        return;
    }
    runDetached(askForPin(self, m_station, person), u"station_picker.pin"_s);
}

bool StationPersonPicker::keepFor(const StationPickPerson& state)
{
    // A false result means that the present tiles cannot stand for the new state.
    if (!(state == m_state))
        return false;
    // An equal state is not enough when somebody has a lock time: the tile's note and its enabled
    // state depend on when it was built. Any lock time counts here, even one already past, since
    // the tile may still show it as running.
    for (const StationPerson& person : m_state.people)
        if (person.pinLockedUntil)
            return false;
    schedulePendingCheck();
    return true;
}

void StationPersonPicker::schedulePendingCheck()
{
    if (!m_station->pendingSubjectId())
        return;
    // Runs from the event loop, after the constructor or keepFor() has returned, and is dropped if
    // the picker is deleted first. Several checks may be queued; the first to open a dialog clears
    // the pending person and the others then find none.
    QTimer::singleShot(0, this, &StationPersonPicker::checkPendingPerson);
}

void StationPersonPicker::checkPendingPerson()
{
    // Read again, because the pending person may have changed since the check was queued.
    const std::optional<QString> pending = m_station->pendingSubjectId();
    if (!pending)
        return;
    const StationPerson* person = nullptr;
    for (const StationPerson& candidate : m_state.people)
        if (stationSubjectId(candidate) == *pending) {
            person = &candidate;
            break;
        }
    // The person stays pending when not in the list or still without a PIN, so a later check with
    // a newer state can succeed.
    if (!person || !person->hasPin)
        return;
    // Another dialog is open above the picker: not now.
    if (QApplication::activeModalWidget())
        return;
    const StationPerson chosen = *person;
    // Cleared before the dialog starts, so no second check opens another one for the same person.
    // After a cancel the dialog does not come back by itself; it takes a tap.
    m_station->clearPendingSubject();
    runDetached(askForPin(QPointer<StationPersonPicker>(this), m_station, chosen), u"station_picker.pin"_s);
}

QCoro::Task<bool> openStationPersonPinDialog(
    QWidget* context, std::shared_ptr<StationSessionController> station, StationPerson person)
{
    const QString name = stationPersonName(person);
    const QString role = stationRoleText(context, person.role);
    // Not a coroutine itself: the lambda only starts the step, which outlives it.
    StationPinSubmit submit = [station, person](const QList<int>& digits) {
        return unlockAs(station, person, joinedPin(digits));
    };
    // The text is looked up from the pad that shows the refusal and not from the context, which
    // may have been replaced while the dialog was open.
    StationPinErrorText errorText
        = [](const QObject* pad, const StationServerError& error) { return stationErrorText(pad, error); };
    QCoro::Task<bool> dialog
        = openPersonPinDialog(context, name, role, std::move(submit), std::move(errorText));
    const bool unlocked = co_await std::move(dialog);
    co_return unlocked;
}
