#pragma once

#include "core/scope/AppScope.h"

#include <vector>

// What one feature takes from another without depending on it: the screens, flags and hooks a
// feature declares and the shell fills in from the feature that has them.
std::vector<ProviderOverride> featureHandOverOverrides();
