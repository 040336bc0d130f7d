#pragma once

// On SIGSEGV, SIGBUS or SIGABRT the test program prints a backtrace and the load addresses of
// itself and the application library to stderr, then dies of the same signal, so ctest still
// reports the crash. Frames read "file(+offset)": `addr2line -f -C -e file offset` names the line.
void installCrashBacktrace();
