/*
 * Attaches to the parent's console, or under a debugger opens a new one and reopens stdout and
 * stderr on it.
 */
#include "Console.h"

#include <windows.h>

#include <cstdio>
#include <io.h>
#include <iostream>

namespace {

void reopenOnConsole(FILE* stream, int descriptor)
{
    FILE* reopened = nullptr;
    if (::freopen_s(&reopened, "CONOUT$", "w", stream) != 0)
        ::_dup2(::_fileno(stdout), descriptor);
}

} // namespace

void createAndAttachConsole()
{
    if (!::AllocConsole())
        return;
    // stdout goes first because the fallback for stderr duplicates stdout's descriptor.
    reopenOnConsole(stdout, 1);
    reopenOnConsole(stderr, 2);
    std::ios::sync_with_stdio();
}

void prepareConsole()
{
    if (!::AttachConsole(ATTACH_PARENT_PROCESS) && ::IsDebuggerPresent())
        createAndAttachConsole();
}
