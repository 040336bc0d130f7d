// The kiosk as the program runs it in its own window: a device whose stored pass is an entrance or a
// firing-line pass. The window stays open against its close button (a visitor never reaches the
// desktop) but not against a signal, and what the server names (venue, sections) cannot freeze or
// turn around what the entrance shows.
#include "core/store/StoredKeys.h"
#include "flows/ProgramFlowFixture.h"
#include "kiosk/QuarnPass.h"
#include "kiosk/entrance/QuarnChoiceGroup.h"
#include "kit/format/OutsideText.h"
#include "support/ChildTest.h"

#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QWindow>

#include <csignal>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

struct KioskProgramFlow : ProgramFlowFixture {
    // The device's stored pass, and the server's answer when the kiosk refreshes it.
    void storePass(KioskMode mode, const QString& venueName)
    {
        QuarnPass pass;
        pass.token = u"kiosk-pass"_s;
        pass.mode = mode;
        pass.venueName = venueName;
        pass.validUntil = QDateTime::currentDateTimeUtc().addDays(1);
        keys->entries.insert(QString::fromLatin1(kQuarnPassKey), passToJson(pass));
        server.onRpc(u"quarn_session"_s,
            QJsonObject { { u"ok"_s, true }, { u"kind"_s, u"kiosk"_s }, { u"pass"_s, pass.token },
                { u"venue_name"_s, venueName },
                { u"expires_at"_s, pass.validUntil.toString(Qt::ISODateWithMs) },
                { u"form"_s, entranceConfigToJson(pass.entranceConfig) } });
        server.onRpc(
            u"quarn_sections"_s, QJsonObject { { u"ok"_s, true }, { u"sections"_s, QJsonArray {} } });
    }

    // Every way the window system asks the window to close.
    void askToClose()
    {
        window().close();
        QApplication::processEvents();
        window().windowHandle()->close();
        QApplication::processEvents();
    }
};

TEST_F(KioskProgramFlow, AKioskWindowIgnoresClosingWhileItsPassIsPresent)
{
    for (const auto& [mode, home] : { std::pair { KioskMode::entrance, u"quarn_mode_entrance"_s },
             std::pair { KioskMode::axis, u"QuarnPassHome"_s } }) {
        storePass(mode, u"Strzelnica"_s);
        startProgram();
        ASSERT_TRUE(waitFor(home)) << home.toStdString();
        askToClose();
        EXPECT_TRUE(window().isVisible()) << home.toStdString();
        EXPECT_TRUE(shown(home)) << home.toStdString();
        program.reset();
    }

    // Without a pass the window closes as any window does.
    keys->entries.remove(QString::fromLatin1(kQuarnPassKey));
    startProgram();
    ASSERT_TRUE(waitFor(u"AccountSignInScreen"_s));
    askToClose();
    EXPECT_FALSE(window().isVisible());
}

TEST_F(KioskProgramFlow, ASignalStillEndsAKiosk)
{
    if (!inAProcessOfItsOwn())
        return;
    storePass(KioskMode::entrance, u"Strzelnica"_s);
    startProgram();
    ASSERT_TRUE(waitFor(u"quarn_mode_entrance"_s));
    ::raise(SIGTERM);
    EXPECT_TRUE(waitUntil([&] { return !window().isVisible(); }));
}

// A megabyte of a section name, a name that holds markup and a venue name that begins with a
// right-to-left override: the form opens at once, shows a line's worth with the whole in the
// tooltip and accessible name, and "evil" reads as "evil".
TEST_F(KioskProgramFlow, HostileNamesFromTheServerNeitherFreezeNorTurnTheEntrance)
{
    const QString huge = u"Sekcja "_s + QString(1 << 20, u'x');
    const QString evil = QChar(0x202E) + u"evil"_s;
    storePass(KioskMode::entrance, evil);
    server.onRpc(u"quarn_sections"_s,
        QJsonObject { { u"ok"_s, true },
            { u"sections"_s,
                QJsonArray { QJsonObject { { u"id"_s, u"s1"_s }, { u"name"_s, huge } },
                    QJsonObject { { u"id"_s, u"s2"_s }, { u"name"_s, evil } } } } });
    startProgram();
    auto* venue = waitFor<QLabel>(u"quarn_entrance_venue"_s);
    ASSERT_TRUE(venue);
    EXPECT_EQ(venue->text(), u"evil"_s);

    QElapsedTimer clock;
    clock.start();
    click(u"quarn_entrance_manual"_s);
    auto* tile = waitFor<QuarnChoiceTile>(u"quarn_entrance_section_opt_s1"_s);
    ASSERT_TRUE(tile) << "the form with the sections did not open";
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(tile->label().size(), kit::kOutsideLineLimit);
    EXPECT_TRUE(tile->label().endsWith(QChar(0x2026)));
    EXPECT_EQ(tile->accessibleName(), huge.left(kit::kOutsideWholeLimit - 1) + QChar(0x2026));
    EXPECT_EQ(tile->toolTip(), kit::plainToolTip(tile->accessibleName()));
    auto* other = waitFor<QuarnChoiceTile>(u"quarn_entrance_section_opt_s2"_s);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->label(), u"evil"_s);
    EXPECT_EQ(other->toolTip(), QString());

    // Choosing the huge one lays the tile out again, selected, as fast.
    clock.restart();
    click(u"quarn_entrance_section_opt_s1"_s);
    ASSERT_TRUE(waitUntil([&] {
        auto* chosen = shown<QuarnChoiceTile>(u"quarn_entrance_section_opt_s1"_s);
        return chosen && chosen->isSelected();
    }));
    EXPECT_LT(clock.elapsed(), 5000);
}

} // namespace
