// The keyboard's ring on the schedule's own controls: the pixels that change by at least 3:1 when a
// control takes the focus go all round it, whether it is chosen or not.
#include "schedule/LaneChoiceChip.h"
#include "schedule/ScheduleKindChip.h"
#include "schedule/ScheduleRecords.h"
#include "schedule/ScheduleWeekDayCell.h"
#include "support/KitTestHost.h"
#include "support/ScreenChecks.h"

#include <QJsonDocument>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Reads the day through the week's JSON reader, so the cell gets a record built the usual way,
// with one shift in it. If the text yielded no day, value(0) would return a default one.
ScheduleWeekDay weekDay()
{
    return readScheduleWeek(QJsonDocument::fromJson(R"({"days": [{"day": "2025-03-11", "staff": [
        {"first_name": "Ewa", "starts": "08:00", "ends": "14:00"}]}]})")
                                .object())
        .days.value(0);
}

} // namespace

TEST(ScheduleFocusRing, StandsOutAllRoundOnEveryControlOfThePage)
{
    const ScheduleBookingKind kind { .id = u"k1"_s, .builtinKey = u"own_gun"_s, .color = u"teal"_s };
    // Each row builds its control under the parent it is given, inside the loop. The lambdas that
    // capture by reference use the kind above, which lives until the test ends.
    const struct {
        const char* what;
        std::function<QWidget*(QWidget*)> make;
    } cases[] = {
        { "round kind chip",
            [&](QWidget* p) { return new ScheduleKindChip(kind, u"Own gun"_s, true, true, {}, p); } },
        { "round kind chip, off",
            [&](QWidget* p) { return new ScheduleKindChip(kind, u"Own gun"_s, false, true, {}, p); } },
        { "kind chip",
            [&](QWidget* p) { return new ScheduleKindChip(kind, u"Own gun"_s, true, false, {}, p); } },
        { "lane chip",
            [](QWidget* p) { return new LaneChoiceChip(u"Lane 1"_s, false, u"free"_s, {}, u"l1"_s, p); } },
        { "chosen lane chip",
            [](QWidget* p) { return new LaneChoiceChip(u"Lane 1"_s, true, u"free"_s, {}, u"l1"_s, p); } },
        { "taken lane chip",
            [](QWidget* p) { return new LaneChoiceChip(u"Lane 1"_s, false, u"taken"_s, {}, u"l1"_s, p); } },
        { "week day",
            [](QWidget* p) {
                return new ScheduleWeekDayCell(weekDay(), QLocale(QLocale::Polish), false, {}, p);
            } },
        { "chosen week day",
            [](QWidget* p) {
                return new ScheduleWeekDayCell(weekDay(), QLocale(QLocale::Polish), true, {}, p);
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KitTestHost host;
        // A second control that can take the focus, so the measured one can be compared with and
        // without it.
        auto* other = host.add(new QPushButton(u"Other"_s, &host.root));
        // At its own size, as the page's rows place it.
        QWidget* control = c.make(&host.root);
        host.layout->addWidget(control, 0, Qt::AlignLeft);
        // The week cell gets a fixed size of 150 by 96 here, while the chips keep the size their
        // layout gives them.
        if (qobject_cast<ScheduleWeekDayCell*>(control))
            control->setFixedSize(150, 96);
        host.show();
        int ring = 0;
        ASSERT_TRUE(focusCuePixels(control, other, &ring));
        // The least count is the outline of the control, one device pixel wide. For the week cell
        // this is 2 * (150 + 96) = 492 pixels at a ratio of 1 and 984 at a ratio of 2, so a cue on
        // one side alone falls short.
        EXPECT_GE(ring, int(2 * (control->width() + control->height()) * control->devicePixelRatioF()))
            << "pixels that change by 3:1 with the focus, of " << control->width() << "×"
            << control->height();
    }
}
