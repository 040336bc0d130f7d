/*
 * Wires the sign-in objects together: the service is built on the backend client, the controller
 * on the service, and the state is read from the controller.
 */
#include "account/AuthProviders.h"

#include "account/AuthService.h"
#include "account/AuthStateController.h"
#include "core/config/ConfigProviders.h"

const Provider<std::shared_ptr<AuthService>> authServiceProvider(
    "authServiceProvider", [](ProviderRef& ref) -> std::shared_ptr<AuthService> {
        return std::make_shared<BackendAuthService>(ref.read(backendClientProvider));
    });

const Provider<std::shared_ptr<AuthStateController>> authStateControllerProvider(
    "authStateControllerProvider",
    [](ProviderRef& ref) { return std::make_shared<AuthStateController>(ref.read(authServiceProvider)); });

const Provider<AuthState> authStateProvider("authStateProvider", [](ProviderRef& ref) {
    const std::shared_ptr<AuthStateController> controller = ref.read(authStateControllerProvider);
    // Ties this value to the controller's signal, so a state change leads to a new evaluation
    // instead of leaving watchers with the old copy.
    ref.invalidateWhen(controller.get(), &AuthStateController::stateChanged);
    return controller->state();
});

const Provider<SignInConfig> signInConfigProvider(
    "signInConfigProvider", [](ProviderRef&) { return signInConfig(); });
