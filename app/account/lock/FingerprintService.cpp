#include "account/lock/FingerprintService.h"

#include "core/errors/ErrorReporter.h"

#include <optional>

namespace {

using namespace Qt::StringLiterals;

// Runs one operation and turns its platform failures into false as the service promises.
QCoro::Task<bool> answerOrFalse(QCoro::Task<bool> operation, QString tag)
{
    std::optional<FingerprintPlatformError> failure;
    try {
        co_return co_await std::move(operation);
    } catch (const FingerprintPlatformError& e) {
        failure = e;
    } catch (const FingerprintMissingPlatformError&) {
        co_return false;
    }
    if (!isFingerprintUnusableError(*failure))
        reportError(tag, *failure);
    co_return false;
}

} // namespace

bool isFingerprintUnusableError(const FingerprintPlatformError& error)
{
    return error.code() == "NotAvailable"_L1 || error.code() == "PasscodeNotSet"_L1
        || error.code() == "NotEnrolled"_L1;
}

FingerprintService::FingerprintService(std::shared_ptr<FingerprintAuthenticator> authenticator)
    : m_authenticator(std::move(authenticator))
{
}

QCoro::Task<bool> FingerprintService::isFingerprintAvailable()
{
    if (!m_authenticator)
        co_return false;
    auto keep = m_authenticator;
    // Named first: GCC 12 destroys a computed text built in the arguments of an awaited call twice.
    const QString tag = u"quarn_fingerprint.isAvailable"_s;
    co_return co_await answerOrFalse(keep->canAuthenticate(), tag);
}

QCoro::Task<bool> FingerprintService::verifyFingerprint(QString reason)
{
    if (!m_authenticator)
        co_return false;
    auto keep = m_authenticator;
    if (reason.isEmpty())
        reason = u"Zelmor Quarn"_s;
    const QString tag = u"quarn_fingerprint.verify"_s;
    co_return co_await answerOrFalse(keep->authenticate(reason), tag);
}

void FingerprintService::cancelVerify()
{
    if (m_authenticator)
        m_authenticator->cancel();
}
