#pragma once

#include <QString>

// The operating system's own name, not the distribution's: "windows", "linux", "macos". The
// server compares it with the platform a station code was made for; support messages name it.
QString platformName();
