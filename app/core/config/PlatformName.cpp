/*
 * Names the platform, fixed at compile time for the three known systems.
 */
#include "core/config/PlatformName.h"

#include <QSysInfo>

QString platformName()
{
#if defined(Q_OS_WIN)
    return QStringLiteral("windows");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("macos");
#elif defined(Q_OS_LINUX)
    return QStringLiteral("linux");
#else
    // Elsewhere Qt's product type is used, in lower case.
    return QSysInfo::productType().toLower();
#endif
}
