// The suite's crash report: a dying test program says where, and still dies of its signal.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

namespace {

// Both volatile: GCC drops a plain store through a pointer it cannot see is null. Not checked by
// the undefined-behaviour sanitizer, which would stop the store before it faults.
__attribute__((no_sanitize("undefined"))) void writeThroughNull()
{
    volatile int* volatile nowhere = nullptr;
    *nowhere = 1;
}

} // namespace

TEST(CrashBacktrace, AFaultOrAnAbortPrintsTheStackAndTheLoadAddressesThenDiesOfItsSignal)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(writeThroughNull(), ::testing::KilledBySignal(SIGSEGV),
        "SIGSEGV in the test program, backtrace:\n(.*\n)*.*app_tests\\(.*loaded at 0x");
    EXPECT_EXIT(std::abort(), ::testing::KilledBySignal(SIGABRT), "SIGABRT in the test program");
}
