// What the day grid's tiles and staff heads show in the program's window: a booking's problem keeps
// its line whatever the tile's height, a staff head carries the icons of its shift roles with their
// labels, and an instructor's assignment tiles break their text between words.
#include "flows/ScheduleFlowFixture.h"

#include <QHelpEvent>
#include <QToolTip>

using namespace Qt::StringLiterals;

namespace {

struct ScheduleTilesFlow : ScheduleFlowFixture {
    // Today from 08:00 to 18:00 on three lanes; Ewa Lis, present, leads and instructs, then works in
    // the office. The bookings of lane 3 last from half an hour to two hours, each with a guest and a
    // problem; those of lanes 1 and 2 are hers.
    QJsonObject problemDay() const
    {
        return onToday(R"({"day": "@DAY@", "today": true, "now": "07:00", "slot_min": 30,
          "hours": {"opens": "08:00", "closes": "18:00"},
          "lanes": [{"id": "l1", "name": "Lane 1"}, {"id": "l2", "name": "Lane 2"}, {"id": "l3", "name": "Lane 3"}],
          "kinds": [{"id": "k1", "builtin_key": "instructor"}],
          "staff": [{"person_id": "p1", "first_name": "Ewa", "last_name": "Lis", "present": true,
                     "shifts": [{"id": "s1", "starts": "08:00", "ends": "13:00", "roles": ["instructor", "lead"]},
                                {"id": "s2", "starts": "13:00", "ends": "18:00", "roles": ["lodan"]}]}],
          "bookings": [
            {"id": "b45", "day": "@DAY@", "starts": "08:00", "ends": "08:45", "kind_id": "k1",
             "lane_ids": ["l3"], "version": 1, "guest_name": "Jan Kos"},
            {"id": "b30", "day": "@DAY@", "starts": "10:00", "ends": "10:30", "kind_id": "k1",
             "lane_ids": ["l3"], "version": 1, "guest_name": "Jan Kos"},
            {"id": "b60", "day": "@DAY@", "starts": "11:00", "ends": "12:00", "kind_id": "k1",
             "lane_ids": ["l3"], "version": 1, "guest_name": "Jan Kos"},
            {"id": "b90", "day": "@DAY@", "starts": "12:30", "ends": "14:00", "kind_id": "k1",
             "lane_ids": ["l3"], "version": 1, "guest_name": "Jan Kos"},
            {"id": "b120", "day": "@DAY@", "starts": "14:30", "ends": "16:30", "kind_id": "k1",
             "lane_ids": ["l3"], "version": 1, "guest_name": "Jan Kos"},
            {"id": "a1", "day": "@DAY@", "starts": "10:00", "ends": "11:30", "kind_id": "k1",
             "lane_ids": ["l1", "l2"], "version": 1, "guest_name": "Anna Kowalska", "instructor_id": "p1"},
            {"id": "a2", "day": "@DAY@", "starts": "15:00", "ends": "15:30", "kind_id": "k1",
             "lane_ids": ["l1"], "version": 1, "guest_name": "Grupa Strzelecka Kowalskich", "instructor_id": "p1"}],
          "problems": [{"booking_id": "b45", "type": "no_instructor"}, {"booking_id": "b30", "type": "no_instructor"},
                       {"booking_id": "b60", "type": "no_instructor"}, {"booking_id": "b90", "type": "no_instructor"},
                       {"booking_id": "b120", "type": "no_instructor"}]})");
    }
};

} // namespace

// Tiles of one to four lines: each keeps every line inside its box, and from two lines on the last
// one is the problem's.
TEST_F(ScheduleTilesFlow, AProblemAlwaysKeepsItsLineOnTheTile)
{
    openSchedule(problemDay());
    const ScheduleDayGrid* grid = tab()->dayGrid();
    QSet<int> heights;
    for (const QString id : { u"b30"_s, u"b45"_s, u"b60"_s, u"b90"_s, u"b120"_s }) {
        SCOPED_TRACE(id.toStdString());
        const DayGridItem* tile = grid->item(u"sch-booking-"_s + id);
        ASSERT_NE(tile, nullptr);
        const int lines = bookingTileLines(tile->box.height());
        heights.insert(lines);
        ASSERT_FALSE(tile->lines.isEmpty());
        for (const DayGridTileText& line : tile->lines) {
            EXPECT_LE(line.box.bottom(), tile->box.bottom() + 0.5) << line.text.toStdString();
            EXPECT_GE(line.box.left(), tile->box.left());
            EXPECT_LE(line.box.right(), tile->box.right());
        }
        EXPECT_LE(tile->lines.size(), lines);
        const DayGridTileText& last = tile->lines.last();
        if (lines == 1) {
            EXPECT_TRUE(last.warning) << "a one-line tile marks its problem before the head";
            continue;
        }
        EXPECT_EQ(last.role, DayGridTileText::Role::problem);
        EXPECT_EQ(last.text, u"no instructor"_s);
        EXPECT_TRUE(last.warning);
    }
    // The window gives the hour's tile three lines: there the problem took the meta line's place.
    EXPECT_EQ(heights, (QSet<int> { 1, 2, 3, 4 })) << "the window gives the tiles other heights";
}

// The staff head shows the icons of the roles of the person's shifts, in the order lead,
// instructor, office, each with its label as tooltip; its name for assistive technology has the
// same labels and that the person is present.
TEST_F(ScheduleTilesFlow, AStaffHeadShowsTheRolesOfItsShifts)
{
    for (const auto& [language, roles, name] :
        { std::tuple { QLocale::Polish, QStringList { u"Kierownik zmiany"_s, u"Instruktor"_s, u"Lodan"_s },
              u"Ewa Lis, Kierownik zmiany, Instruktor, Lodan, Na strzelnicy"_s },
            std::tuple { QLocale::German, QStringList { u"Schichtleiter"_s, u"Trainer"_s, u"Lodan"_s },
                u"Ewa Lis, Schichtleiter, Trainer, Lodan, Anwesend"_s } }) {
        SCOPED_TRACE(QLocale::languageToString(language).toStdString());
        locale = QLocale(language);
        openSchedule(problemDay());
        DayGridHead* head = tab()->dayGrid()->head();
        EXPECT_EQ(head->staffHeadAccessibleName(0), name);
        const QList<DayGridHead::RoleIcon> icons = head->staffHeadRoleIcons(0);
        QStringList labels;
        for (const DayGridHead::RoleIcon& icon : icons) {
            labels.append(icon.label);
            EXPECT_TRUE(head->rect().contains(icon.box.toAlignedRect()));
            EXPECT_TRUE(head->staffHeadBox(0).contains(icon.box));
            const QPoint at = icon.box.center().toPoint();
            QHelpEvent help(QEvent::ToolTip, at, head->mapToGlobal(at));
            QApplication::sendEvent(head, &help);
            EXPECT_TRUE(waitUntil([&] { return QToolTip::isVisible() && QToolTip::text() == icon.label; }))
                << icon.label.toStdString() << " shows " << QToolTip::text().toStdString();
        }
        EXPECT_EQ(labels, roles);
        // Beside the icons there is no tooltip.
        const QPoint beside = head->staffHeadBox(0).topLeft().toPoint() + QPoint(3, 3);
        QHelpEvent away(QEvent::ToolTip, beside, head->mapToGlobal(beside));
        QApplication::sendEvent(head, &away);
        EXPECT_TRUE(waitUntil([] { return !QToolTip::isVisible(); }));
        program.reset();
    }
}

// An assignment tile breaks its lanes and guest between words, and cuts what its height has no room
// for with an ellipsis.
TEST_F(ScheduleTilesFlow, AssignmentTilesBreakBetweenWords)
{
    openSchedule(problemDay());
    const ScheduleDayGrid* grid = tab()->dayGrid();
    const struct {
        const char* key;
        QString text;
    } cases[] = {
        { "sch-assign-a1", u"Lane 1, Lane 2 Anna Kowalska"_s },
        { "sch-assign-a2", u"Lane 1 Grupa Strzelecka Kowalskich"_s },
    };
    for (const auto& [key, text] : cases) {
        SCOPED_TRACE(key);
        const DayGridItem* tile = grid->item(QString::fromLatin1(key));
        ASSERT_NE(tile, nullptr);
        ASSERT_FALSE(tile->lines.isEmpty());
        const QStringList words = text.split(u' ');
        int word = 0;
        for (const DayGridTileText& line : tile->lines) {
            EXPECT_LE(line.box.bottom(), tile->box.bottom() + 0.5) << line.text.toStdString();
            const bool cut = line.text.endsWith(u'…');
            if (cut) {
                EXPECT_EQ(&line, &tile->lines.last()) << "only the last line is cut";
                EXPECT_TRUE(text.mid(text.indexOf(line.text.chopped(1))).size() > line.text.size() - 1);
                break;
            }
            for (const QString& part : line.text.split(u' ')) {
                ASSERT_LT(word, words.size()) << line.text.toStdString();
                EXPECT_EQ(part, words[word++]) << "a line broke inside a word: " << line.text.toStdString();
            }
        }
        if (!tile->lines.last().text.endsWith(u'…'))
            EXPECT_EQ(word, words.size()) << "the text is not all shown and not cut either";
    }
    // The short one has no room for all of its guest.
    EXPECT_TRUE(grid->item(u"sch-assign-a2"_s)->lines.last().text.endsWith(u'…'));
}
