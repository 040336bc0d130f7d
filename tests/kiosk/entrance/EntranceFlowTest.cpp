// The entrance's stage machine and idle timers.
#include "kiosk/entrance/EntranceFlow.h"

#include "support/WaitUntil.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Stages where the visitor acts get 90 seconds, the final one 8. The counters are declared before
// the flow because its callbacks write to them.
struct FlowFixture : ::testing::Test {
    int pagesClosed = 0;
    int clipboardCleared = 0;
    QuarnEntranceFlow flow { 90s, 8s, { [this] { ++pagesClosed; }, [this] { ++clipboardCleared; } } };
};

// The card number is set even when the card is not found, so the lookup can be told from an empty
// one.
QuarnCardLookup card(bool found, QList<QuarnSection> sections)
{
    QuarnCardLookup l;
    l.found = found;
    l.cardNo = u"0042"_s;
    l.sections = std::move(sections);
    return l;
}

TEST_F(FlowFixture, ACardLeadsToTheSectionsOnlyWhenFoundWithSections)
{
    struct Case {
        QuarnCardLookup lookup;
        QuarnEntranceStage next;
    };
    const Case cases[] = {
        { card(true, { { u"s1"_s, u"Pistol"_s } }), QuarnEntranceStage::section },
        { card(true, {}), QuarnEntranceStage::form },
        { card(false, { { u"s1"_s, u"Pistol"_s } }), QuarnEntranceStage::form },
    };
    // One flow serves all cases, so each starts by going back to the card stage. Both conditions
    // are needed: a found card without sections and an unknown card with sections go straight to
    // the form.
    for (const Case& c : cases) {
        flow.setEntranceStage(QuarnEntranceStage::card);
        flow.onCardResult(c.lookup);
        EXPECT_EQ(flow.state().stage, c.next);
        // The lookup travels on, also for a card the server does not know.
        EXPECT_EQ(flow.state().cardLookup, c.lookup);
    }
    // The loop left the flow on the form with the last lookup, and choosing a section must not
    // drop that lookup.
    flow.onSectionChosen(QuarnSection { u"s1"_s, u"Pistol"_s });
    EXPECT_EQ(flow.state().stage, QuarnEntranceStage::form);
    EXPECT_EQ(flow.state().sectionId, u"s1"_s);
    EXPECT_TRUE(flow.state().cardLookup.has_value());
}

TEST_F(FlowFixture, IdleTimersByStage)
{
    // A new flow is on the welcome view, where there is nobody to time out.
    EXPECT_FALSE(flow.idleTimerRunning());
    for (const QuarnEntranceStage stage :
        { QuarnEntranceStage::card, QuarnEntranceStage::section, QuarnEntranceStage::form }) {
        flow.setEntranceStage(stage);
        EXPECT_TRUE(flow.idleTimerRunning());
        EXPECT_EQ(flow.idleTimerInterval(), 90s);
    }
    // The flag given here comes back as alreadyPresent, and the done stage switches the timer to
    // its short interval.
    flow.onFormDone(true);
    EXPECT_EQ(flow.state().stage, QuarnEntranceStage::done);
    EXPECT_TRUE(flow.state().alreadyPresent);
    EXPECT_EQ(flow.idleTimerInterval(), 8s);
    flow.resetEntranceFlow();
    EXPECT_FALSE(flow.idleTimerRunning());
    // Activity on the welcome view starts nothing.
    flow.restartIdleTimer();
    EXPECT_FALSE(flow.idleTimerRunning());
}

TEST_F(FlowFixture, AResetWaitsForARunningCallAndClearsWhatTheVisitorLeft)
{
    // The stage is set together with a lookup and a section, so the test can see them disappear
    // later.
    flow.setEntranceStage(QuarnEntranceStage::form, card(false, {}), u"s1"_s);
    const int visitor = flow.state().visitCount;
    flow.setBusy(true);
    flow.resetEntranceFlow();
    // While busy, a reset changes nothing: stage and pages stay, and the timer still runs, so the
    // visit is not left without a time limit.
    EXPECT_EQ(flow.state().stage, QuarnEntranceStage::form);
    EXPECT_TRUE(flow.idleTimerRunning());
    EXPECT_EQ(pagesClosed, 0);
    flow.setBusy(false);
    flow.resetEntranceFlow();
    EXPECT_EQ(flow.state().stage, QuarnEntranceStage::welcome);
    // A reset that is carried out raises the count by exactly one; the refused one above did not
    // count.
    EXPECT_EQ(flow.state().visitCount, visitor + 1);
    EXPECT_FALSE(flow.state().cardLookup.has_value());
    EXPECT_FALSE(flow.state().sectionId.has_value());
    EXPECT_EQ(pagesClosed, 1);
    EXPECT_EQ(clipboardCleared, 1);
    // Back on the welcome view a reset leaves the clipboard alone.
    flow.resetEntranceFlow();
    EXPECT_EQ(clipboardCleared, 1);
}

TEST(EntranceFlowTimers, AnIdleExpiryReturnsToWelcomeAndADisposedFlowStaysPut)
{
    // No callbacks are given, so the reset must also work without them.
    QuarnEntranceFlow flow(30ms, 10ms, {});
    flow.setEntranceStage(QuarnEntranceStage::card);
    ASSERT_TRUE(waitUntil([&] { return flow.state().stage == QuarnEntranceStage::welcome; }));
    flow.setEntranceStage(QuarnEntranceStage::card);
    EXPECT_TRUE(flow.idleTimerRunning());
    // Disposing stops the timer and also makes later resets do nothing, which the last check
    // shows: the stage stays at card.
    flow.dispose();
    EXPECT_FALSE(flow.idleTimerRunning());
    // What the idle timer would do when it ran out.
    flow.resetEntranceFlow();
    EXPECT_EQ(flow.state().stage, QuarnEntranceStage::card);
}

} // namespace
