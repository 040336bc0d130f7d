#pragma once

#include <QString>

struct CrashReportOptions;

// A fatal signal (segmentation fault, bus error, illegal instruction, arithmetic fault, abort)
// leaves a crash file in the client's pending folder: the signal, the backtrace addresses, the
// loaded modules with their addresses and build ids, and the run's release, environment and
// tags. The handler only writes what was prepared while the process was healthy, with calls that
// are safe inside a signal handler; the previous handler runs after it. The next start turns the
// file into a report (takeNativeCrashFiles). Linux only; elsewhere these do nothing.

// Installs the handler once per process; a later call points it at another folder and run.
void installNativeCrashHandler(const CrashReportOptions& options);

// The crash file carries the tag too.
void setNativeCrashTag(const QString& key, const QString& value);

// An uncaught failure already stored its report: the abort that follows it writes no second one.
void noteFatalReportStored();

// The name of a crash file: "<time>-<process>.crash".
inline constexpr char kNativeCrashSuffix[] = ".crash";
