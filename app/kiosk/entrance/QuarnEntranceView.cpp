/*
 * Turns the state of the entrance flow into one visible widget at a time. A change signal from the
 * flow leads to showStage, which compares the visit and the stage with those on show and has
 * buildStage make a new step when either differs. The steps hold no link to each other: they
 * report through callbacks into the flow. An application-wide event filter reports presses to the
 * flow so that its idle wait starts again.
 */
#include "kiosk/entrance/QuarnEntranceView.h"

#include "core/async/DetachedTask.h"
#include "kiosk/QuarnPassController.h"
#include "kiosk/entrance/ExitEntrance.h"
#include "kiosk/entrance/QuarnEntranceCardStep.h"
#include "kiosk/entrance/QuarnEntranceDone.h"
#include "kiosk/entrance/QuarnEntranceForm.h"
#include "kiosk/entrance/QuarnEntranceHome.h"
#include "kiosk/entrance/QuarnEntranceSectionStep.h"
#include "kit/dialogs/ModalRun.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QMenu>
#include <QVBoxLayout>

QuarnEntranceView::QuarnEntranceView(QWidget* parent)
    : QWidget(parent)
    , m_services(EntranceServices::of(parent))
{
    setObjectName(QStringLiteral("QuarnEntranceView"));
    AppScope& scope = AppScope::of(parent);
    QuarnEntranceFlow::Hooks hooks;
    hooks.closePages = [this] { closePagesAbove(); };
    hooks.clearClipboard = [] {
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->clear(QClipboard::Clipboard);
        // Where the platform has a separate selection clipboard, as on X11, text that was merely
        // marked is held there, and clearing the ordinary clipboard would leave it for the next
        // visitor.
        if (clipboard->supportsSelection())
            clipboard->clear(QClipboard::Selection);
    };
    m_flow = new QuarnEntranceFlow(
        scope.read(entranceIdleDelayProvider), scope.read(entranceDoneDelayProvider), std::move(hooks), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    connect(m_flow, &QuarnEntranceFlow::changed, this, &QuarnEntranceView::showStage);
    // Pointer activity anywhere, also over pages that a step opened, keeps the visitor's time.
    qApp->installEventFilter(this);
    // The first stage is shown by a direct call, so it does not depend on a change signal.
    showStage();
}

QuarnEntranceView::~QuarnEntranceView()
{
    // The filter goes first, so no press reaches this object while it is being taken apart. The
    // flow is a child and still exists here; QObject deletes it only after this body.
    qApp->removeEventFilter(this);
    m_flow->dispose();
}

bool QuarnEntranceView::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
        // Qt also passes a press to the native window object before the widget under it; only
        // deliveries to widgets count. The event is not consumed, so the pressed control still
        // works.
        if (watched->isWidgetType())
            m_flow->restartIdleTimer();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void QuarnEntranceView::closePagesAbove()
{
    kit::closeWindowsAbove(window());
}

void QuarnEntranceView::showStage()
{
    // On the first call m_stage is empty, so the welcome view is built although m_shownStage
    // already starts as welcome. Later, a move from visit 4 to visit 5 replaces the form even if
    // the stage is form both times, so nothing typed passes to the next visitor.
    const QuarnEntranceFlowState& state = m_flow->state();
    // The same stage of the same visitor keeps its view (and what was typed into it).
    if (m_stage && state.visitCount == m_shownVisit && state.stage == m_shownStage)
        return;
    QWidget* next = buildStage();
    if (m_stage) {
        // The old step is hidden at once but deleted later, because the change may come from one
        // of its own button handlers, which still has to return through that object.
        m_stage->hide();
        m_stage->deleteLater();
    }
    m_stage = next;
    m_shownVisit = state.visitCount;
    m_shownStage = state.stage;
    layout()->addWidget(next);
    next->show();
}

QWidget* QuarnEntranceView::buildStage()
{
    const QuarnEntranceFlowState& state = m_flow->state();
    // A step's call may end after the entrance is gone: its callbacks then do nothing.
    const QPointer<QuarnEntranceFlow> flow = m_flow;
    EntranceStepActions actions;
    // Going back resets the whole flow rather than returning to the previous stage. The section
    // step and the done view receive this same callback.
    actions.back = [flow] {
        if (flow)
            flow->resetEntranceFlow();
    };
    actions.restartIdle = [flow] {
        if (flow)
            flow->restartIdleTimer();
    };
    actions.setBusy = [flow](bool busy) {
        if (flow)
            flow->setBusy(busy);
    };
    switch (state.stage) {
    case QuarnEntranceStage::welcome: {
        // Without a present pass the venue name is empty, and the welcome view is still built.
        const std::optional<QuarnPass> pass = m_services.presentPass();
        return new QuarnEntranceHome(
            pass ? pass->venueName : QString(),
            [flow] {
                if (flow)
                    flow->setEntranceStage(QuarnEntranceStage::card);
            },
            [flow] {
                if (flow)
                    flow->setEntranceStage(QuarnEntranceStage::form);
            },
            [this] {
                runDetached(exitEntranceWithCode(this, m_services), QStringLiteral("quarn_entrance.exit"));
            },
            this);
    }
    case QuarnEntranceStage::card: {
        auto* step = new QuarnEntranceCardStep(
            m_services, actions,
            [flow](const QuarnCardLookup& lookup) {
                if (flow)
                    flow->onCardResult(lookup);
            },
            this);
        // The key joins the stage with the visit count, for example card_3, so the same stage has
        // a different key for each visit.
        step->setProperty("stageKey", QStringLiteral("card_%1").arg(state.visitCount));
        return step;
    }
    case QuarnEntranceStage::section: {
        auto* step = new QuarnEntranceSectionStep(
            state.cardLookup.value_or(QuarnCardLookup {}),
            [flow](const std::optional<QuarnSection>& section) {
                if (flow)
                    flow->onSectionChosen(section);
            },
            actions.back, this);
        step->setProperty("stageKey", QStringLiteral("section_%1").arg(state.visitCount));
        return step;
    }
    case QuarnEntranceStage::form: {
        // Both the lookup and the section are optional: a visitor who chose to fill in by hand
        // comes here straight from the welcome view, without passing the card step.
        QWidget* form = new QuarnEntranceForm(
            m_services, actions, state.cardLookup, state.sectionId,
            [flow](bool alreadyPresent) {
                if (flow)
                    flow->onFormDone(alreadyPresent);
            },
            this);
        form->setProperty("stageKey", QStringLiteral("form_%1").arg(state.visitCount));
        return form;
    }
    case QuarnEntranceStage::done:
        return new QuarnEntranceDone(state.alreadyPresent, actions.back, this);
    }
    // Reached only with a value outside the cases above; an empty widget still gives showStage
    // something to lay out.
    return new QWidget(this);
}
