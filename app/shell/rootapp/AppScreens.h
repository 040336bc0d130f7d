#pragma once

#include "shell/rootapp/RootScreenChooser.h"

class AppScope;

// The program's table of first screens: each screen the chooser can show, built from its feature;
// a screen whose feature is not there yet is a placeholder named like it.
RootScreenFactory appScreenFactory(AppScope& scope);
