/*
 * Provides the PIN controls of staff and helper rows: a menu button, the coroutines behind its
 * entries and the pill that names a helper's PIN state. Choosing an entry starts its coroutine
 * detached; it asks for confirmation where the step calls for it, runs one call and leaves the
 * outcome as an action note, after which helper actions can trigger a reload. Rows may be rebuilt
 * during any wait, so the scope, the success text and the window are fetched before the first one,
 * and afterwards widgets are reached only through QPointers.
 */
#include "admin/VenuePinMenus.h"

#include "admin/AdminViewParts.h"
#include "admin/StaffCalls.h"
#include "admin/VenueHelperPinCodeDialog.h"
#include "core/async/DetachedTask.h"
#include "core/scope/AppScope.h"
#include "kit/dialogs/ConfirmDialogs.h"
#include "kit/dialogs/KitStandardTexts.h"
#include "kit/format/DateTimeFormat.h"
#include "kit/format/OutsideText.h"
#include "kit/theme/LodanColors.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/LodanPills.h"
#include "l10n/LocalizationScope.h"
#include "l10n/VenueErrorText.h"

#include <QMenu>

using namespace Qt::StringLiterals;
using kit::LodanMessageLevel;

namespace {

constexpr int kIconSize = 20;

QString failureOf(const QWidget* context, const std::exception& error)
{
    return readVenueErrorText(context, venueLocalizationsOf(context), error);
}

// Where a failure is put into words: the menu, or once the panel rebuilt its rows, the window it
// stood in. The catalogue is looked up again after every wait, as the language may have changed.
struct PinPlace {
    // The window is looked up at once, because a menu that has been deleted can no longer name it.
    explicit PinPlace(QWidget* menu)
        : menu(menu)
        , window(menu ? menu->window() : nullptr)
    {
    }
    QWidget* alive() const { return menu ? menu.data() : window.data(); }

    QPointer<QWidget> menu;
    QPointer<QWidget> window;
};

// Gives no text when both the menu and its window are gone, as there is then no widget left to
// find the catalogue through.
std::optional<QString> failureAt(const PinPlace& place, const std::exception& error)
{
    if (QWidget* where = place.alive())
        return failureOf(where, error);
    return std::nullopt;
}

// Runs one PIN call and leaves its outcome as the panel's note.
QCoro::Task<bool> runPinCall(
    PinPlace place, kit::LodanActionNoteControllerPtr note, QCoro::Task<void> call, QString success)
{
    // `failed` is kept apart from the text because the text can be missing when no widget is left.
    // The call has still failed then and must not fall through to the success note.
    std::optional<QString> failure;
    bool failed = false;
    try {
        co_await std::move(call);
    } catch (const std::exception& error) {
        failed = true;
        failure = failureAt(place, error);
    }
    if (failed) {
        if (failure)
            kit::showActionNote(note, LodanMessageLevel::error, *failure);
        co_return false;
    }
    kit::showActionNote(note, LodanMessageLevel::info, success);
    co_return true;
}

// The wording of one confirmation. The strings are held by value, so they stay valid while the
// dialog waits. `destructive` is set for the steps that stop a PIN from working and left off for
// unblocking.
struct PinQuestion {
    QString title;
    QString message;
    QString confirm;
    bool destructive = false;
};

QCoro::Task<bool> confirmPinStep(QWidget* context, PinQuestion question)
{
    const QString cancel = kit::kitCancelText(context);
    const bool yes = co_await kit::showLodanConfirm(
        context, cancel, question.confirm, question.message, question.title, question.destructive);
    co_return yes;
}

} // namespace

VenuePinMenuButton::VenuePinMenuButton(
    const QString& key, const QString& label, QList<PinMenuEntry> entries, QWidget* parent)
    : QPushButton(parent)
    , m_entries(std::move(entries))
{
    setObjectName(key);
    setProperty(kit::kKindProperty, u"flat"_s);
    kit::setPlainToolTip(this, label);
    setAccessibleName(label);
    setFixedSize(36, 36);
    // A temporary icon button supplies the themed icon and its size. Only these two are copied,
    // and it is deleted before control returns to the event loop, so it is never seen.
    const QPushButton* look = adminview::iconButton(kit::LodanGlyph::moreVertical, kIconSize,
        kit::lodanColorsOf(parent).textSecondary, label, QString(), {}, this);
    setIcon(look->icon());
    setIconSize(look->iconSize());
    delete look;
    connect(this, &QPushButton::clicked, this, &VenuePinMenuButton::toggleMenu);
}

// Opens the menu, or closes it if it is open. The menu is made anew from m_entries each time and
// deletes itself on closing, so entries set in the meantime appear at the next opening.
void VenuePinMenuButton::toggleMenu()
{
    if (m_menu && m_menu->isVisible()) {
        m_menu->close();
        return;
    }
    auto* menu = new QMenu(this);
    menu->setObjectName(objectName() + u"-entries"_s);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // A press on this button while the menu is open only closes it.
    menu->setAttribute(Qt::WA_NoMouseReplay);
    menu->setToolTipsVisible(true);
    // An entry without an action reads as such.
    menu->setStyleSheet(
        u"QMenu::item:disabled { color: %1; }"_s.arg(kit::lodanColorsOf(this).textMuted.name()));
    for (const PinMenuEntry& entry : m_entries) {
        QAction* action = menu->addAction(entry.text);
        action->setObjectName(entry.key);
        action->setToolTip(kit::plainToolTip(entry.text));
        // An entry with no action becomes a disabled line of text; the paused note in the helper
        // menu is one.
        action->setEnabled(static_cast<bool>(entry.action));
        // After the menu is done with its click: an entry may rebuild the list holding this button.
        if (entry.action)
            connect(action, &QAction::triggered, this, entry.action, Qt::QueuedConnection);
    }
    m_menu = menu;
    // popup() returns at once, unlike exec(), so the menu is still open when this method ends. The
    // point is the button's lower left corner.
    menu->popup(mapToGlobal(QPoint(0, height())));
}

VenuePinMenuButton* buildStaffPinMenu(const QString& orgId, const QString& personId, const QString& name,
    const kit::LodanActionNoteControllerPtr& note, QWidget* parent)
{
    const VenueLocalizations& texts = venueLocalizationsOf(parent);
    // The button is created without entries because their callbacks need a pointer to it; they are
    // set once that pointer exists.
    auto* button
        = new VenuePinMenuButton(u"venue-pin-menu-"_s + personId, texts.pinActions(name), {}, parent);
    QPointer<QWidget> context(button);
    // Makes the callback for one entry: `false` unblocks the PIN, `true` invalidates it. Both
    // lambdas capture by value, since the reference parameters are long gone when the user picks
    // an entry.
    const auto action = [=](bool invalidate) {
        return [=] {
            if (context)
                runDetached(runStaffPinAction(context, orgId, personId, name, note, invalidate),
                    u"venue_pin.staff"_s);
        };
    };
    button->setEntries({
        { u"venue-pin-unblock-"_s + personId, texts.unblockPin(), action(false) },
        { u"venue-pin-reset-"_s + personId, texts.invalidatePin(), action(true) },
    });
    return button;
}

// `context` must be alive on entry, which the menu callback checks. It is used for the lookups and
// the question; after that only `place` is consulted.
QCoro::Task<void> runStaffPinAction(QWidget* context, QString orgId, QString personId, QString name,
    kit::LodanActionNoteControllerPtr note, bool invalidate)
{
    const PinPlace place(context);
    AppScope& scope = AppScope::of(context);
    const VenueLocalizations& texts = venueLocalizationsOf(context);
    // Chosen before the question is shown, as the widget that leads to the catalogue may be gone
    // once the call has finished.
    const QString success = invalidate ? texts.pinInvalidated2() : texts.pinUnblocked2();
    const PinQuestion question = invalidate
        ? PinQuestion { texts.invalidateThisPin(), texts.thePinOfWillStopWorking(name), texts.invalidatePin(),
              true }
        : PinQuestion { texts.unblockThisPin(), texts.willBeAbleToEnterTheir(name), texts.unblockPin(),
              false };
    const bool yes = co_await confirmPinStep(context, question);
    if (!yes)
        co_return;
    // The old note is cleared only after a yes, so cancelling leaves the previous outcome
    // readable.
    kit::clearActionNote(note);
    QCoro::Task<void> call = staffPinCall(scope, orgId, personId, invalidate);
    co_await runPinCall(place, note, std::move(call), success);
}

VenuePinMenuButton* buildHelperPinMenu(const HelperPinMenuInputs& inputs, QWidget* parent)
{
    const VenueLocalizations& texts = venueLocalizationsOf(parent);
    auto* button = new VenuePinMenuButton(
        u"venue-hpin-menu-"_s + inputs.helperId, texts.helperPinActions(inputs.name), {}, parent);
    QPointer<QWidget> context(button);
    const QString id = inputs.helperId;
    QList<PinMenuEntry> entries;
    // helperPinMenuEntries() decides from `held` and `canManage` which entries appear and in what
    // order. The switch only attaches the key, the wording and the action to each.
    for (const HelperPinMenuEntry entry : helperPinMenuEntries(inputs.held, inputs.canManage)) {
        switch (entry) {
        case HelperPinMenuEntry::issueCode:
            entries.append({ u"venue-hpin-issue-"_s + id, texts.issueActivationCode(), [context, inputs] {
                                if (context)
                                    runDetached(issueHelperPinCode(context, inputs), u"venue_pin.code"_s);
                            } });
            break;
        case HelperPinMenuEntry::pausedNote:
            entries.append({ u"venue-hpin-held-"_s + id, texts.pinPausedByTheZorarManager(), {} });
            break;
        case HelperPinMenuEntry::togglePause:
            // One entry serves both directions. Its wording follows `held` as it was when the menu
            // was built, and toggleHelperPinHold() receives the same copy, so wording and effect
            // agree.
            entries.append({ u"venue-hpin-hold-"_s + id,
                inputs.held ? texts.liftThePause() : texts.pausePin(), [context, inputs] {
                    if (context)
                        runDetached(toggleHelperPinHold(context, inputs), u"venue_pin.hold"_s);
                } });
            break;
        case HelperPinMenuEntry::invalidate:
            entries.append({ u"venue-hpin-reset-"_s + id, texts.invalidatePin(), [context, inputs] {
                                if (context)
                                    runDetached(resetHelperPin(context, inputs), u"venue_pin.reset"_s);
                            } });
            break;
        }
    }
    button->setEntries(std::move(entries));
    return button;
}

// Takes a QPointer, unlike the other helper actions, because it needs the menu again after the
// call to place the dialog over it. No question is asked first.
QCoro::Task<void> issueHelperPinCode(QPointer<QWidget> menu, HelperPinMenuInputs inputs)
{
    if (!menu)
        co_return;
    const PinPlace place(menu);
    AppScope& scope = AppScope::of(menu);
    kit::clearActionNote(inputs.note);
    std::optional<HelperPinCodeGrant> grant;
    std::optional<QString> failure;
    try {
        const AdminVenue venue { inputs.orgId, inputs.venueId };
        grant = co_await createHelperPinCode(scope, venue, inputs.helperId);
    } catch (const std::exception& error) {
        failure = failureAt(place, error);
    }
    // No grant means the call failed. The note is left out if neither the menu nor its window was
    // there to word it.
    if (!grant) {
        if (failure)
            kit::showActionNote(inputs.note, LodanMessageLevel::error, *failure);
        co_return;
    }
    // The reload comes before the dialog because this coroutine then waits until the dialog is
    // closed, and the list would show the old PIN state for all that time.
    if (inputs.reload)
        inputs.reload();
    // A code issued after its menu went away is not shown.
    if (!menu)
        co_return;
    co_await runHelperPinCodeDialog(menu, inputs.name, *grant);
}

QCoro::Task<void> toggleHelperPinHold(QWidget* context, HelperPinMenuInputs inputs)
{
    const PinPlace place(context);
    AppScope& scope = AppScope::of(context);
    const VenueLocalizations& texts = venueLocalizationsOf(context);
    // The new state is the opposite of the one in the menu's copy: `held` false gives `pausing`
    // true, which asks first and then sends true; `held` true lifts the pause without a question
    // and sends false.
    const bool pausing = !inputs.held;
    const QString success = pausing ? texts.helperPinPaused() : texts.pinPauseLifted();
    if (pausing) {
        const PinQuestion question { texts.pauseTheHelperSPin(), texts.willNotBeAbleToEnter(inputs.name),
            texts.pausePin(), true };
        const bool yes = co_await confirmPinStep(context, question);
        if (!yes)
            co_return;
    }
    kit::clearActionNote(inputs.note);
    QCoro::Task<void> call = holdHelperPinCall(scope, inputs.orgId, inputs.helperId, pausing);
    co_await runPinCall(place, inputs.note, std::move(call), success);
    // Runs after a failure as well as after success, since runPinCall() has already left the note
    // and the row should show the state the server now reports.
    if (inputs.reload)
        inputs.reload();
}

QCoro::Task<void> resetHelperPin(QWidget* context, HelperPinMenuInputs inputs)
{
    const PinPlace place(context);
    AppScope& scope = AppScope::of(context);
    const VenueLocalizations& texts = venueLocalizationsOf(context);
    const QString success = texts.helperPinInvalidatedIssueANew();
    // Marked destructive, and asked whatever the helper's current state is, because the PIN in use
    // stops working.
    const PinQuestion question { texts.invalidateTheHelperSPin(), texts.theCurrentPinOfWillStop(inputs.name),
        texts.invalidatePin(), true };
    const bool yes = co_await confirmPinStep(context, question);
    if (!yes)
        co_return;
    kit::clearActionNote(inputs.note);
    QCoro::Task<void> call = resetHelperPinCall(scope, inputs.orgId, inputs.helperId);
    co_await runPinCall(place, inputs.note, std::move(call), success);
    // As with pausing, the result of the call is not consulted: the list is fetched again either
    // way.
    if (inputs.reload)
        inputs.reload();
}

QWidget* buildHelperPinPill(const VenueHelperPinState& state, const QDateTime& now, QWidget* parent)
{
    const VenueLocalizations& texts = venueLocalizationsOf(parent);
    // One kind is chosen for the moment `now`, and both the text and the tone follow from it.
    // Nothing here updates the pill later, so a code that runs out is shown as such only when the
    // row is built again.
    const HelperPinPillKind kind = helperPinPillKind(state, now);
    QString text;
    switch (kind) {
    case HelperPinPillKind::paused:
        text = texts.pinPaused();
        break;
    case HelperPinPillKind::codeValid:
        // This is the only kind whose text carries data of its own, the time at which the code
        // expires.
        text = texts.activationCodeValidUntil(formatTimeHm(state.codeExpiresAt));
        break;
    case HelperPinPillKind::noPin:
        text = texts.noPin();
        break;
    case HelperPinPillKind::pinSet:
        text = texts.pinSet();
        break;
    }
    auto* pill = new kit::LodanStatusPill(text, helperPinPillTone(kind), parent);
    pill->setObjectName(u"venue-hpin-pill-"_s + state.helperId);
    return pill;
}
