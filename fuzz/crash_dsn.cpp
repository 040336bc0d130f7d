// The crash-report address is a build setting, but it is parsed at every start; a malformed one
// must be refused with CrashDsnError, never crash.

#include "FuzzSupport.h"
#include "core/crash/CrashDsn.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(bytesOf(data, size));
    expectOwnErrorsOnly([&] {
        const CrashDsn dsn = CrashDsn::parse(text);
        (void)dsn.authHeader(QStringLiteral("quarn"));
    });
    return 0;
}
