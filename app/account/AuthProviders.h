#pragma once

#include "account/AuthState.h"
#include "account/SignInConfig.h"
#include "core/scope/AppScope.h"

#include <memory>

class AuthService;
class AuthStateController;

// The sign-in service on the main backend client.
extern const Provider<std::shared_ptr<AuthService>> authServiceProvider;
// The state holder of the account sign-in.
extern const Provider<std::shared_ptr<AuthStateController>> authStateControllerProvider;
// The controller's current state; re-evaluated on every change, for the views that watch it.
extern const Provider<AuthState> authStateProvider;
// The sign-in's build settings (the review account, the authenticator icon); tests hand in their own.
extern const Provider<SignInConfig> signInConfigProvider;
