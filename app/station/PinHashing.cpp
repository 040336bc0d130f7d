/*
 * Checks new PINs and turns a typed PIN into key bytes without blocking the caller. derivePinKey
 * validates its input, loads the crypto library, then shares one DeriveJob with a worker and
 * awaits it; a job the worker left undone runs on the resuming thread. hashNewPin draws a random
 * salt and goes through that same derivation, so both give equal keys for equal input.
 */
#include "station/PinHashing.h"

#include "station/PinCrypto.h"

#include <QRandomGenerator>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <utility>

namespace {

bool isAsciiDigits(const QString& pin, qsizetype minLength, qsizetype maxLength)
{
    if (pin.size() < minLength || pin.size() > maxLength)
        return false;
    for (QChar c : pin) {
        // Compared by code unit because QChar::isDigit also accepts digits of other scripts, whose
        // UTF-8 bytes would derive another key.
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// Owns the PIN bytes for one derivation, wherever it runs, and wipes them.
struct DeriveJob {
    QByteArray password;
    QByteArray salt;
    qint64 iterations = 0;
    QByteArray key;
    std::exception_ptr error;
    bool done = false;

    void run()
    {
        try {
            key = pbkdf2HmacSha256(password, salt, iterations);
        } catch (...) {
            // An exception is kept for derivePinKey to rethrow. done is set after a failure too,
            // so a derivation that failed is not run a second time.
            error = std::current_exception();
        }
        wipeBytes(password);
        done = true;
    }
    ~DeriveJob()
    {
        wipeBytes(password);
        wipeBytes(key);
    }
};

} // namespace

bool isWeakPin(const QString& pin)
{
    if (pin.size() != 6)
        return true;
    std::array<int, 6> d {};
    for (int i = 0; i < 6; ++i)
        d[i] = pin.at(i).unicode() - u'0';
    bool same = true;
    bool up = true;
    bool down = true;
    for (int i = 1; i < 6; ++i) {
        same = same && d[i] == d[0];
        // 456789 keeps up true to the end and is weak; 789012 loses it where 0 follows 9, since 0
        // is not 10.
        up = up && d[i] == d[i - 1] + 1;
        down = down && d[i] == d[i - 1] - 1;
    }
    return same || up || down;
}

bool isSixDigitPin(const QString& pin)
{
    return isAsciiDigits(pin, 6, 6);
}

std::optional<NewPinProblem> checkNewPin(const QString& pin, const QString& repeat)
{
    const QString trimmed = pin.trimmed();
    if (!isSixDigitPin(trimmed))
        return NewPinProblem::notSixDigits;
    if (isWeakPin(trimmed))
        return NewPinProblem::tooSimple;
    if (repeat.trimmed() != trimmed)
        return NewPinProblem::mismatch;
    return std::nullopt;
}

PinWorker defaultPinWorker()
{
    return [](std::function<void()> job) { return QtConcurrent::run(std::move(job)); };
}

QByteArray decodePinSalt(const QString& salt)
{
    auto decoded = QByteArray::fromBase64Encoding(salt.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // The decoder accepts text without its padding, so the length is tested as well: "YWI="
    // passes, "YWI" does not.
    if (!decoded || salt.size() % 4 != 0)
        return {};
    return std::move(decoded.decoded);
}

QCoro::Task<QByteArray> derivePinKey(QString pin, qint64 iterations, QString salt, PinWorker worker)
{
    // Shared with the worker's lambda, so the job stays alive for as long as either side still
    // uses it.
    auto job = std::make_shared<DeriveJob>();
    job->password = pin.toUtf8();
    wipeText(pin);
    if (iterations < 1 || iterations > kMaxPinIterations)
        throw std::invalid_argument("PIN key: iteration count out of range");
    job->salt = decodePinSalt(salt);
    if (job->salt.isEmpty())
        throw std::invalid_argument("PIN key: the salt is not base64");
    job->iterations = iterations;
    // Here, on the caller's thread, where a library that cannot be loaded is reported.
    loadPinCrypto();

    bool started = false;
    try {
        QFuture<void> future = worker([job] { job->run(); });
        started = future.isValid();
        if (started)
            co_await future;
    } catch (const std::exception&) {
        // Leaves the derivation to this thread below.
    }
    if (!job->done)
        job->run();
    if (job->error)
        std::rethrow_exception(job->error);
    // Moved out, not copied: the job's destructor then finds an empty key and leaves the returned
    // bytes alone.
    co_return std::exchange(job->key, {});
}

QCoro::Task<StationPinHash> hashNewPin(QString pin, PinWorker worker)
{
    if (!isAsciiDigits(pin, 4, 6)) {
        wipeText(pin);
        throw std::invalid_argument("PIN must have 4-6 digits (a new one: exactly 6)");
    }
    // 16 salt bytes are four 32-bit words, filled from the operating system's secure generator.
    std::array<quint32, kPinSaltBytes / 4> words {};
    QRandomGenerator::system()->generate(words.begin(), words.end());
    const QByteArray saltBytes(reinterpret_cast<const char*>(words.data()), kPinSaltBytes);
    const QString salt = QString::fromLatin1(saltBytes.toBase64());
    QByteArray key = co_await derivePinKey(std::move(pin), kNewPinIterations, salt, std::move(worker));
    StationPinHash result { salt, QString::fromLatin1(key.toBase64()), kNewPinIterations };
    wipeBytes(key);
    co_return result;
}
