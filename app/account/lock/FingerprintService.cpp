/*
 * Stands between callers and a platform authenticator and turns its exceptions into plain answers.
 * queryFingerprint() and verifyFingerprint() both run the authenticator's task through
 * answerOrFalse(), which sorts the outcome into offered and available. Callers that need only a
 * yes or no get the available half.
 */
#include "account/lock/FingerprintService.h"

#include "core/errors/ErrorReporter.h"

#include <optional>

namespace {

using namespace Qt::StringLiterals;

// Runs one operation and turns its platform failures into false as the service promises; a missing
// platform implementation also says that nothing is offered.
QCoro::Task<FingerprintService::Answer> answerOrFalse(QCoro::Task<bool> operation, QString tag)
{
    std::optional<FingerprintPlatformError> failure;
    try {
        const bool answer = co_await std::move(operation);
        co_return FingerprintService::Answer { true, answer };
    } catch (const FingerprintPlatformError& e) {
        failure = e;
    } catch (const FingerprintMissingPlatformError&) {
        co_return FingerprintService::Answer { false, false };
    }
    // The authenticator exists but failed, so offered stays true: NotEnrolled gives { true, false
    // } silently, AlreadyInUse gives the same after a report.
    if (!isFingerprintUnusableError(*failure))
        reportError(tag, *failure);
    co_return FingerprintService::Answer { true, false };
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

QCoro::Task<FingerprintService::Answer> FingerprintService::queryFingerprint()
{
    // No authenticator gives { false, false }, the same answer as a missing platform
    // implementation.
    if (!m_authenticator)
        co_return Answer {};
    // The coroutine's own reference keeps the authenticator alive while it is suspended, even if
    // this service is destroyed meanwhile.
    auto keep = m_authenticator;
    // Named first: GCC 12 destroys a computed text built in the arguments of an awaited call twice.
    const QString tag = u"quarn_fingerprint.isAvailable"_s;
    co_return co_await answerOrFalse(keep->canAuthenticate(), tag);
}

QCoro::Task<bool> FingerprintService::isFingerprintAvailable()
{
    const Answer answer = co_await queryFingerprint();
    co_return answer.available;
}

QCoro::Task<bool> FingerprintService::verifyFingerprint(QString reason)
{
    if (!m_authenticator)
        co_return false;
    auto keep = m_authenticator;
    if (reason.isEmpty())
        reason = u"Zelmor Quarn"_s;
    const QString tag = u"quarn_fingerprint.verify"_s;
    // An unrecognised finger and a platform failure both end as false here, because offered is
    // dropped.
    const Answer answer = co_await answerOrFalse(keep->authenticate(reason), tag);
    co_return answer.available;
}

void FingerprintService::cancelVerify()
{
    if (m_authenticator)
        m_authenticator->cancel();
}
