/*
 * Shows one visit on a page of its own, with its lane, its ammunition rows and the button that
 * ends it. The page keeps the id of the visit and no pointer to it: a state change or a new
 * controller runs rebuild(), which looks the visit up again and builds title bar and body afresh.
 * The actions are coroutines that ask the user first and then call the controller; they copy what
 * they need before the wait and check afterwards that the page still exists. openAxisVisitPage()
 * puts the page into a modal dialog and ties its signals to closing it.
 */
#include "kiosk/QuarnAxisVisitPage.h"

#include "core/async/DetachedTask.h"
#include "kiosk/AmmoControls.h"
#include "kiosk/AxisListRules.h"
#include "kiosk/AxisProviders.h"
#include "kiosk/AxisWidgets.h"
#include "kiosk/QuarnAxisController.h"
#include "kit/dialogs/ConfirmDialogs.h"
#include "kit/dialogs/KitFullScreenPage.h"
#include "kit/dialogs/ModalRun.h"
#include "kit/kiosk/KioskStyles.h"
#include "kit/kiosk/QuarnScale.h"
#include "kit/kiosk/QuarnStuckStrip.h"
#include "kit/kiosk/ZelmorSelectField.h"
#include "kit/theme/ThemeContext.h"
#include "kit/theme/ThemeStyleSheet.h"
#include "l10n/LocalizationScope.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace kit;

namespace {

constexpr int kMaxColumnWidth = 760;

// A rebuild can come from a control of the old body (the undo button, say), so the old body goes
// after that control's handler has returned.
void replaceBody(QScrollArea* scroll, QWidget* body)
{
    // takeWidget() hands the old body back to the caller. setWidget() alone would delete it on the
    // spot, perhaps while a handler of one of its buttons is still running.
    if (QWidget* old = scroll->takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    scroll->setWidget(body);
    // setWidget() gives the body a new parent, which hides a widget, so it is shown again for a
    // scroll area already on screen.
    body->show();
}

} // namespace

QuarnAxisVisitPage::QuarnAxisVisitPage(
    QString visitId, std::shared_ptr<QuarnAxisController> controller, QWidget* parent)
    : QWidget(parent)
    , m_visitId(std::move(visitId))
    , m_controller(std::move(controller))
{
    setObjectName(u"quarn_axis_visit_page"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_titleBar = new QWidget(this);
    layout->addWidget(m_titleBar);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The screen's own background shows through the list, at every width.
    m_scroll->setStyleSheet(u"QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"_s);
    layout->addWidget(m_scroll, 1);
    // The connection is kept so that follow() can cut it when the controller changes.
    m_stateConnection
        = connect(m_controller.get(), &QuarnAxisController::stateChanged, this, [this] { rebuild(); });
    // Without a scope above the parent the page simply stays with the controller it was given.
    if (AppScope* scope = AppScope::find(parent))
        m_controllerSubscription = scope->listen<std::shared_ptr<QuarnAxisController>>(
            quarnAxisProvider, [this](const std::shared_ptr<QuarnAxisController>& next) { follow(next); });
    rebuild();
}

// Moves the page to another controller and draws the same visit id from its state at once. If that
// state does not list the visit, the page says that it is gone.
void QuarnAxisVisitPage::follow(std::shared_ptr<QuarnAxisController> controller)
{
    if (controller == m_controller)
        return;
    disconnect(m_stateConnection);
    m_controller = std::move(controller);
    m_stateConnection
        = connect(m_controller.get(), &QuarnAxisController::stateChanged, this, [this] { rebuild(); });
    rebuild();
}

// Builds the whole page from one look at the state. The state and the visit belong to the
// controller and may change after this call, so the callbacks made here do not hold them; the
// actions look the visit up again by its id.
void QuarnAxisVisitPage::rebuild()
{
    const QuarnAxisState& state = m_controller->state();
    const QuarnAxisVisit* visit = findAxisVisit(state, m_visitId);
    const qreal s = quarnScaleOf(this);
    const ZelmorColors c = zelmorColorsOf(this);
    const AppLocalizations& texts = appLocalizationsOf(this);
    // Read before the body is replaced, as a new body starts at its top.
    const int scrolled = m_scroll->verticalScrollBar()->value();

    // Title bar: back, and the visitor's name while the visit is listed.
    delete m_titleBar->layout();
    // Deleting the layout does not delete the widgets it arranged, so they are removed here. The
    // layout itself had to go first, since a widget takes a new one only when it has none.
    for (QWidget* child : m_titleBar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        child->hide();
        child->deleteLater();
    }
    auto* bar = new QHBoxLayout(m_titleBar);
    bar->setContentsMargins(int(8 * s), int(8 * s), int(16 * s), int(8 * s));
    auto* back = new QPushButton(u"\u2190"_s, m_titleBar);
    back->setObjectName(u"quarn_axis_visit_back"_s);
    back->setAccessibleName(texts.backPart());
    back->setMinimumSize(int(48 * s), int(48 * s));
    back->setFlat(true);
    back->setStyleSheet(u"QPushButton { color: %1; font-size: %2px; border: none; background: transparent; }"
                        " QPushButton:focus { border: 2px solid %3; border-radius: 8px; }"_s.arg(
                            cssColor(c.text), QString::number(int(24 * s)), cssColor(c.accentText)));
    back->show();
    connect(back, &QPushButton::clicked, this, &QuarnAxisVisitPage::backRequested);
    bar->addWidget(back);
    if (visit) {
        QLabel* name = kioskLabel(visitDisplayName(*visit),
            kioskTextStyle(this, TextRole::titleLarge).withSize(20 * s).withWeight(800), c.text, m_titleBar);
        name->setObjectName(u"quarn_client_name"_s);
        // With this policy the label may become narrower than its text, so a long name does not
        // widen the page.
        name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // The label gets the full name first, because its own font is needed to measure where the
        // text must be cut.
        name->setText(name->fontMetrics().elidedText(
            visitDisplayName(*visit), Qt::ElideRight, int(kMaxColumnWidth * s)));
        bar->addWidget(name, 1);
        name->show();
    } else {
        bar->addStretch(1);
    }

    // Parented at once, so the controls built into it find their theme and texts.
    auto* body = new QWidget(this);
    auto* outer = new QHBoxLayout(body);
    outer->setContentsMargins(int(16 * s), int(12 * s), int(16 * s), int(24 * s));
    auto* columnHost = new QWidget(body);
    columnHost->setMaximumWidth(int(kMaxColumnWidth * s));
    auto* column = new QVBoxLayout(columnHost);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(12 * s));
    // The column takes the width up to its maximum and the two stretches share the rest, which
    // centres it. At scale 1 a body 1000 wide has 968 within its margins: 760 for the column and
    // 104 on either side.
    outer->addStretch(0);
    outer->addWidget(columnHost, 1);
    outer->addStretch(0);

    // A visit that has left the list does not close the page. The text takes the place of the
    // controls, so no action can be started for it, and the back button still works.
    if (!visit) {
        QLabel* gone = kioskLabel(texts.thisClientIsNoLongerOn(),
            kioskTextStyle(this, TextRole::bodyLarge).withSize(16 * s), c.textSecondary, columnHost);
        gone->setObjectName(u"quarn_axis_visit_gone"_s);
        gone->setAlignment(Qt::AlignCenter);
        gone->setWordWrap(true);
        gone->setContentsMargins(24, 24, 24, 24);
        column->addWidget(gone);
        column->addStretch(1);
        replaceBody(m_scroll, body);
        return;
    }

    if (QWidget* status = buildAxisStatusLine(state, columnHost))
        column->addWidget(status);
    if (QWidget* pill = buildSectionPill(*visit, columnHost)) {
        auto* row = new QHBoxLayout;
        row->addWidget(pill);
        row->addStretch(1);
        column->addLayout(row);
    }
    auto* lane = new ZelmorSelectField(
        texts.lane(), visit->laneName.value_or(texts.noLane()),
        [this] { runDetached(pickLane(), u"quarn_axis.pick_lane"_s); }, columnHost);
    lane->setObjectName(u"quarn_client_lane"_s);
    column->addWidget(lane);
    if (const int pending = pendingEntryCount(state, m_visitId); pending > 0)
        column->addWidget(new QuarnPendingMark(pending, false, columnHost));
    if (const int stuck = stuckEntryCount(state, m_visitId); stuck > 0) {
        column->addWidget(new QuarnStuckStrip(
            stuck, [this] { runDetached(confirmDiscardStuck(), u"quarn_axis.discard_stuck"_s); },
            columnHost));
    }
    // The undo on offer may belong to another visit, so it is shown just on the page of its own.
    if (state.undo && state.undo->visitId == m_visitId) {
        // The bar holds the controller weakly, so it does not keep one alive that the page has
        // already left; a click after that controller is gone does nothing.
        std::weak_ptr<QuarnAxisController> weak = m_controller;
        column->addWidget(new QuarnUndoBar(
            *state.undo,
            [weak] {
                if (const auto live = weak.lock())
                    runDetached(live->undoLastEntry(), u"quarn_axis.undo"_s);
            },
            columnHost));
    }
    column->addWidget(kioskLabel(texts.ammunition(),
        kioskTextStyle(this, TextRole::labelLarge).withSize(14 * s).withWeight(700), c.textSecondary,
        columnHost));
    const QList<QuarnAmmoType> types = orderAmmoByRecent(state);
    for (const QuarnAmmoType& type : types)
        column->addWidget(new QuarnAmmoRow(m_visitId, type, state, m_controller, columnHost));
    if (types.isEmpty()) {
        QLabel* none = kioskLabel(texts.theZorarHasNoAmmunitionTypes(),
            kioskTextStyle(this, TextRole::bodyMedium).withSize(14 * s), c.textSecondary, columnHost);
        none->setObjectName(u"quarn_axis_no_ammo"_s);
        none->setWordWrap(true);
        column->addWidget(none);
    }
    auto* leave = new QPushButton(texts.clientFinishedShooting(), columnHost);
    leave->setObjectName(u"quarn_client_leaves"_s);
    leave->setMinimumHeight(int(52 * s));
    leave->setStyleSheet(
        u"QPushButton { background: %1; color: %2; border: none; border-radius: 12px;"
        " font-size: %3px; font-weight: 700; } QPushButton:focus { border: 2px solid %2; }"_s.arg(
            cssColor(c.accent), cssColor(c.onAccent), QString::number(int(16 * s))));
    connect(
        leave, &QPushButton::clicked, this, [this] { runDetached(confirmLeave(), u"quarn_axis.leave"_s); });
    column->addWidget(leave);
    column->addStretch(1);

    replaceBody(m_scroll, body);
    // Without this a change made far down the page would throw the reader back to the top. A value
    // past the end of a shorter body is clamped by the scroll bar.
    m_scroll->verticalScrollBar()->setValue(scrolled);
}

QCoro::Task<void> QuarnAxisVisitPage::pickLane()
{
    QPointer<QuarnAxisVisitPage> self(this);
    const std::shared_ptr<QuarnAxisController> controller = m_controller;
    // This pointer is good only until the first wait, since the list of visits may be replaced
    // while the picker is open. The lane and the id are therefore copied before it.
    const QuarnAxisVisit* visit = findAxisVisit(controller->state(), m_visitId);
    if (!visit)
        co_return;
    const std::optional<QuarnAxisCatalog> catalog = controller->state().catalog;
    const std::optional<QString> current = visit->laneId;
    const QString visitId = m_visitId;
    const std::optional<QString> chosen = co_await showAxisLanePicker(this, catalog, current, true);
    // No value means the picker was left without a choice. An empty string is a choice: it becomes
    // an empty optional below, which takes the visit off its lane.
    if (!chosen || !self)
        co_return;
    std::optional<QString> lane;
    if (!chosen->isEmpty())
        lane = *chosen;
    // The change goes to the controller the choice was made under, even if follow() has moved the
    // page to another one meanwhile.
    co_await controller->setAxisVisitLane(visitId, lane);
}

QCoro::Task<void> QuarnAxisVisitPage::confirmLeave()
{
    // Keeps a second click from asking again while the question is open or the visit is being
    // ended. The flag is cleared on both ways out on which the page still exists; after the page
    // is gone its members must not be touched.
    if (m_busy)
        co_return;
    QPointer<QuarnAxisVisitPage> self(this);
    const std::shared_ptr<QuarnAxisController> controller = m_controller;
    const QuarnAxisVisit* visit = findAxisVisit(controller->state(), m_visitId);
    if (!visit)
        co_return;
    const AppLocalizations& texts = appLocalizationsOf(this);
    // The texts and the name are copied into strings here, so nothing shown in the question
    // depends on the visit staying in the state.
    const QString cancel = texts.cancel();
    const QString confirm = texts.endVisitPart();
    const QString question = texts.endTheVisitOf(visitDisplayName(*visit));
    const QString title = texts.clientFinishedShooting();
    const QString visitId = m_visitId;
    m_busy = true;
    const std::optional<bool> answer = co_await showQuarnConfirm(cancel, confirm, this, question, title);
    if (!self)
        co_return;
    // Closing the question without an answer counts as no.
    if (answer.value_or(false)) {
        const bool left = co_await controller->leaveVisit(visitId);
        if (!self)
            co_return;
        // Cleared before the signal, which closes the dialog; nothing of the page is used after
        // it. When the visit could not be ended the page stays open and the button can be pressed
        // again.
        m_busy = false;
        if (left)
            Q_EMIT visitLeft();
        co_return;
    }
    m_busy = false;
}

QCoro::Task<void> QuarnAxisVisitPage::confirmDiscardStuck()
{
    QPointer<QuarnAxisVisitPage> self(this);
    const std::shared_ptr<QuarnAxisController> controller = m_controller;
    const QString visitId = m_visitId;
    const bool confirmed = co_await confirmEntriesDiscard(this);
    // If the page was closed while the question was open, the entries are kept even when the
    // answer was yes.
    if (!confirmed || !self)
        co_return;
    co_await controller->discardStuckEntriesOf(visitId);
}

// The id is taken by value, so it lives in the coroutine's frame for as long as the dialog is
// open. The context must lie where a controller can be found.
QCoro::Task<void> openAxisVisitPage(QWidget* context, QString visitId)
{
    const std::shared_ptr<QuarnAxisController> controller = axisControllerOf(context);
    auto* dialog = new KitFullScreenPage(context);
    // QuarnAxisView looks for this very name, to close the page when the pass is refused and to
    // lay its messages over it, so the name has to change in both places together.
    dialog->setObjectName(u"quarn_axis_visit_dialog"_s);
    auto* page = new QuarnAxisVisitPage(visitId, controller, dialog);
    dialog->setContent(page);
    // Back rejects the dialog and an ended visit accepts it. Either way the wait below ends, and
    // the result is not read here.
    QObject::connect(page, &QuarnAxisVisitPage::backRequested, dialog, [dialog] { dialog->reject(); });
    QObject::connect(page, &QuarnAxisVisitPage::visitLeft, dialog, [dialog] { dialog->accept(); });
    co_await runModalDialog(dialog);
}
