#pragma once

// Uncaught failures become reports before the process ends: an exception that reached std::terminate
// and a fatal Qt message. The report is stored in the client's pending folder and sent at the next
// start, since a dying process cannot wait for the network. The previous handlers still run after it.
// They report to the process's client (crashReportClient), none while there is none.
void installUncaughtFailureHooks();
