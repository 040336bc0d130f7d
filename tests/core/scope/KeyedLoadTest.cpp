#include "core/scope/KeyedLoad.h"

#include "support/HeldAwait.h"
#include "support/TaskRunner.h"
#include "support/WaitUntil.h"

#include <QPointer>
#include <QString>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <stdexcept>

namespace {

// Loads that answer only when the test lets them: each call waits in `held` until resumed, then
// answers the key with the number of the call, or fails when the key is in `failing`.
struct HeldLoads {
    QStringList calls;
    std::deque<std::coroutine_handle<>> held;
    QStringList failing;

    KeyedLoadFamily<QString, int> family { [this](QString key) { return load(key); } };

    QCoro::Task<int> load(QString key)
    {
        calls.append(key);
        const int call = int(calls.size());
        held.emplace_back();
        co_await HeldAwait { held.back() };
        if (failing.contains(key))
            throw std::runtime_error("offline");
        co_return call;
    }

    void resume(size_t index) { held.at(index).resume(); }
};

// The outcome of a fetch, filled in when it ends.
struct Fetched {
    std::optional<int> value;
    std::exception_ptr failure;
};

QCoro::Task<void> fetchInto(KeyedLoadFamily<QString, int>* family, QString key, Fetched* out)
{
    try {
        out->value = co_await family->fetch(key);
    } catch (...) {
        out->failure = std::current_exception();
    }
}

} // namespace

TEST(KeyedLoadTest, WatchersOfOneKeyShareOneRequestAndOneState)
{
    HeldLoads loads;
    auto first = loads.family.watch("a");
    auto second = loads.family.watch("a");
    auto other = loads.family.watch("b");
    EXPECT_EQ(first, second);
    EXPECT_EQ(loads.calls, (QStringList { "a", "b" }));
    EXPECT_TRUE(first->state().loading);

    int changes = 0;
    QObject::connect(first.get(), &KeyedLoadEntryBase::changed, [&] { ++changes; });
    loads.resume(0);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(first->state().loading);
    EXPECT_EQ(first->state().value, 1);
    EXPECT_TRUE(other->state().loading);
}

TEST(KeyedLoadTest, AnInvalidatedKeyReloadsKeepingItsValueAndDropsTheOvertakenAnswer)
{
    HeldLoads loads;
    auto entry = loads.family.watch("a");
    loads.resume(0);
    ASSERT_EQ(entry->state().value, 1);

    loads.family.invalidate("a");
    EXPECT_TRUE(entry->state().loading);
    EXPECT_EQ(entry->state().value, 1); // still shown during the reload
    loads.family.invalidate("a");
    EXPECT_EQ(loads.calls.size(), 3);

    loads.resume(2);
    EXPECT_EQ(entry->state().value, 3);
    loads.resume(1); // the answer of the overtaken load
    EXPECT_EQ(entry->state().value, 3);
    EXPECT_FALSE(entry->state().loading);

    // A failed reload keeps the value and carries the failure.
    loads.failing = QStringList { "a" };
    loads.family.invalidate("a");
    loads.resume(3);
    EXPECT_EQ(entry->state().value, 3);
    EXPECT_TRUE(entry->state().error);
}

TEST(KeyedLoadTest, AKeyNobodyHoldsIsForgottenOnInvalidationAndLoadsWhenAskedAgain)
{
    HeldLoads loads;
    loads.family.watch("a");
    loads.resume(0);
    loads.family.invalidate("a");
    EXPECT_EQ(loads.calls.size(), 1);
    auto entry = loads.family.watch("a");
    EXPECT_EQ(loads.calls.size(), 2);
    EXPECT_FALSE(entry->state().value);
}

TEST(KeyedLoadTest, AnAnswerAfterTheFamilyWentChangesNothing)
{
    HeldLoads loads;
    auto family
        = std::make_unique<KeyedLoadFamily<QString, int>>([&loads](QString key) { return loads.load(key); });
    auto entry = family->watch("a");
    int changes = 0;
    QObject::connect(entry.get(), &KeyedLoadEntryBase::changed, [&changes] { ++changes; });
    family.reset();
    loads.resume(0);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(entry->state().loading);
    EXPECT_FALSE(entry->state().value);
}

TEST(KeyedLoadTest, FetchAwaitsTheRunningLoadAndPassesItsFailure)
{
    HeldLoads loads;
    auto entry = loads.family.watch("a");
    Fetched first;
    fetchInto(&loads.family, "a", &first);
    EXPECT_FALSE(first.value);
    loads.resume(0);
    EXPECT_TRUE(waitUntil([&] { return first.value.has_value(); }));
    EXPECT_EQ(first.value, 1);
    EXPECT_EQ(loads.calls.size(), 1);

    loads.failing = QStringList { "b" };
    Fetched failed;
    fetchInto(&loads.family, "b", &failed);
    loads.resume(1);
    EXPECT_TRUE(waitUntil([&] { return bool(failed.failure); }));
}

// Days and weeks browsed one after the other: only what is on screen stays in memory.
TEST(KeyedLoadTest, AKeyNobodyWatchesAnyMoreIsForgottenWithItsValue)
{
    HeldLoads loads;
    QList<QPointer<KeyedLoadEntryBase>> seen;
    std::shared_ptr<KeyedLoadEntry<int>> shown;
    for (const QString key : { "mon", "tue", "wed", "thu" }) {
        shown = loads.family.watch(key);
        seen << shown.get();
    }
    EXPECT_EQ(loads.family.heldKeys(), 1u);
    EXPECT_TRUE(seen[0].isNull() && seen[1].isNull() && seen[2].isNull());

    // The answers of the forgotten keys change nothing; the one shown counts.
    for (size_t i = 0; i < 4; ++i)
        loads.resume(i);
    EXPECT_EQ(shown->state().value, 4);
    EXPECT_FALSE(loads.family.isLoading("mon"));

    // Asked for again, a forgotten key loads afresh; a watched one is shared.
    auto monday = loads.family.watch("mon");
    EXPECT_EQ(loads.calls.size(), 5);
    EXPECT_FALSE(monday->state().value);
    EXPECT_EQ(loads.family.watch("thu"), shown);
    EXPECT_EQ(loads.family.heldKeys(), 2u);
}
