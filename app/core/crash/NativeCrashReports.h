#pragma once

class CrashReportClient;

// The crash files that earlier runs left in the client's pending folder become reports: with a
// crash-report address each is stored as a scrubbed report that sendPending delivers; without one
// its text goes to the local log. Either way the crash file goes. A file that is no crash file is
// named in the log and removed, so it is not met at every start.
void takeNativeCrashFiles(CrashReportClient& client);
