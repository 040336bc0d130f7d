#pragma once

#include <QString>

// Takes out of a text that leaves the program (a crash report, a log line) what may identify a
// person or open a session: e-mail addresses, bearer tokens and other long token-like runs, the
// values of secret-named fields, and free-standing runs of 4 to 8 digits (PINs and codes).
// Record identifiers (UUIDs) stay, so a report still names what failed.
QString scrubReportText(const QString& text);
