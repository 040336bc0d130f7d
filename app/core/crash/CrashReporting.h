#pragma once

#include "core/crash/CrashReportClient.h"

#include <QString>

// The options of this application's client: the build's DSN, the environment, the release and the
// scrubbers; the pending folder lies in the application's local data.
CrashReportOptions quarnCrashReportOptions(const QString& environment, const QString& release);

// Every report, including those of a dying process and of a native crash, carries the tag
// app = quarn.
void configureReportScope(CrashReportClient& client);

// The sink of the throttled error reporter: one message event, tied to no trace.
void captureReportMessage(const QString& text);
