#pragma once

#include "core/scope/AppScope.h"

#include <chrono>
#include <memory>
#include <optional>

class QuarnAxisController;
class QuarnAxisStore;

// The firing line's data on this device; one for the life of the scope, shared by every controller.
extern const Provider<std::shared_ptr<QuarnAxisStore>> quarnAxisStoreProvider;
// How often the firing line reloads its visits; none runs no timer.
extern const Provider<std::optional<std::chrono::milliseconds>> axisRefreshIntervalProvider;
// The firing-line controller of the present pass, which it follows through refreshes (a new token,
// an actor identifier added). Made anew when the pass is another person's, or gone, so one person's
// entries are never sent under the next person's pass; views follow the controller of the moment.
extern const Provider<std::shared_ptr<QuarnAxisController>> quarnAxisProvider;
