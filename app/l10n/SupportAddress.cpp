/*
 * Returns the support address that the build configuration defines as a macro.
 */
#include "l10n/SupportAddress.h"

#include "l10n/SupportAddressConfig.h"

QString supportAddress()
{
    return QStringLiteral(QUARN_SUPPORT_ADDRESS);
}
