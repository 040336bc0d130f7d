#pragma once

#include "core/scope/AppScope.h"

#include <QCoroTask>
#include <QString>

#include <memory>

// The platform authenticator (fingerprint, face or the system's own sign-in) as the station and
// cash desk locks use it. Unexpected platform failures are reported by the service itself; the
// callers only see whether the person was verified.
class FingerprintService {
public:
    virtual ~FingerprintService() = default;
    // Whether this computer can verify a person at all.
    virtual QCoro::Task<bool> isFingerprintAvailable() = 0;
    // Asks the person to verify, with the reason shown in the platform's prompt.
    virtual QCoro::Task<bool> verifyFingerprint(QString reason) = 0;
};

// The service of this computer; without a platform authenticator one that is never available.
extern const Provider<std::shared_ptr<FingerprintService>> fingerprintServiceProvider;
