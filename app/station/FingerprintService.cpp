/*
 * Provides a fingerprint service that answers false to both questions without asking anyone, so
 * callers need no null check and simply find no person verified.
 */
#include "station/FingerprintService.h"

namespace {

class NoFingerprint final : public FingerprintService {
public:
    QCoro::Task<bool> isFingerprintAvailable() override { co_return false; }
    QCoro::Task<bool> verifyFingerprint(QString) override { co_return false; }
};

} // namespace

const Provider<std::shared_ptr<FingerprintService>> fingerprintServiceProvider("fingerprintServiceProvider",
    [](ProviderRef&) -> std::shared_ptr<FingerprintService> { return std::make_shared<NoFingerprint>(); });
