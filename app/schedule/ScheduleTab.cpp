/*
 * Builds the schedule page out of the controller's state: a toolbar, an optional note, the day or
 * week, a side panel and a toast. The controller's changed signal leads to rebuild, which throws
 * away the cheap parts, makes them anew and moves the costly ones (grids, form, detail, problems)
 * into the new body. User actions go the other way, through callbacks that hold a guarded pointer
 * to the controller, so a late click after its end does nothing. The constructor connects and
 * starts the controller before the first rebuild, and the destructor disposes of it. Resizing
 * rebuilds only when a width limit is crossed and otherwise just moves the sheet and the toast.
 */
#include "schedule/ScheduleTab.h"

#include "core/async/DetachedTask.h"
#include "core/errors/ServerErrorCode.h"
#include "core/rpc/RpcProviders.h"
#include "core/scope/AppScope.h"
#include "kit/dialogs/ConfirmDialogs.h"
#include "kit/kiosk/QuarnBrand.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/LodanAlertBox.h"
#include "kit/venue/LodanCards.h"
#include "kit/widgets/DiscardWidget.h"
#include "l10n/LocalizationScope.h"
#include "l10n/VenueErrorText.h"
#include "schedule/ProblemFixButtons.h"
#include "schedule/QuickBooking.h"
#include "schedule/ScheduleBlockDialog.h"
#include "schedule/ScheduleDates.h"
#include "schedule/ScheduleDayGrid.h"
#include "schedule/ScheduleLabels.h"
#include "schedule/ScheduleProblemRow.h"
#include "schedule/ScheduleProviders.h"
#include "schedule/ScheduleSidePanelFrame.h"
#include "schedule/ScheduleToastView.h"
#include "schedule/ScheduleToolbar.h"
#include "schedule/SeriesScopeDialog.h"
#include "schedule/ShiftForm.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Tells whether keys are being typed into this widget, so that the schedule's shortcuts can keep
// out of the way. Null is allowed, as when nothing has the focus: qobject_cast of null gives null,
// so the answer is false.
bool isTextInput(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget)
        || qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget);
}

// A rebuild may start inside a click of the widget it replaces: the old one is hidden and unnamed at
// once, and deleted once its events are done; until then it stays in the tab, so a late step of it
// still finds its scopes. The pointer is cleared, so nothing shows the old one again.
template<class W> void retire(QPointer<W>& widget)
{
    discardWidget(widget);
    widget = nullptr;
}

// Pixels kept free below the toast, and on each of its two sides, in placeToast.
constexpr int kToastBottom = 20;
constexpr int kToastSide = 16;

// The tab's dialogs. Each is a plain function of copies that the tab's callbacks only start, so a
// step owns what it works with while it waits; none opens over a tab that is gone.

QCoro::Task<bool> confirmCopyWeek(QPointer<QWidget> tab)
{
    // The guarded pointer is empty once the tab is deleted. The answer is then "not confirmed", so
    // the caller copies nothing.
    if (!tab)
        co_return false;
    const VenueLocalizations& texts = venueLocalizationsOf(tab);
    QCoro::Task<bool> asking = kit::showLodanConfirm(tab, appLocalizationsOf(tab).cancel(), texts.copyPart(),
        texts.copyStaffShiftsFromThePrevious(), texts.copyPreviousWeek());
    const bool confirmed = co_await std::move(asking);
    co_return confirmed;
}

// Unlike the dialogs below, which are handed their rpc, this one makes it from the tab's scope.
// The client is read from the scope at each call rather than kept, so the dialog uses whichever
// one the scope holds then. With the tab gone the result is a default one.
QCoro::Task<QuickBookingResult> openQuickBooking(QPointer<QWidget> tab, QString org, QString venue,
    ScheduleDay day, NewBookingRequest request, int latestEnd)
{
    if (!tab)
        co_return QuickBookingResult {};
    AppScope* scope = &AppScope::of(tab);
    std::function<ScheduleRpc()> rpc = [scope] { return scope->read(appRpcClientProvider); };
    QCoro::Task<QuickBookingResult> dialog = showQuickBookingDialog(
        tab, std::move(org), std::move(venue), std::move(day), std::move(request), latestEnd, std::move(rpc));
    const QuickBookingResult result = co_await std::move(dialog);
    co_return result;
}

// The answer is the text the form ends with. No value comes back when the tab is gone, the same as
// from the two block dialogs below.
QCoro::Task<std::optional<QString>> openShiftForm(QPointer<QWidget> tab, QString org, QString venue,
    ShiftDialogRequest request, std::function<ScheduleRpc()> rpc)
{
    if (!tab)
        co_return std::nullopt;
    QCoro::Task<std::optional<QString>> form
        = showShiftForm(tab, std::move(org), std::move(venue), std::move(request), std::move(rpc));
    const std::optional<QString> message = co_await std::move(form);
    co_return message;
}

QCoro::Task<std::optional<QString>> openBlockDialog(QPointer<QWidget> tab, QString org, QString venue,
    ScheduleDay day, MinuteRange offered, std::function<ScheduleRpc()> rpc)
{
    if (!tab)
        co_return std::nullopt;
    QCoro::Task<std::optional<QString>> dialog = showScheduleBlockDialog(
        tab, std::move(org), std::move(venue), std::move(day), offered, std::move(rpc));
    const std::optional<QString> message = co_await std::move(dialog);
    co_return message;
}

QCoro::Task<std::optional<QString>> openBlockRemoval(
    QPointer<QWidget> tab, QString org, QString venue, ScheduleBlock block, std::function<ScheduleRpc()> rpc)
{
    if (!tab)
        co_return std::nullopt;
    QCoro::Task<std::optional<QString>> dialog = showScheduleBlockRemoveDialog(
        tab, std::move(org), std::move(venue), std::move(block), std::move(rpc));
    const std::optional<QString> message = co_await std::move(dialog);
    co_return message;
}

// A dragged booking's change, while the controller is there.
QCoro::Task<void> applyBookingChangeOf(QPointer<ScheduleTabController> controller, BookingChange change)
{
    // The pointer is tested once, before the change is moved into the controller's own task. A
    // grid that hands over a drag after the controller has gone gets a task that finishes without
    // doing anything.
    if (!controller)
        co_return;
    QCoro::Task<void> applying = controller->applyBookingChange(std::move(change));
    co_await std::move(applying);
}

} // namespace

ScheduleTab::ScheduleTab(ScheduleTabContext context, QWidget* parent)
    : QWidget(parent)
    , m_context(std::move(context))
{
    setObjectName(QStringLiteral("venue-schedule-tab-") + m_context.venueId);
    // The page holds the keys while none of its controls has them (setFocus below), but it is no
    // stop of Tab or of a click: it is not a control.
    setFocusPolicy(Qt::NoFocus);
    m_column = new QVBoxLayout(this);
    // Clear of the rail and the window's top edge, as the week view is.
    m_column->setContentsMargins(kPageSide, kPageTop, kPageSide, 0);
    m_column->setSpacing(8);
    setAutoFillBackground(true);

    // The scope is found through the parent, so the tab has to be made inside a widget tree that
    // has one. The providers are read here once, while the rpc client is read again for each use.
    AppScope* scope = &AppScope::of(parent);
    m_controller = new ScheduleTabController(
        ScheduleTabController::Dependencies {
            .org = m_context.org,
            .venue = m_context.venueId,
            .rank = m_context.rank,
            .days = scope->read(scheduleDayProvider),
            .weeks = scope->read(scheduleWeekProvider),
            .rpc = [scope] { return scope->read(appRpcClientProvider); },
            .dialogs = dialogs(),
            .localToday = {},
        },
        this);
    // Connected before start, so a change that start reports at once is not missed. The rebuild
    // after it draws the first picture even when start reports nothing, which shows the spinner
    // while no data is there.
    connect(m_controller, &ScheduleTabController::changed, this, &ScheduleTab::rebuild);
    m_controller->start();
    rebuild();
    // After the first frame the tab takes the keys, unless someone is typing.
    QTimer::singleShot(0, this, [this] {
        if (!isTextInput(QApplication::focusWidget()))
            setFocus(Qt::OtherFocusReason);
    });
}

ScheduleTab::~ScheduleTab()
{
    // Done here, while the tab's members still exist: child objects are deleted only later, in the
    // base class's destructor, when the members are already gone.
    m_controller->dispose();
}

// Packs the tab's dialogs into functions for the controller. It runs while the controller is still
// being constructed, so it may use only the context and the tab itself, not m_controller. The
// functions capture copies and a guarded pointer instead of this, so one that is called after the
// tab has gone ends in the empty answer of the helpers above.
ScheduleTabDialogs ScheduleTab::dialogs()
{
    const QPointer<QWidget> self(this);
    const QString org = m_context.org;
    const QString venue = m_context.venueId;
    const auto rpc = [scope = &AppScope::of(this)] { return scope->read(appRpcClientProvider); };
    ScheduleTabDialogs d;
    d.confirmCopyWeek = [self] { return confirmCopyWeek(self); };
    d.quickBooking = [self, org, venue](ScheduleDay day, NewBookingRequest request, int latestEnd) {
        return openQuickBooking(self, org, venue, std::move(day), std::move(request), latestEnd);
    };
    d.seriesScope = [self](QString title) { return askSeriesScopeOver(self.data(), std::move(title)); };
    d.shift = [self, org, venue, rpc](ShiftDialogRequest request) {
        return openShiftForm(self, org, venue, std::move(request), rpc);
    };
    d.block = [self, org, venue, rpc](ScheduleDay day, MinuteRange offered) {
        return openBlockDialog(self, org, venue, std::move(day), offered, rpc);
    };
    d.blockRemoval = [self, org, venue, rpc](ScheduleBlock block) {
        return openBlockRemoval(self, org, venue, std::move(block), rpc);
    };
    return d;
}

void ScheduleTab::keyPressEvent(QKeyEvent* event)
{
    // The controller decides first and is told whether someone is typing. A key it does not want
    // goes to the base class, which leaves the event unaccepted so that it can travel on to the
    // parent. Keys pressed in a child control arrive here only when that control has ignored them.
    if (m_controller->handleScheduleKey(
            event->key(), event->modifiers(), isTextInput(QApplication::focusWidget())))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

// The width of the whole window, not of the tab. The toolbar is given both, and resizeEvent
// compares both with their limits.
int ScheduleTab::screenWidth() const
{
    return window() ? window()->width() : width();
}

// Starts watching the list of people once, and only after a day has been loaded. Since rebuild
// calls this each time, the attempt is repeated until then. The entry is kept afterwards, and its
// own changes lead to a rebuild, so names that arrive late still reach the grid and the panels.
void ScheduleTab::watchPeople()
{
    if (m_people || !m_controller->dayLoad().value)
        return;
    m_people = AppScope::of(this).read(schedulePeopleProvider)->watch({ m_context.org, m_context.venueId });
    m_peopleConnection = connect(m_people.get(), &KeyedLoadEntryBase::changed, this, &ScheduleTab::rebuild);
}

// Gathers names from two sources: the list of people, when it has loaded, and the staff of the
// loaded day. With neither there the result is empty.
SchedulePersonNames ScheduleTab::personNames() const
{
    SchedulePersonNames names;
    // Trimming removes the blank that a missing part would leave: "Ana" with an empty last name
    // gives "Ana", not "Ana ".
    const auto fullName
        = [](const QString& first, const QString& last) { return (first + u' ' + last).trimmed(); };
    if (m_people && m_people->state().value) {
        for (const SchedulePerson& person : m_people->state().value->people)
            names.insert(schedulePersonKey(person), fullName(person.firstName, person.lastName));
    }
    // Written after the list of people, so for a person found in both the day's name replaces the
    // other. Rows without a person id have no key and are left out.
    if (const auto& day = m_controller->dayLoad().value) {
        for (const ScheduleStaffRow& row : day->staff) {
            if (row.personId)
                names.insert(*row.personId, fullName(row.firstName, row.lastName));
        }
    }
    return names;
}

// The open menu of the toolbar, if any.
QMenu* ScheduleTab::openToolbarMenu() const
{
    // The active popup can be any menu of the application, so its parents are climbed until the
    // toolbar is met. A menu that belongs elsewhere reaches the top without meeting it and does
    // not hold up a rebuild; a popup that is not a menu becomes null in the cast.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    for (QObject* up = menu; up && m_toolbar; up = up->parent())
        if (up == m_toolbar)
            return menu;
    return nullptr;
}

// Replaces the page's parts to match the controller's state. The order matters: note the focus,
// park the parts worth keeping, retire the old ones, build, retire what was parked but not used,
// place the sheet and the toast, and give the focus back last.
void ScheduleTab::rebuild()
{
    // A rebuild would take the toolbar, and with it its open menu, from under the pointer: it waits
    // until the menu has closed.
    if (QMenu* menu = openToolbarMenu()) {
        // Any number of changes may come while the menu is open; the flag makes them share one
        // waiting rebuild.
        if (!m_rebuildAfterMenu) {
            m_rebuildAfterMenu = true;
            connect(
                menu, &QMenu::aboutToHide, this,
                [this] {
                    m_rebuildAfterMenu = false;
                    // The signal is sent before the menu has hidden, so the rebuild is put off to
                    // the next turn of the event loop. It then checks again and waits once more if
                    // another toolbar menu is open by that time.
                    QTimer::singleShot(0, this, &ScheduleTab::rebuild);
                },
                Qt::SingleShotConnection);
        }
        return;
    }
    const ScheduleTabState& state = m_controller->state();
    // The focus stays where it was: a replaced or hidden control would let it drop out of the page,
    // and with it the page's keys.
    const QPointer<QWidget> focused = QApplication::focusWidget();
    // Asked before anything is hidden or moved, because hiding the focused control takes the focus
    // from it. The tab is compared separately, since a widget does not count as its own ancestor.
    const bool focusInTab = focused && (focused == this || isAncestorOf(focused));
    watchPeople();
    // The grid and the form outlive the body that goes.
    for (QWidget* kept :
        { static_cast<QWidget*>(m_grid), static_cast<QWidget*>(m_form), static_cast<QWidget*>(m_detail),
            static_cast<QWidget*>(m_weekGrid), static_cast<QWidget*>(m_problems) }) {
        // Moved out of the old body and directly under the tab, so that retiring that body does
        // not delete them. Being the tab's direct child is also the mark of "not used yet" that
        // the checks further down look for. A widget hidden explicitly does not reappear with its
        // parent, so each builder that takes one back must call show on it.
        if (kept) {
            kept->hide();
            kept->setParent(this);
        }
    }
    retire(m_toolbar);
    retire(m_note);
    retire(m_body);
    retire(m_sheet);
    retire(m_toast);

    m_toolbar = buildToolbar();
    m_column->addWidget(m_toolbar);
    if (state.note) {
        m_note = new kit::LodanAlertBox(
            { .level = state.note->error ? kit::LodanMessageLevel::error : kit::LodanMessageLevel::info,
                .title = std::nullopt,
                .message = state.note->text,
                .lines = {},
                .action = nullptr,
                .emphasis = std::nullopt },
            this);
        m_note->setObjectName(QStringLiteral("sch-note"));
        m_column->addWidget(m_note);
    }

    m_body = new QWidget(this);
    auto* row = new QHBoxLayout(m_body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The content may be a part that was kept: the week grid is returned as it is, while the day
    // grid comes inside a new holder.
    m_content = buildContent(m_body);
    row->addWidget(m_content, 1);
    m_panel = nullptr;
    // The tab's own width decides here, not the window's. From kSheetBelow upwards the panel is a
    // fixed column that takes room from the content; below that it covers part of it. No panel is
    // made when the state asks for none.
    if (contentsRect().width() >= kSheetBelow) {
        if (QWidget* panel = buildSidePanel(m_body)) {
            panel->setFixedWidth(kSidePanelWidth);
            row->addWidget(panel);
            m_panel = panel;
        }
    } else if (QWidget* panel = buildSidePanel(this)) {
        m_panel = panel;
        // A raised sheet over the right edge of the content.
        m_sheet = new QFrame(this);
        m_sheet->setObjectName(QStringLiteral("sch-sheet"));
        m_sheet->setProperty(kit::kKindProperty, QStringLiteral("card"));
        auto* sheet = new QVBoxLayout(m_sheet);
        sheet->setContentsMargins(0, 0, 0, 0);
        // The panel was built with the tab as its parent. It has to move into the sheet before the
        // checks below, which would otherwise take a kept form, detail or problem list for an
        // unused one and retire it.
        panel->setParent(m_sheet);
        sheet->addWidget(panel);
    }
    m_column->addWidget(m_body, 1);
    // The layout may move or resize the body without the tab changing size, for example when the
    // toolbar grows taller. The sheet lies outside that layout and follows only through this
    // filter.
    m_body->installEventFilter(this);
    // A part that is still directly under the tab was claimed by no builder in this pass.
    // Switching to the week leaves the day grid here, and closing the panel leaves the form. So
    // these parts, and whatever state they hold, last only as long as every rebuild uses them.
    if (m_grid && m_grid->parent() == this) // not placed in the new body
        retire(m_grid);
    if (m_form && m_form->parent() == this)
        retire(m_form);
    if (m_weekGrid && m_weekGrid->parent() == this)
        retire(m_weekGrid);
    if (m_detail && m_detail->parent() == this)
        retire(m_detail);
    if (m_problems && m_problems->parent() == this)
        retire(m_problems);
    // The new parts take their places now rather than in the next layout pass: the sheet lies over
    // the body's right edge and must never show at the corner first.
    for (QWidget* part : { m_toolbar.data(), m_note.data(), m_body.data() })
        if (part)
            part->show();
    if (m_sheet) {
        // placeSheet reads the body's geometry, which a new body gets only when the layout has
        // run.
        m_column->activate();
        m_sheet->show();
        placeSheet();
    }
    orderTabFocus();

    if (state.toast) {
        QPointer<ScheduleTabController> controller(m_controller);
        // Stays empty when the toast offers no undo. The toast is made anew in each rebuild for as
        // long as the state holds one.
        std::function<void()> undo;
        if (state.toast->undo) {
            undo = [controller] {
                if (controller)
                    runDetached(controller->runToastUndo(), QStringLiteral("schedule.toast_undo"));
            };
        }
        m_toast = new ScheduleToastView(
            state.toast->message, state.toast->error, undo,
            [controller] {
                if (controller)
                    controller->hideScheduleToast();
            },
            this);
        m_toast->show();
        placeToast();
    }
    if (focusInTab)
        restoreFocus(focused);
}

// Tab walks the page as it reads: the toolbar, the note, the day or week, then the side panel. The
// parts are built anew or moved on every change, which would otherwise leave them in the order in
// which they were made.
void ScheduleTab::orderTabFocus()
{
    // Collects the controls of the parts in reading order, then links each to the next. The panel
    // is listed by itself, so it comes after the content whether it stands in the body or in the
    // sheet. Parts that are missing are skipped.
    QList<QWidget*> order;
    for (QWidget* part : { m_toolbar.data(), m_note.data(), m_content.data(), m_panel.data() }) {
        if (!part)
            continue;
        // The part's own controls, in the order they already have among themselves.
        for (QWidget* w = part->nextInFocusChain(); w != part; w = w->nextInFocusChain()) {
            if ((w->focusPolicy() & Qt::TabFocus) && part->isAncestorOf(w) && !order.contains(w))
                order.append(w);
        }
    }
    // Each call puts the second widget right after the first, so the pairs have to be set from
    // front to back: for A, B and C that is A to B, then B to C.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

// The tab takes the focus at once, so its keys work; the control that had it gets it back once it
// shows again: at once when it is one of the parts the rebuild kept (the grid, the form), else
// after the rebuilt parts are shown, when it is still on the page.
void ScheduleTab::restoreFocus(QPointer<QWidget> focused)
{
    setFocus(Qt::OtherFocusReason);
    if (!focused || focused == this)
        return;
    // Every condition is tested when the focus is handed over, not when this is made. If the tab
    // has lost the focus by then, someone has chosen another control and it is not taken from
    // them. A retired control may still be inside the tab but is hidden, so it does not get the
    // focus back.
    const auto giveBack = [this, focused] {
        if (focused && hasFocus() && isAncestorOf(focused) && focused->isVisible()
            && focused->focusPolicy() != Qt::NoFocus)
            focused->setFocus(Qt::OtherFocusReason);
    };
    if (focused->isVisible()) {
        giveBack();
        return;
    }
    QTimer::singleShot(0, this, giveBack);
}

QWidget* ScheduleTab::buildToolbar()
{
    // The toolbar gets a snapshot of the state and is not updated afterwards; a later change
    // builds another one. The callbacks guard the controller, because a replaced toolbar may still
    // finish a click.
    const ScheduleTabState& state = m_controller->state();
    const VenueLocalizations& texts = venueLocalizationsOf(this);
    // Named as the rail names the page, in the language of the moment.
    setAccessibleName(texts.agenda());
    QPointer<ScheduleTabController> c(m_controller);
    const std::optional<ScheduleDay>& day = m_controller->dayLoad().value;

    ScheduleToolbarInputs in;
    in.weekMode = state.weekMode;
    in.selectedDay = state.selectedDay;
    in.today = m_controller->today();
    in.hiddenKinds = state.hiddenKinds;
    in.screenWidth = screenWidth();
    in.availableWidth = contentsRect().width();
    if (state.weekMode) {
        // While the week is loading, the kinds seen last stand in, so the filters do not vanish
        // and come back. The day branch does the same.
        in.kinds = m_controller->weekLoad().value ? m_controller->weekLoad().value->kinds : state.lastKinds;
        if (m_context.rank >= 3) {
            in.menu.append({ QStringLiteral("sch-copy-week"), texts.copyPreviousWeek(), [c] {
                                if (c)
                                    runDetached(
                                        c->copyPreviousWeekShifts(), QStringLiteral("schedule.copy_week"));
                            } });
        }
    } else {
        in.kinds = day ? day->kinds : state.lastKinds;
        in.addShown = true;
        // Adding needs a loaded day that is not past and that has either a range from
        // scheduleDayZorar or both an opening and a closing time. While the day is loading, the
        // button is shown but disabled.
        in.addEnabled = day && !m_controller->isPastDay(state.selectedDay)
            && (scheduleDayZorar(*day) || (day->opens && day->closes));
        in.problems = day ? int(day->problems.size()) : 0;
        in.freeNow = day ? day->freeNow : std::nullopt;
        // Blocks and shifts are offered from rank 2 and only once the day is there, whereas
        // copying a week asks for rank 3 and does not wait for the week's data.
        if (day && m_context.rank >= 2) {
            in.menu.append({ QStringLiteral("sch-add-block"), texts.addBlock(), [c] {
                                if (c)
                                    runDetached(c->openBlockDialog(), QStringLiteral("schedule.block"));
                            } });
            in.menu.append({ QStringLiteral("sch-add-shift"), texts.addShift(), [c] {
                                if (c)
                                    runDetached(c->openShiftDialog(), QStringLiteral("schedule.shift"));
                            } });
        }
    }
    // Offered only when the context supplies the function. In day mode it waits for the day; in
    // week mode it is there from the start.
    if ((day || state.weekMode) && m_context.openSettings)
        in.menu.append(
            { QStringLiteral("sch-open-settings"), texts.scheduleSettings(), m_context.openSettings });

    ScheduleToolbarActions actions;
    actions.setWeekMode = [c](bool week) {
        if (c)
            c->setScheduleWeekMode(week);
    };
    actions.selectDay = [c](QDate date) {
        if (c)
            c->selectScheduleDay(date);
    };
    actions.setKindHidden = [c](const QString& id, bool hidden) {
        if (c)
            c->setKindHidden(id, hidden);
    };
    actions.openProblems = [c] {
        if (c)
            c->openProblemsPanel();
    };
    actions.addBooking = [c] {
        if (c)
            c->openBookingForm();
    };
    return new ScheduleToolbar(std::move(in), std::move(actions), this);
}

// The day or week while its data is loaded; a spinner or the failure while it holds none.
QWidget* ScheduleTab::buildContent(QWidget* parent)
{
    // A value wins over an error: when a reload fails but earlier data is still held, that data
    // stays on the page. The failure box appears only when there is nothing to show, and having
    // neither value nor error counts as loading.
    const ScheduleTabState& state = m_controller->state();
    const bool week = state.weekMode;
    const bool hasValue
        = week ? m_controller->weekLoad().value.has_value() : m_controller->dayLoad().value.has_value();
    const std::exception_ptr error = week ? m_controller->weekLoad().error : m_controller->dayLoad().error;
    if (hasValue && week)
        return buildWeekBody(*m_controller->weekLoad().value, parent);
    if (hasValue)
        return buildScheduleDayBody(*m_controller->dayLoad().value, parent);
    if (!error) {
        auto* loading = new QWidget(parent);
        loading->setObjectName(QStringLiteral("sch-loading"));
        auto* column = new QVBoxLayout(loading);
        column->setContentsMargins(0, 48, 0, 0);
        column->addWidget(new kit::QuarnSpinner(loading), 0, Qt::AlignHCenter | Qt::AlignTop);
        column->addStretch(1);
        return loading;
    }

    auto* actions = new QWidget(parent);
    auto* buttons = new QHBoxLayout(actions);
    buttons->setContentsMargins(0, 0, 0, 0);
    QPointer<ScheduleTabController> controller(m_controller);
    // For this error in day mode the box also offers a way to another day, besides trying again.
    // Today is asked for at the click, not when the button is made.
    if (!week && hasServerErrorCode(error, u"bad_input")) {
        auto* today = new QPushButton(venueLocalizationsOf(this).backToToday(), actions);
        today->setObjectName(QStringLiteral("sch-error-today"));
        connect(today, &QPushButton::clicked, this, [controller] {
            if (controller)
                controller->selectScheduleDay(controller->today());
        });
        buttons->addWidget(today);
    }
    auto* retry = new QPushButton(venueLocalizationsOf(this).retry(), actions);
    retry->setObjectName(QStringLiteral("sch-error-retry"));
    connect(retry, &QPushButton::clicked, this, [controller] {
        if (controller)
            controller->refreshSchedule();
    });
    buttons->addWidget(retry);
    auto* box = new kit::LodanAlertBox({ .level = kit::LodanMessageLevel::error,
                                           .title = std::nullopt,
                                           .message = readVenueErrorText(m_controller, error),
                                           .lines = {},
                                           .action = actions,
                                           .emphasis = std::nullopt },
        parent);
    box->setObjectName(QStringLiteral("sch-error"));
    auto* holder = new QWidget(parent);
    auto* column = new QVBoxLayout(holder);
    column->addWidget(box);
    column->addStretch(1);
    return holder;
}

QWidget* ScheduleTab::buildScheduleDayBody(const ScheduleDay& day, QWidget* parent)
{
    // There are three outcomes. Without a range from scheduleDayZorar there is no grid, only a
    // message that the day is closed or has no hours. With a range on a closed day, a warning
    // strip stands above the grid. Otherwise the grid stands alone.
    const ScheduleTabState& state = m_controller->state();
    const VenueLocalizations& texts = venueLocalizationsOf(this);
    const QString closedText = day.reason ? texts.closed(*day.reason) : texts.closed2();
    auto* holder = new QWidget(parent);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    if (!scheduleDayZorar(day)) {
        QWidget* action = nullptr;
        // The button to the settings helps only where opening hours are missing. A day that is
        // closed does not get it, nor does a context without the function.
        if (!day.closed && m_context.openSettings) {
            auto* settings = new QPushButton(texts.scheduleSettings(), holder);
            settings->setObjectName(QStringLiteral("sch-no-hours-settings"));
            connect(settings, &QPushButton::clicked, this, [open = m_context.openSettings] { open(); });
            action = settings;
        }
        const kit::LodanIcon icon = day.closed ? kit::LodanIcon(kit::LodanGlyph::busyCalendar)
                                               : kit::LodanIcon(kit::LodanIconName::clock);
        auto* empty = new kit::LodanEmptyState(
            icon, day.closed ? closedText : texts.noOpeningHours(), std::nullopt, action, holder);
        empty->setObjectName(day.closed ? QStringLiteral("sch-closed") : QStringLiteral("sch-no-hours"));
        column->addSpacing(16);
        column->addWidget(empty, 0, Qt::AlignTop);
        column->addStretch(1);
        return holder;
    }
    if (day.closed) {
        auto* strip = new kit::LodanAlertBox({ .level = kit::LodanMessageLevel::warn,
                                                 .title = std::nullopt,
                                                 .message = closedText,
                                                 .lines = {},
                                                 .action = nullptr,
                                                 .emphasis = std::nullopt },
            holder);
        strip->setObjectName(QStringLiteral("sch-closed-strip"));
        column->addWidget(strip);
    }

    DayGridInputs inputs;
    inputs.day = day;
    inputs.names = personNames();
    inputs.hiddenKinds = state.hiddenKinds;
    inputs.focusPerson = state.highlightedPerson;
    // The state may still name a booking after the panel has changed, so the booking is marked
    // only while its detail is what the panel shows.
    inputs.selectedBooking
        = state.sidePanel == ScheduleSidePanel::detail ? state.detailBooking : std::optional<QString>();
    inputs.readOnly = m_controller->isPastDay(state.selectedDay);
    // The grid is reused only for the same day and then just gets new inputs. Its callbacks stay
    // those of the first build, which is fine because they hold nothing but the guarded
    // controller.
    if (m_grid && m_grid->inputs().day.day == day.day) {
        m_grid->setInputs(std::move(inputs));
        m_grid->setParent(holder);
    } else {
        // Retired here because m_grid is about to point to the new grid; the check at the end of
        // rebuild would no longer find the old one.
        if (m_grid)
            retire(m_grid);
        QPointer<ScheduleTabController> c(m_controller);
        DayGridCallbacks calls;
        calls.onBookingTap = [c](const ScheduleBooking& booking) {
            if (c)
                c->openBookingDetail(booking.id);
        };
        calls.onStaffHeadTap = [c](const ScheduleStaffRow& row) {
            if (c)
                c->toggleHighlightedPerson(row);
        };
        calls.onShiftTap = [c](const ScheduleStaffRow& row, const ScheduleShift& shift) {
            if (c)
                runDetached(c->openShiftDialog(row, shift), QStringLiteral("schedule.shift"));
        };
        calls.onBlockTap = [c](const ScheduleBlock& block) {
            if (c)
                runDetached(c->openBlockRemoval(block), QStringLiteral("schedule.block_removal"));
        };
        calls.onNewBooking = [c](const NewBookingRequest& request) {
            if (c)
                runDetached(c->openQuickBooking(request), QStringLiteral("schedule.quick_booking"));
        };
        // Hands the task back instead of running it detached, so the grid can wait for the change
        // to finish.
        calls.applyChange = [c](BookingChange change) { return applyBookingChangeOf(c, std::move(change)); };
        m_grid = new ScheduleDayGrid(std::move(inputs), std::move(calls), holder);
    }
    column->addWidget(m_grid, 1);
    m_grid->show();
    return holder;
}

// The week of the selected day; the grid stays across reloads, so a drag under way goes on.
QWidget* ScheduleTab::buildWeekBody(const ScheduleWeek& week, QWidget* parent)
{
    // Both conditions are needed: a week without entries that still has a range keeps its grid, so
    // that a booking can be made in it. When the message is shown, a kept week grid is not claimed
    // and rebuild retires it.
    if (isScheduleWeekEmpty(week) && !scheduleWeekZorar(week)) {
        auto* empty = new kit::LodanEmptyState(kit::LodanGlyph::calendar,
            venueLocalizationsOf(this).noBookingsOrShiftsThisWeek(), std::nullopt, nullptr, parent);
        empty->setObjectName(QStringLiteral("sch-week-empty-state"));
        return empty;
    }
    const QString today = scheduleDayText(m_controller->today());
    // Unlike the day grid, this one is reused for any week. Today and the selected day are passed
    // again each time, since either may have changed since the last build.
    if (m_weekGrid) {
        m_weekGrid->setParent(parent);
        m_weekGrid->setWeek(week, today, m_controller->state().hiddenKinds);
        m_weekGrid->setSelectedDay(scheduleDayText(m_controller->state().selectedDay));
        m_weekGrid->show();
        return m_weekGrid;
    }
    QPointer<ScheduleTabController> c(m_controller);
    WeekGridCallbacks calls;
    calls.onDayTap = [c](const QString& day) {
        if (c)
            c->selectDayFromWeek(day);
    };
    // The booking's id goes along with its day, while a tap on the day alone passes no id.
    calls.onBookingTap = [c](const QString& day, const QString& id) {
        if (c)
            c->selectDayFromWeek(day, id);
    };
    calls.onNewBooking = [c](const NewBookingRequest& request) {
        if (c)
            runDetached(c->openQuickBookingFromWeek(request), QStringLiteral("schedule.week_quick_booking"));
    };
    calls.applyChange = [c](BookingChange change) { return applyBookingChangeOf(c, std::move(change)); };
    m_weekGrid
        = new ScheduleWeekGrid(week, today, m_controller->state().hiddenKinds, std::move(calls), parent);
    m_weekGrid->setSelectedDay(scheduleDayText(m_controller->state().selectedDay));
    return m_weekGrid;
}

// Builds or takes back the panel the state names. Null means that no panel is shown, and rebuild
// then makes neither a column nor a sheet.
QWidget* ScheduleTab::buildSidePanel(QWidget* parent)
{
    switch (m_controller->state().sidePanel) {
    case ScheduleSidePanel::none:
        return nullptr;
    case ScheduleSidePanel::detail:
        return bookingDetail(parent);
    case ScheduleSidePanel::form:
        return bookingForm(parent);
    case ScheduleSidePanel::problems:
        return problemsPanel(parent);
    }
    return nullptr;
}

// The detail of the tab's booking; the same panel for the same booking, which reloads only when the
// schedule brings another version of it.
QWidget* ScheduleTab::bookingDetail(QWidget* parent)
{
    const ScheduleTabState& state = m_controller->state();
    // The state can ask for the detail without naming a booking; there is then no panel.
    if (!state.detailBooking)
        return nullptr;
    BookingDetailPanelInputs in;
    in.org = m_context.org;
    in.venue = m_context.venueId;
    in.bookingId = *state.detailBooking;
    in.day = m_controller->dayLoad().value.value_or(ScheduleDay {});
    in.today = m_controller->today();
    in.names = personNames();
    // An existing panel is taken back whichever booking it showed; the id in the inputs tells it
    // which one is meant now. Its actions are not set again, so they must not capture anything
    // that belongs to one booking.
    if (m_detail) {
        m_detail->setParent(parent);
        m_detail->setInputs(std::move(in));
        m_detail->show();
        return m_detail;
    }
    QPointer<ScheduleTabController> c(m_controller);
    AppScope* scope = &AppScope::of(this);
    BookingDetailPanelActions actions;
    actions.rpc = [scope] { return scope->read(appRpcClientProvider); };
    actions.onClose = [c] {
        if (c)
            c->closeSidePanel();
    };
    actions.onEdit = [c](const BookingDetail& detail) {
        if (c)
            c->openBookingForm(detail);
    };
    actions.onChanged = [c](std::optional<QString> text) {
        if (c)
            c->onDetailChanged(text);
    };
    actions.onCopied = [c](const CopyBookingResult& result) {
        if (c)
            c->showCopiedBooking(result.day, result.saved);
    };
    m_detail = new BookingDetailPanel(std::move(in), std::move(actions), parent);
    return m_detail;
}

// The day's problems, each with every fix the server offers; the same panel while the day and the
// names stay, so its scroll position and a fix's error outlive a rebuild.
QWidget* ScheduleTab::problemsPanel(QWidget* parent)
{
    // A copy, because it is compared with the day of the last build and then kept for the next
    // comparison. An empty day stands in while none is loaded.
    const ScheduleDay shownDay = m_controller->dayLoad().value.value_or(ScheduleDay {});
    const SchedulePersonNames names = personNames();
    // The names are compared as well, since each row is built with them: when the list of people
    // arrives after the day, the panel has to be made again.
    if (m_problems && m_problemsDay == shownDay && m_problemsNames == names) {
        m_problems->setParent(parent);
        m_problems->show();
        return m_problems;
    }
    if (m_problems)
        retire(m_problems);
    m_problemsDay = shownDay;
    m_problemsNames = names;
    const VenueLocalizations& texts = venueLocalizationsOf(this);
    QPointer<ScheduleTabController> c(m_controller);
    auto* frame = new ScheduleSidePanelFrame(
        texts.toCheck(), std::nullopt,
        [c] {
            if (c)
                c->closeSidePanel();
        },
        parent);
    frame->setObjectName(QStringLiteral("sch-problems-panel"));
    m_problems = frame;
    const ScheduleDay& day = shownDay;
    if (day.problems.isEmpty()) {
        auto* empty = new kit::LodanEmptyState(
            kit::LodanIconName::checkCircle, texts.allGood(), std::nullopt, nullptr, frame);
        empty->setObjectName(QStringLiteral("sch-no-problems"));
        frame->body()->addWidget(empty);
        frame->body()->addStretch(1);
        return frame;
    }
    AppScope* scope = &AppScope::of(this);
    auto* list = new QWidget(frame);
    list->setObjectName(QStringLiteral("sch-problems-list"));
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(12, 12, 12, 12);
    rows->setSpacing(8);
    for (const ScheduleProblem& problem : day.problems) {
        rows->addWidget(new ScheduleProblemRow(
            { .fixes = { .org = m_context.org,
                  .venue = m_context.venueId,
                  .day = day,
                  .names = names,
                  .problem = problem,
                  .offerOverloadFix = true,
                  .rpc = [scope] { return scope->read(appRpcClientProvider); },
                  .afterFix =
                      [c] {
                          if (!c)
                              return;
                          // The reload brings a list without the solved problem. The rows may be
                          // replaced by it, so the confirmation goes to the toast, which belongs
                          // to the page.
                          c->refreshSchedule();
                          c->showScheduleToast(venueLocalizationsOf(c).fixed());
                      },
                  // In the error toast, which outlives the list that
                  // the reload builds again.
                  .onRefused =
                      [c](std::exception_ptr failure) {
                          if (!c)
                              return;
                          // The booking has changed since this list was loaded, so the day is
                          // fetched again; other refusals leave the list as it is. Either way the
                          // reason is shown, as an error and without an undo.
                          if (hasServerErrorCode(failure, u"booking_changed"))
                              c->refreshSchedule();
                          c->showScheduleToast(readVenueErrorText(c, failure), {}, true);
                      } },
                .openDetail =
                    [c](const QString& id) {
                        if (c)
                            c->openBookingDetail(id);
                    } },
            list));
    }
    frame->body()->addWidget(list);
    frame->body()->addStretch(1);
    return frame;
}

// The form of the tab's state; the same one as long as its booking, version, day and prefill stay.
QWidget* ScheduleTab::bookingForm(QWidget* parent)
{
    // The key tells whether the open form still fits the state. It joins the booking's id, its
    // version and the selected day, then the prefill if there is one; a new booking begins with
    // "new|0|". If any of these differs, a fresh form replaces the old one, together with what was
    // typed there.
    const ScheduleTabState& state = m_controller->state();
    QStringList key { state.formBooking ? state.formBooking->booking.id : QStringLiteral("new"),
        QString::number(state.formBooking ? state.formBooking->booking.version : 0),
        scheduleDayText(state.selectedDay) };
    if (const auto& p = state.formPrefill) {
        key << scheduleDayText(p->day) << p->starts << p->ends << p->laneIds.join(u',') << p->kindId
            << p->guestName << QString::number(p->persons);
    }
    const QString joined = key.join(u'|');
    // The form is taken back without new inputs. A reload of the day or the names therefore does
    // not disturb someone typing, but the form goes on with the data it was built from.
    if (m_form && joined == m_formKey) {
        m_form->setParent(parent);
        m_form->show();
        return m_form;
    }
    if (m_form)
        retire(m_form);

    ScheduleDay day = m_controller->dayLoad().value.value_or(ScheduleDay {});
    const std::optional<MinuteRange> range = scheduleDayZorar(day);
    BookingFormInputs in;
    in.org = m_context.org;
    in.venue = m_context.venueId;
    in.names = personNames();
    in.tabDay = state.selectedDay;
    in.firstDay = m_controller->today();
    // Without a range the form falls back on minutes 480 to 1200 of the day: 480 / 60 = 8 and 1200
    // / 60 = 20, so from eight in the morning to eight in the evening.
    in.rangeStart = range ? range->start : 480;
    in.rangeEnd = range ? range->end : 1200;
    // The opening time if the day has one that is not empty, else the start of the range, which is
    // 480 when there was none.
    in.defaultStart = day.opens && !day.opens->isEmpty() ? *day.opens : minutesToTimeText(in.rangeStart);
    // Moved only now: the range and the opening time above are read from the day, and a moved-from
    // day could no longer supply them.
    in.day = std::move(day);
    in.booking = state.formBooking;
    in.prefill = state.formPrefill;

    QPointer<ScheduleTabController> c(m_controller);
    QPointer<ScheduleTab> self(this);
    AppScope* scope = &AppScope::of(this);
    BookingFormController::Dependencies deps;
    deps.rpc = [scope] { return scope->read(appRpcClientProvider); };
    deps.askSeriesScope = [self](QString title) { return askSeriesScopeOver(self.data(), std::move(title)); };
    deps.onSaved = [c](const BookingSaveResult& result, QDate day) {
        if (c)
            c->onBookingFormSaved(result, day);
    };
    deps.onBookingChanged = [c](const QString& text) {
        if (c)
            c->onBookingFormChanged(text);
    };
    deps.onClose = [c] {
        if (c)
            c->closeBookingForm();
    };
    // Stored together with the new form, so that the key describes the form m_form points to.
    m_formKey = joined;
    m_form = new BookingFormPanel(std::move(in), std::move(deps), parent);
    return m_form;
}

void ScheduleTab::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The toolbar and the panel's place change at these widths: of the window, and of the tab (the
    // toolbar arranges its rows by its own width).
    int bucket = 0;
    // Counts the window widths reached, 0 to 3, then doubles the count and adds one bit for the
    // tab's own width, which gives 0 to 7. With two limits reached and a wide tab that is 2 * 2 +
    // 1 = 5; if only the tab drops below kSheetBelow it becomes 4, and the panel turns into a
    // sheet.
    for (const int edge : { ScheduleToolbar::kDateLabelFrom, ScheduleToolbar::kFreeNowFrom,
             ScheduleToolbar::kCompactChipsBelow }) {
        if (screenWidth() >= edge)
            ++bucket;
    }
    bucket = bucket * 2 + (contentsRect().width() >= kSheetBelow ? 1 : 0);
    // A negative bucket means that no size has been recorded yet, so the first resize only stores
    // its value. Later the new value is stored before the rebuild, so a resize caused by the
    // rebuild finds the same bucket and does not start another. rebuild places the sheet and the
    // toast itself, hence the return.
    if (bucket != m_screenBucket && m_screenBucket >= 0) {
        m_screenBucket = bucket;
        rebuild();
        return;
    }
    m_screenBucket = bucket;
    placeSheet();
    placeToast();
}

bool ScheduleTab::eventFilter(QObject* watched, QEvent* event)
{
    // A replaced body may still send events until it is deleted, but it is no longer m_body and is
    // ignored. The event is only observed; it goes on to the body as usual.
    if (watched == m_body && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        placeSheet();
    return QWidget::eventFilter(watched, event);
}

void ScheduleTab::placeSheet()
{
    if (!m_sheet || !m_body)
        return;
    const QRect body = m_body->geometry();
    // A body narrower than the panel is covered completely. QRect's right edge is the last pixel
    // inside, hence the + 1: a body from 20 with a width of 900 ends at 919, so a sheet 400 wide
    // starts at 919 - 400 + 1 = 520.
    const int w = std::min(kSidePanelWidth, body.width());
    m_sheet->setGeometry(body.right() - w + 1, body.top(), w, body.height());
    m_sheet->raise();
    // Raising the sheet puts it over the toast as well, so the toast is raised again after it.
    if (m_toast)
        m_toast->raise();
}

// Bottom centre, over the content, clear of the edges.
void ScheduleTab::placeToast()
{
    if (!m_toast)
        return;
    // The margins are taken off both sides: a tab 300 wide leaves 300 - 32 = 268 for the toast.
    // The inner limit keeps the width from going below zero in a tab narrower than the margins.
    const int width = std::min(ScheduleToastView::kMaxWidth, std::max(0, this->width() - 2 * kToastSide));
    m_toast->setFixedWidth(width);
    // The text may wrap, so the height follows from the width chosen above. heightForWidth gives
    // -1 when a widget's height does not depend on its width, and the size hint is used then.
    const int height
        = m_toast->heightForWidth(width) > 0 ? m_toast->heightForWidth(width) : m_toast->sizeHint().height();
    // Measured up from the bottom edge: in a tab 800 high, a toast of 60 starts at 800 - 20 - 60 =
    // 720.
    m_toast->setGeometry((this->width() - width) / 2, this->height() - kToastBottom - height, width, height);
    m_toast->raise();
}
