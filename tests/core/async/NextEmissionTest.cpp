// A wait on a signal that fires in bursts: each wait takes one emission, and emissions made before
// the first was delivered do not wake the next wait of the same loop.
#include "core/async/NextEmission.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QObject>

#include <gtest/gtest.h>

namespace {

QCoro::Task<void> wakeOnce(QObject* sender, bool* woken)
{
    co_await nextEmission(sender, &QObject::objectNameChanged);
    *woken = true;
}

QCoro::Task<void> wakeTwice(QObject* sender, int* wakeUps)
{
    while (*wakeUps < 2) {
        co_await nextEmission(sender, &QObject::objectNameChanged);
        ++*wakeUps;
    }
}

} // namespace

TEST(NextEmission, ABurstWakesTheWaitOnceAndTheNextWaitOnlyOnALaterEmission)
{
    QObject sender;
    int wakeUps = 0;
    QCoro::Task<void> waiting = wakeTwice(&sender, &wakeUps);
    sender.setObjectName(QStringLiteral("first"));
    sender.setObjectName(QStringLiteral("second"));
    EXPECT_EQ(wakeUps, 0) << "resumed inside the emission";
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
    EXPECT_EQ(wakeUps, 1);
    EXPECT_FALSE(waiting.isReady());

    sender.setObjectName(QStringLiteral("third"));
    QCoreApplication::processEvents();
    EXPECT_EQ(wakeUps, 2);
    EXPECT_TRUE(waiting.isReady());
}

TEST(NextEmission, ASenderDestroyedFirstEndsTheWaitFromTheEventLoop)
{
    auto* sender = new QObject;
    bool woken = false;
    QCoro::Task<void> waiting = wakeOnce(sender, &woken);
    delete sender;
    EXPECT_FALSE(woken) << "resumed inside the destructor";
    QCoreApplication::processEvents();
    EXPECT_TRUE(woken);
    EXPECT_TRUE(waiting.isReady());
}
