// The head cell of a week day and the row of a day's problem: what each sums up, where a tap goes,
// and pictures of both in Polish and German.
#include "schedule/ScheduleDayFixtures.h"
#include "schedule/ScheduleProblemRow.h"
#include "schedule/ScheduleWeekDayCell.h"
#include "support/KitTestHost.h"
#include "support/ScreenChecks.h"

#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

// Wraps the day in a week, so it is read by the same reader as a server reply. If the reader
// yields no day, value(0) returns a default one and does not fail.
ScheduleWeekDay weekDay(const QByteArray& json)
{
    const QByteArray week = R"({"days": [)" + json + "]}";
    return readScheduleWeek(QJsonDocument::fromJson(week).object()).days.value(0);
}

// Five shifts are more than the three a cell lists, so the rest has to be summed up as a count.
// The problem count is above zero to bring up the badge.
const QByteArray kFiveShifts = R"({"day": "2025-03-11", "problem_count": 3, "staff": [
    {"first_name": "Agnieszka", "starts": "08:00", "ends": "14:00"},
    {"first_name": "Bartłomiej", "starts": "09:00", "ends": "17:00"},
    {"first_name": "Celina", "starts": "12:00", "ends": "20:00"},
    {"first_name": "Dawid", "starts": "14:00", "ends": "22:00"},
    {"first_name": "Ewa", "starts": "16:00", "ends": "22:00"}]})";

// A day whose second problem concerns a booking the day does not hold.
ScheduleDay dayWithFixes()
{
    // Relies on the busy day holding booking b5, from 14:00 to 15:30 under the name Marek; the row
    // test expects that text. The first problem has two fixes and the second has one, which the
    // same test counts as buttons.
    ScheduleDay day = busyScheduleDay(u"2025-03-12"_s, true);
    day.problems = {
        { .type = u"instructor_over"_s,
            .bookingId = u"b5"_s,
            .fixes = { { .action = u"set_instructor"_s, .laneIds = {}, .personId = u"p1"_s },
                { .action = u"accept_capacity"_s, .laneIds = {}, .personId = std::nullopt } } },
        { .type = u"lane_inactive"_s,
            .bookingId = u"gone"_s,
            .fixes = { { .action = u"move_lanes"_s, .laneIds = { u"l2"_s }, .personId = std::nullopt } } },
    };
    return day;
}

// The rpc and afterFix callbacks are left empty, so these rows are meant for showing and for
// opening the detail; the tests do not press a fix button. The name map turns p1 into a readable
// name. The parent owns the returned row.
ScheduleProblemRow* problemRow(const ScheduleDay& day, const ScheduleProblem& problem,
    std::function<void(const QString&)> openDetail, QWidget* parent)
{
    return new ScheduleProblemRow({ .fixes = { .org = u"o1"_s,
                                        .venue = u"v1"_s,
                                        .day = day,
                                        .names = { { u"p1"_s, u"Agnieszka W."_s } },
                                        .problem = problem,
                                        .offerOverloadFix = true,
                                        .rpc = {},
                                        .afterFix = {} },
                                      .openDetail = std::move(openDetail) },
        parent);
}

} // namespace

TEST(WeekDayCellTest, SumsTheDayUpAndHandsItsTextOnATap)
{
    KitTestHost host;
    // Three shifts are listed and 5 - 3 = 2 remain, giving "+2". A closed object without a reason
    // still closes the day, and only the text after the colon is missing. A day that is no date is
    // shown as it came.
    const struct {
        QByteArray json;
        QString label;
        QStringList lines;
        bool badge;
    } cases[] = {
        { kFiveShifts, u"Tue 11.03"_s,
            { u"Agnieszka 08:00-14:00"_s, u"Bartłomiej 09:00-17:00"_s, u"Celina 12:00-20:00"_s, u"+2"_s },
            true },
        { R"({"day": "2025-03-16", "closed": {"reason": "Holiday"}})", u"Sun 16.03"_s,
            { u"Closed: Holiday"_s }, false },
        { R"({"day": "2025-03-16", "closed": {}})", u"Sun 16.03"_s, { u"Closed"_s }, false },
        { R"({"day": "soon"})", u"soon"_s, {}, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json.toStdString());
        QStringList tapped;
        // The cell lives on the stack but has a parent. It is declared after the host and so is
        // destroyed first, which takes it out of the parent's children before the host cleans up.
        ScheduleWeekDayCell cell(
            weekDay(c.json), QLocale(QLocale::English), false,
            [&](const QString& day) { tapped.append(day); }, &host.root);
        EXPECT_EQ(cell.label(), c.label);
        EXPECT_EQ(cell.lines(), c.lines);
        // The badge's object name ends with the raw day text, so the lookup also works for the day
        // that is no date.
        EXPECT_EQ(cell.findChild<QWidget*>(u"sch-week-problems-"_s + cell.day().day) != nullptr, c.badge);
        cell.resize(180, 92);
        cell.show();
        // The click lands near the lower edge of the 180 by 92 cell, so the tap has to work away
        // from the heading too. The callback receives the day's text unchanged, even "soon".
        QTest::mouseClick(&cell, Qt::LeftButton, {}, QPoint(90, 80));
        EXPECT_EQ(tapped, QStringList { cell.day().day });
    }
}

TEST(ScheduleProblemRowTest, NamesTheBookingWhenTheDayHoldsItAndOpensItsDetailEitherWay)
{
    KitTestHost host;
    // The rows' problems and the names in the checks come from this one day; the first booking is
    // found in it and the second is not.
    const ScheduleDay day = dayWithFixes();
    QStringList opened;
    QList<ScheduleProblemRow*> rows;
    for (const ScheduleProblem& problem : day.problems)
        rows.append(host.add(problemRow(
            day, problem, [&](const QString& id) { opened.append(id); }, &host.root)));
    host.show();
    // The name joins the booking id and the problem type, which keeps two problems of the same
    // booking apart.
    EXPECT_EQ(rows[0]->objectName(), u"sch-problem-row-b5-instructor_over"_s);
    ASSERT_NE(rows[0]->bookingLine(), nullptr);
    EXPECT_EQ(rows[0]->bookingLine()->text(), u"14:00–15:30  Marek"_s);
    // Without a matching booking there is no line at all, not an empty one, yet the row can still
    // open the detail by its id.
    EXPECT_EQ(rows[1]->bookingLine(), nullptr);
    EXPECT_EQ(rows[0]->findChildren<QPushButton*>().size(), 2) << "the overload fix is offered here";
    EXPECT_EQ(rows[1]->findChildren<QPushButton*>().size(), 1);

    // Aimed 4 pixels inside the top right corner, to hit the row itself and not its fix button.
    // The width is only meaningful after host.show() has laid out the rows.
    QTest::mouseClick(rows[1], Qt::LeftButton, {}, QPoint(rows[1]->width() - 4, 4));
    // Return on the focused row does the same as a click. The second row was clicked first, so
    // "gone" comes before "b5" in the list.
    rows[0]->setFocus();
    QTest::keyClick(rows[0], Qt::Key_Return);
    EXPECT_EQ(opened, (QStringList { u"gone"_s, u"b5"_s }));
}

// Pictures: a week's head cells at the narrowest day width and a wide one, and the problem rows at
// the side panel's width.
TEST(WeekCellsAndProblemRowsTest, Pictures)
{
    // Each language is drawn at each width, and the picture's name joins both, for example
    // "pl-92", so no picture takes the place of another.
    for (const auto& [language, name] :
        { std::pair { QLocale::Polish, "pl" }, std::pair { QLocale::German, "de" } }) {
        for (const int width : { 92, 300 }) {
            // Room for four cells of the given width and three gaps of 4 pixels; of the extra 40
            // pixels, 28 are left for margins. At 92 the host is 408 wide.
            KitTestHost host(
                kit::cachedLodanTheme(kit::LodanThemeVariant::ciemny, false), { 4 * width + 40, 120 });
            // Set before the widgets are created, so their texts come out in this language from
            // the start.
            host.scope->setLocale(QLocale(language));
            auto* row = new QWidget(&host.root);
            auto* cells = new QHBoxLayout(row);
            cells->setSpacing(4);
            for (const QByteArray& json :
                { kFiveShifts,
                    QByteArray(
                        R"({"day": "2025-03-12", "staff": [{"first_name": "Agnieszka", "starts": "09:00", "ends": "15:00"}]})"),
                    QByteArray(
                        R"({"day": "2025-03-15", "closed": {"reason": "Zawody okręgowe w strzelectwie sportowym"}})"),
                    QByteArray(R"({"day": "2025-03-16", "closed": {}})") }) {
                // The flag is true just for the cell of 12 March, so the picture shows both looks
                // side by side. Taps are of no interest here, so the callback does nothing.
                auto* cell = new ScheduleWeekDayCell(
                    weekDay(json), QLocale(language), json.contains("2025-03-12"), [](const QString&) {},
                    row);
                // The fixed size keeps the layout from stretching the cells, so the picture shows
                // exactly the width under test.
                cell->setFixedSize(width, 92);
                cells->addWidget(cell);
            }
            host.add(row);
            host.show();
            EXPECT_TRUE(screenshotLooksRight(
                &host.root, u"schedule-week-cells"_s, u"%1-%2"_s.arg(QLatin1StringView(name)).arg(width)));
        }
        for (const int width : { 360, 480 }) {
            KitTestHost host(kit::cachedLodanTheme(kit::LodanThemeVariant::ciemny, false), { width, 400 });
            host.scope->setLocale(QLocale(language));
            const ScheduleDay day = dayWithFixes();
            // An empty callback is enough, since the rows are drawn and not clicked.
            for (const ScheduleProblem& problem : day.problems)
                host.add(problemRow(day, problem, {}, &host.root));
            // Takes up the spare height, so the rows keep their natural height at the top and do
            // not spread over the 400 pixels.
            host.layout->addStretch(1);
            host.show();
            EXPECT_TRUE(screenshotLooksRight(
                &host.root, u"schedule-problem-rows"_s, u"%1-%2"_s.arg(QLatin1StringView(name)).arg(width)));
        }
    }
}
