/*
 * Defines the provider whose factory makes a request controller with default flags.
 */
#include "shell/rootapp/RootRequests.h"

const Provider<std::shared_ptr<RootRequestController>> rootRequestProvider(
    "rootRequestProvider", [](ProviderRef&) { return std::make_shared<RootRequestController>(); });
