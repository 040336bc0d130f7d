/*
 * Checks the two time-dependent behaviours of QuarnPassHome: the periodic refresh, which must end
 * with the widget, and the exit action, which is withdrawn while a leave is in progress. Counters
 * in the callbacks and a coroutine held open by the test take the place of real work.
 */
#include "shell/rootapp/QuarnPassHome.h"

#include "support/HeldAwait.h"
#include "support/WaitUntil.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <coroutine>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

TEST(QuarnPassHome, RefreshesThePassOnItsTimerUntilDisposed)
{
    int refreshes = 0;
    auto refresh = [&]() -> QCoro::Task<void> {
        ++refreshes;
        co_return;
    };
    auto* home = new QuarnPassHome(PassKind::entrance, refresh, {}, {}, 20ms);
    EXPECT_TRUE(waitUntil([&] { return refreshes >= 3; }));
    delete home;
    const int atDisposal = refreshes;

    // A second home on the same period shows when the disposed one would have refreshed again.
    QuarnPassHome noTimer(PassKind::entrance, refresh, {}, {}, std::nullopt);
    int witness = 0;
    QuarnPassHome clock(
        PassKind::entrance,
        [&]() -> QCoro::Task<void> {
            ++witness;
            co_return;
        },
        {}, {}, 20ms);
    EXPECT_TRUE(waitUntil([&] { return witness >= 3; }));
    EXPECT_EQ(refreshes, atDisposal);
    EXPECT_EQ(QuarnPassHome::passRefreshInterval, 60s);
}

TEST(QuarnPassHome, AxisExitIsOfferedOnlyWhileNotBusy)
{
    std::coroutine_handle<> waiting;
    int leaves = 0;
    auto leave = [&]() -> QCoro::Task<void> {
        ++leaves;
        // Parks the coroutine in waiting, so the home stays busy until the test resumes it.
        co_await HeldAwait { waiting };
    };
    // The pass bar stands in as an exit button that follows the home's busy state.
    QPushButton* exit = nullptr;
    // Read only when the button is clicked, by which time it points at axis.
    QuarnPassHome* home = nullptr;
    const auto views = [&](const QString& name, QWidget* parent) -> QWidget* {
        if (name != u"QuarnPassBar"_s)
            return nullptr;
        exit = new QPushButton(name, parent);
        QObject::connect(exit, &QPushButton::clicked, exit, [&] {
            if (auto action = home->exitAction())
                action();
        });
        return exit;
    };
    QuarnPassHome axis(PassKind::axis, {}, leave, views, std::nullopt);
    home = &axis;
    QSignalSpy busy(home, &QuarnPassHome::busyChanged);
    home->show();
    ASSERT_TRUE(exit);
    EXPECT_EQ(exit->parentWidget(), home);
    ASSERT_TRUE(home->exitAction());
    QTest::mouseClick(exit, Qt::LeftButton);
    EXPECT_TRUE(home->busy());
    EXPECT_FALSE(home->exitAction());
    QTest::mouseClick(exit, Qt::LeftButton);
    EXPECT_EQ(leaves, 1);
    // The handle is cleared before it is resumed, and the rest of leave runs inside resume(), so
    // busy is already false on the next line.
    std::exchange(waiting, nullptr).resume();
    EXPECT_FALSE(home->busy());
    // One change to busy and one back; the ignored second click adds none.
    EXPECT_EQ(busy.count(), 2);
    EXPECT_TRUE(home->exitAction());
}
