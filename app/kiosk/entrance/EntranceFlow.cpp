/*
 * Runs the entrance as a small state machine around one timer. The steps' continuations and the
 * reset go through setEntranceStage, which replaces the state, rearms the timer for the new stage
 * and then signals the change. When the timer fires, the flow returns to the welcome stage unless
 * a step is busy. After dispose, stage changes and timer restarts are ignored.
 */
#include "kiosk/entrance/EntranceFlow.h"

using namespace std::chrono_literals;

const Provider<std::chrono::milliseconds> entranceIdleDelayProvider(
    "entranceIdleDelayProvider", [](ProviderRef&) { return std::chrono::milliseconds(90s); });
const Provider<std::chrono::milliseconds> entranceDoneDelayProvider(
    "entranceDoneDelayProvider", [](ProviderRef&) { return std::chrono::milliseconds(8s); });
const Provider<std::optional<std::chrono::milliseconds>> passRefreshIntervalProvider(
    "passRefreshIntervalProvider",
    [](ProviderRef&) { return std::optional<std::chrono::milliseconds>(60s); });

QuarnEntranceFlow::QuarnEntranceFlow(
    std::chrono::milliseconds idleDelay, std::chrono::milliseconds doneDelay, Hooks hooks, QObject* parent)
    : QObject(parent)
    , m_idleDelay(idleDelay)
    , m_doneDelay(doneDelay)
    , m_hooks(std::move(hooks))
{
    m_idle.setSingleShot(true);
    connect(&m_idle, &QTimer::timeout, this, &QuarnEntranceFlow::resetEntranceFlow);
}

void QuarnEntranceFlow::setEntranceStage(QuarnEntranceStage stage, std::optional<QuarnCardLookup> cardLookup,
    std::optional<QString> sectionId, bool alreadyPresent)
{
    if (m_disposed)
        return;
    // Starts from an empty state, so whatever the caller does not pass is forgotten; that keeps
    // one visitor's data from reaching the next. Just the count carries over: 4 stays 4 through
    // the stages and becomes 5 at the next welcome.
    QuarnEntranceFlowState next;
    next.stage = stage;
    next.visitCount = m_state.visitCount + (stage == QuarnEntranceStage::welcome ? 1 : 0);
    next.cardLookup = std::move(cardLookup);
    next.sectionId = std::move(sectionId);
    next.alreadyPresent = alreadyPresent;
    m_state = std::move(next);
    // The timer picks its delay from m_state, so this must follow the assignment; listeners are
    // told last and see both up to date.
    restartIdleTimer();
    Q_EMIT changed();
}

void QuarnEntranceFlow::restartIdleTimer()
{
    if (m_disposed)
        return;
    m_idle.stop();
    switch (m_state.stage) {
    case QuarnEntranceStage::welcome:
        return;
    case QuarnEntranceStage::done:
        m_idle.start(m_doneDelay);
        return;
    case QuarnEntranceStage::card:
    case QuarnEntranceStage::section:
    case QuarnEntranceStage::form:
        m_idle.start(m_idleDelay);
        return;
    }
}

void QuarnEntranceFlow::resetEntranceFlow()
{
    if (m_disposed)
        return;
    // The timer is single-shot and has already fired, so without a restart a visitor who left
    // during a call would never time out. With a 90 s delay, a call still running at 90 s moves
    // the next try to 180 s.
    if (m_busy) {
        restartIdleTimer();
        return;
    }
    if (m_hooks.closePages)
        m_hooks.closePages();
    // Saved before the stage is overwritten, so a reset from the welcome stage leaves the
    // clipboard alone.
    const QuarnEntranceStage was = m_state.stage;
    setEntranceStage(QuarnEntranceStage::welcome);
    if (was != QuarnEntranceStage::welcome && m_hooks.clearClipboard)
        m_hooks.clearClipboard();
}

void QuarnEntranceFlow::onCardResult(const QuarnCardLookup& lookup)
{
    // A found card without sections skips the choice. An unknown card's lookup is passed on as
    // well, so the form keeps its number.
    if (lookup.found && !lookup.sections.isEmpty())
        setEntranceStage(QuarnEntranceStage::section, lookup);
    else
        setEntranceStage(QuarnEntranceStage::form, lookup);
}

void QuarnEntranceFlow::onSectionChosen(const std::optional<QuarnSection>& section)
{
    // The lookup has to be handed over again, or the new state would lose it.
    setEntranceStage(QuarnEntranceStage::form, m_state.cardLookup,
        section ? std::optional<QString>(section->id) : std::nullopt);
}

void QuarnEntranceFlow::onFormDone(bool alreadyPresent)
{
    setEntranceStage(QuarnEntranceStage::done, std::nullopt, std::nullopt, alreadyPresent);
}

void QuarnEntranceFlow::dispose()
{
    // Stopping the timer is not enough: a late callback could start it again through a stage
    // change, and the flag blocks that.
    m_disposed = true;
    m_idle.stop();
}
