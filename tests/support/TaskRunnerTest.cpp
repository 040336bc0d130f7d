#include "support/TaskRunner.h"

#include "support/HeldAwait.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

QCoro::Task<int> heldAt(std::coroutine_handle<>& slot)
{
    co_await HeldAwait { slot };
    co_return 7;
}

TEST(TaskRunner, ATaskThatNeverEndsFailsNamingWhereItRan)
{
    std::coroutine_handle<> held;
    std::string message;
    int line = 0;
    try {
        line = __LINE__ + 1;
        runTask(heldAt(held), 50ms);
    } catch (const TaskDeadlineError& e) {
        message = e.what();
    }
    EXPECT_NE(message.find("TaskRunnerTest.cpp:" + std::to_string(line)), std::string::npos) << message;
    EXPECT_NE(message.find("50 ms"), std::string::npos) << message;

    // The task given up on may still end later: it touches nothing of the run that is gone.
    ASSERT_TRUE(held);
    held.resume();
    auto quick = []() -> QCoro::Task<int> { co_return 8; };
    EXPECT_EQ(runTask(quick()), 8);
}

} // namespace
