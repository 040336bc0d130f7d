// The dates a scenario's texts stand for, around today and in today's week.
#include "support/Scenario.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(ScenarioTextTest, DateTokensBecomeTheDaysAroundToday)
{
    const QString now = u"2027-01-03T10:00:00.000Z"_s;
    const struct {
        QDate today;
        QString text;
        QString expanded;
    } cases[] = {
        { QDate(2027, 1, 3), u"{{today}}"_s, u"2027-01-03"_s },
        { QDate(2026, 12, 31), u"{{today+1}} {{today-31}}"_s, u"2027-01-01 2026-11-30"_s },
        // Sunday: its week began on Monday before it.
        { QDate(2027, 1, 3), u"{{week+0}}..{{week+6}}"_s, u"2026-12-28..2027-01-03"_s },
        { QDate(2026, 12, 28), u"{{week+0}}T{{now}}"_s, u"2026-12-28T2027-01-03T10:00:00.000Z"_s },
        { QDate(2027, 1, 3), u"{{tomorrow}} {{today+}}"_s, u"{{tomorrow}} {{today+}}"_s },
    };
    for (const auto& [today, text, expanded] : cases)
        EXPECT_EQ(expandScenarioText(text, today, now), expanded) << text.toStdString();
}
