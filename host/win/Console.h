#pragma once

// Started from a console, the program writes to it; started from a shortcut under a debugger, it
// opens a console of its own with standard output and error on it; otherwise it has none.
void prepareConsole();

// Opens a console of its own and points standard output and standard error at it.
void createAndAttachConsole();
