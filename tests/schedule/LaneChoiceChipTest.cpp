/*
 * Builds a row of lane chips from a table of states and checks the accessible name, the
 * unavailable flag and the effect of a click on each. A click must reach the callback yet leave
 * the checked mark as it was, so whoever owns the chip decides the selection. The finished row is
 * then compared as a screenshot.
 */
#include "schedule/LaneChoiceChip.h"

#include "support/KitTestHost.h"
#include "support/ScreenChecks.h"

#include <QHBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(LaneChoiceChipTest, NamesItsStateAndLeavesTheChoiceToTheForm)
{
    KitTestHost host;
    struct Case {
        const char* state;
        bool selected;
        const char* name;
        bool unavailable;
    };
    const Case cases[] = {
        { "free", false, "Lane 1", false },
        { "free", true, "Lane 1", false },
        { "taken", false, "Lane 1, taken", true },
        { "blocked", true, "Lane 1, blocked", true },
    };
    auto* row = new QWidget(&host.root);
    auto* layout = new QHBoxLayout(row);
    host.add(row);
    int taps = 0;
    for (const Case& c : cases) {
        auto* chip = new LaneChoiceChip(
            u"Lane 1"_s, c.selected, QString::fromLatin1(c.state), [&] { ++taps; },
            u"sch-form-lane-"_s + QString::fromLatin1(c.state), row);
        layout->addWidget(chip);
        EXPECT_EQ(chip->accessibleName(), QString::fromLatin1(c.name)) << c.state;
        EXPECT_EQ(chip->isUnavailable(), c.unavailable) << c.state;
        chip->click();
        EXPECT_EQ(chip->isChecked(), c.selected) << c.state;
    }
    // Four chips clicked once each give 4, so taken and blocked chips report their tap too,
    // although they count as unavailable.
    EXPECT_EQ(taps, 4);
    layout->addStretch();
    host.show();
    EXPECT_TRUE(screenshotLooksRight(&host.root, u"schedule-lane-chips"_s, u"en"_s));
}
