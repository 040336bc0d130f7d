#include "shell/nav/ShellRailSources.h"

// The screens that feed these sources plug their providers in here as they arrive.
const Provider<ShellRailSources> shellRailSourcesProvider(
    "shellRailSourcesProvider", [](ProviderRef&) { return ShellRailSources {}; });
