#include "support/CrashBacktrace.h"

#include "core/crash/UncaughtFailureHooks.h"

#include <algorithm>
#include <cstdio>
#include <dlfcn.h>
#include <execinfo.h>
#include <signal.h>
#include <ucontext.h>
#include <unistd.h>

namespace {

// Filled while the process is healthy: the handler only writes what is ready, as far as a dying
// process allows (backtrace itself is loaded here once, so it does not allocate in the handler).
char g_loadBases[1024];
size_t g_loadBasesLength = 0;
char g_alternateStack[64 * 1024];

void appendLoadBase(const void* address)
{
    Dl_info info {};
    if (!dladdr(address, &info) || !info.dli_fname)
        return;
    const int written = std::snprintf(g_loadBases + g_loadBasesLength, sizeof g_loadBases - g_loadBasesLength,
        "  %s loaded at %p\n", info.dli_fname, info.dli_fbase);
    if (written > 0)
        g_loadBasesLength = std::min(sizeof g_loadBases - 1, g_loadBasesLength + size_t(written));
}

void writeText(const char* text, size_t length)
{
    while (length > 0) {
        const ssize_t written = ::write(STDERR_FILENO, text, length);
        if (written <= 0)
            return;
        text += written;
        length -= size_t(written);
    }
}

// A call through a stale pointer lands outside any code, where the unwinder stops at once: the
// words at the stack pointer then still name the caller (the return address the call pushed).
void writeStackTop(void* context)
{
#if defined(__x86_64__)
    const mcontext_t& registers = static_cast<ucontext_t*>(context)->uc_mcontext;
    char line[128];
    const int length = std::snprintf(line, sizeof line, "pc %p, words at the stack pointer:\n",
        reinterpret_cast<void*>(registers.gregs[REG_RIP]));
    writeText(line, size_t(length));
    backtrace_symbols_fd(reinterpret_cast<void**>(registers.gregs[REG_RSP]), 16, STDERR_FILENO);
#else
    (void)context;
#endif
}

void onCrash(int signal, siginfo_t*, void* context)
{
    const char* name = signal == SIGSEGV ? "SIGSEGV" : signal == SIGBUS ? "SIGBUS" : "SIGABRT";
    char heading[96];
    const int length
        = std::snprintf(heading, sizeof heading, "\n*** %s in the test program, backtrace:\n", name);
    writeText(heading, size_t(length));
    void* frames[128];
    backtrace_symbols_fd(frames, backtrace(frames, 128), STDERR_FILENO);
    writeStackTop(context);
    writeText(g_loadBases, g_loadBasesLength);
    // The handler was installed to run once: the raised signal is delivered with the default
    // action as soon as this returns (and a fault re-executed then kills as well).
    raise(signal);
}

} // namespace

void installCrashBacktrace()
{
    void* warmUp[1];
    backtrace(warmUp, 1);
    appendLoadBase(reinterpret_cast<const void*>(&installCrashBacktrace));
    appendLoadBase(reinterpret_cast<const void*>(&installUncaughtFailureHooks));
    // A stack of its own, so that a stack overflow is reported too.
    stack_t stack {};
    stack.ss_sp = g_alternateStack;
    stack.ss_size = sizeof g_alternateStack;
    sigaltstack(&stack, nullptr);
    struct sigaction action { };
    action.sa_sigaction = onCrash;
    action.sa_flags = SA_SIGINFO | SA_RESETHAND | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (const int signal : { SIGSEGV, SIGBUS, SIGABRT })
        sigaction(signal, &action, nullptr);
}
