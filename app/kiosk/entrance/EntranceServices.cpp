/*
 * Gathers the pass controller, the kiosk client and the scanner page from the scope at a widget
 * into one plain value; without a controller there is simply no present pass.
 */
#include "kiosk/entrance/EntranceServices.h"

#include "core/rpc/RpcProviders.h"
#include "core/scope/AppScope.h"
#include "kiosk/PassProviders.h"
#include "kiosk/QuarnPassController.h"
#include "scanner/CameraScannerPage.h"

EntranceServices EntranceServices::of(const QObject* context)
{
    AppScope& scope = AppScope::of(context);
    return { scope.read(quarnPassProvider), scope.read(quarnRpcClientProvider),
        scope.read(scannerPageProvider) };
}

std::optional<QuarnPass> EntranceServices::presentPass() const
{
    if (!pass)
        return std::nullopt;
    return pass->presentPass();
}
