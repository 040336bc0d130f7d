#pragma once

#include <QtGlobal>

// The application's entry point, resolved by the program at run time.
// Reuses an application object the caller already made (tests), else creates one.
// Returns the application's exit code, or kAppEntryNoView when it could not open its window.
extern "C" Q_DECL_EXPORT int quarn_app_main(int argc, char** argv);

// Known to the program, which turns it into its own diagnostic and exit code 1.
inline constexpr int kAppEntryNoView = 2;
