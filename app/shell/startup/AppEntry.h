#pragma once

#include <QtGlobal>

// The application's entry point, resolved by the program at run time.
// Reuses an application object the caller already made (tests), else creates one.
extern "C" Q_DECL_EXPORT int quarn_app_main(int argc, char** argv);
