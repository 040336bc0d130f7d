/*
 * Holds the PIN hashing to fixed byte results: first the raw PBKDF2 function against known
 * vectors, then the key and the unlock proof built on it, then the format rules for PINs.
 * Derivations are tasks, so the tests run them to their end with runTask. Several tests pass in a
 * PinWorker, a function that receives the job and returns a QFuture, to count, delay or refuse the
 * background work. The success cases share one PIN, salt and key, so the normal worker, the
 * fallback and a library loaded late must agree on the same 32 bytes. The library test changes
 * process-wide settings and resets them before its final derivation.
 */
#include "station/PinHashing.h"

#include "core/errors/ErrorReporter.h"
#include "core/platform/LateLibrary.h"
#include "station/PinCrypto.h"
#include "support/TaskRunner.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace Qt::StringLiterals;

// QByteArray::fromHex skips characters that are not hex digits, so a mistyped vector raises no
// error here and shows up as a failed comparison.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

struct Pbkdf2Vector {
    QByteArray password;
    QByteArray salt;
    qint64 iterations;
    QByteArray key;
};

TEST(Pbkdf2HmacSha256, KnownAnswers)
{
    // With one iteration the key is the first HMAC output alone; from two on, the chained outputs
    // are XORed in as well, so both paths are covered.
    const Pbkdf2Vector vectors[] = {
        // RFC 7914, section 11 (first 32 bytes of the 64-byte outputs).
        { "passwd", "salt", 1, hex("55a1fa4ae808556f7f2768adb58865222bdc39ffaea92a38ec66276b6d81d7a5") },
        { "Password", "NaCl", 80000,
            hex("4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56") },
        { "password", "salt", 4096, hex("c5e99f135ad1f1ab1a7a8b1647f2e6c444cbc2788dc83cdd2b05aa5405d79f43") },
        // A password longer than the hash block is hashed first; an empty one is padded.
        { QByteArray(100, 'x'), "salt", 3,
            hex("59bfa49750dd5462ce38370a1e7abe0736ff334cf1c2f0d84f23a03435d660d1") },
        { "", "salt", 2, hex("62384466264daadc4144018c6bd864648272b34da8980d31521ffcce92ae003b") },
    };
    for (const auto& v : vectors) {
        // The message prints at most ten characters of the password, which keeps the 100-byte one
        // readable.
        EXPECT_EQ(pbkdf2HmacSha256(v.password, v.salt, v.iterations).toHex(), v.key.toHex())
            << v.password.left(10).constData() << " / " << v.iterations;
    }
}

TEST(Pbkdf2HmacSha256, RefusesIterationCountsItCannotRun)
{
    // 1LL << 31 is 2147483648, one more than a signed 32-bit int can hold, so it must be refused
    // and not wrapped to a negative count.
    for (qint64 iterations : { 0LL, -1LL, 1LL << 31 })
        EXPECT_THROW(pbkdf2HmacSha256("pin", "salt", iterations), std::invalid_argument) << iterations;
}

// Computed with an independent PBKDF2 and HMAC implementation.
constexpr auto kSalt = "AAECAwQFBgcICQoLDA0ODw=="; // bytes 0..15
// Belongs to PIN 482915 with kSalt and 600000 iterations; changing one of the three makes this
// value useless.
constexpr auto kKey = "96493bc290455cbfc5c2a55d51afa5c13e75d554a21cf2087dcd324ce93a9828";
constexpr auto kProof = "b69be5e7eeb1f6014c20f17dc5c94f306da0d576b119a2c9170e042b71df45ed";

TEST(StationUnlockProof, PinSaltNonceVector)
{
    // The salt goes in as base64 text while the key comes back as raw bytes, hence the toHex()
    // before comparing.
    const QByteArray key = runTask(derivePinKey(u"482915"_s, 600000, QString::fromLatin1(kSalt)));
    EXPECT_EQ(key.toHex(), QByteArray(kKey));
    EXPECT_EQ(stationUnlockProof(key, u"person-7"_s, u"n0nce-abc"_s, u"st-1"_s), QString::fromLatin1(kProof));
    // The order nonce, station, subject is part of the proof: swapping the ids changes it.
    EXPECT_NE(stationUnlockProof(key, u"st-1"_s, u"n0nce-abc"_s, u"person-7"_s), QString::fromLatin1(kProof));
}

// The hashing's library is loaded on first use: one that cannot be loaded is reported, fails each
// operation as a failed derivation does (before any worker is asked), and a later call loads it.
TEST(PinCryptoLibrary, OneThatCannotBeLoadedFailsEachOperationUntilItLoads)
{
    // The directory is empty, so the library path built from it below names a file that does not
    // exist and loading has to fail.
    QTemporaryDir nowhere;
    QStringList reports;
    appErrorReporter() = ErrorReporter();
    appErrorReporter().setSink([&](const QString& line) { reports << line; });
    int workerCalls = 0;
    // Counts the jobs and then hands them to the default worker, so the last derivation of this
    // test still runs for real and brings the count to 1.
    const PinWorker worker = [&](std::function<void()> job) {
        ++workerCalls;
        return defaultPinWorker()(std::move(job));
    };

    usePinCryptoLibrary(nowhere.filePath(u"app_pincrypto"_s));
    // One iteration and a good salt are valid input, which leaves the library as the only reason
    // to fail.
    EXPECT_THROW(runTask(derivePinKey(u"482915"_s, 1, QString::fromLatin1(kSalt), worker)), LateLibraryError);
    EXPECT_THROW(runTask(hashNewPin(u"482915"_s, worker)), LateLibraryError);
    EXPECT_THROW(stationUnlockProof(QByteArray(32, 'k'), u"person-7"_s, u"n"_s, u"st-1"_s), LateLibraryError);
    EXPECT_EQ(workerCalls, 0);
    usePinCryptoLibrary({});
    // The sink holds a reference to the local list `reports`, so it must be removed before the
    // test returns.
    appErrorReporter().setSink({});
    EXPECT_TRUE(reports.join(u'\n').contains(u"station.pin_crypto_library"_s))
        << reports.join(u'\n').toStdString();

    // Runs in the same process as the failures above, so it passes only if a failed load is not
    // remembered.
    const QByteArray key = runTask(derivePinKey(u"482915"_s, 600000, QString::fromLatin1(kSalt), worker));
    EXPECT_EQ(key.toHex(), QByteArray(kKey));
    EXPECT_EQ(workerCalls, 1);
}

TEST(DerivePinKey, RunsOnAWorkerWhileTheCallingThreadKeepsServingEvents)
{
    // The job waits for a timer of the calling thread before it derives: had the derivation
    // blocked the calling thread, the timer could not fire and the wait would run out.
    Qt::HANDLE workerThread = nullptr;
    // The timer may release this many times before the job looks; one permit is enough and the
    // surplus does no harm.
    QSemaphore served;
    bool servedInTime = false;
    PinWorker worker = [&](std::function<void()> job) {
        // The job is moved into the wrapper while the locals are captured by reference. That holds
        // because runTask keeps this frame alive until the derivation has ended.
        return defaultPinWorker()([&, job = std::move(job)] {
            workerThread = QThread::currentThreadId();
            servedInTime = served.tryAcquire(1, 10000);
            job();
        });
    };
    QTimer timer;
    timer.setInterval(5);
    // This slot needs the calling thread's event loop, which turns here only while runTask is
    // waiting.
    QObject::connect(&timer, &QTimer::timeout, [&] { served.release(); });
    timer.start();
    const QByteArray key = runTask(derivePinKey(u"482915"_s, 600000, QString::fromLatin1(kSalt), worker));
    EXPECT_EQ(key.toHex(), QByteArray(kKey));
    EXPECT_NE(workerThread, nullptr);
    EXPECT_NE(workerThread, QThread::currentThreadId());
    EXPECT_TRUE(servedInTime);
}

TEST(DerivePinKey, FallsBackToTheCallingThreadWhenNoWorkerRuns)
{
    // Three ways to get no result: the worker throws at once, returns an empty future, or returns
    // one that was cancelled before finishing. Each drops the job without calling it, so a correct
    // key can only come from the fallback.
    const PinWorker failing[] = {
        [](std::function<void()>) -> QFuture<void> { throw std::runtime_error("no threads"); },
        [](std::function<void()>) { return QFuture<void>(); }, // never started
        [](std::function<void()>) {
            QFutureInterface<void> cancelled;
            cancelled.reportStarted();
            cancelled.cancel();
            cancelled.reportFinished();
            return cancelled.future();
        },
    };
    for (const auto& worker : failing) {
        const QByteArray key = runTask(derivePinKey(u"482915"_s, 600000, QString::fromLatin1(kSalt), worker));
        EXPECT_EQ(key.toHex(), QByteArray(kKey));
    }
}

TEST(DerivePinKey, RefusesUnusableServerInputsBeforeAnyWork)
{
    struct Case {
        qint64 iterations;
        QString salt;
    };
    // kMaxPinIterations + 1 is the first count above the limit. A 16-byte salt takes 24 base64
    // characters including "==", so the one without padding has 22.
    const Case cases[] = {
        { 0, QString::fromLatin1(kSalt) }, { -600000, QString::fromLatin1(kSalt) },
        { kMaxPinIterations + 1, QString::fromLatin1(kSalt) },
        { std::numeric_limits<qint64>::max(), QString::fromLatin1(kSalt) }, { 600000, u"not base64!"_s },
        { 600000, u""_s }, { 600000, u"AAECAwQFBgcICQoLDA0ODw"_s }, // padding missing
        { 600000, u"AAECAwQFBgcICQoLDA0OD-=="_s }, // URL alphabet
    };
    for (const auto& c : cases) {
        int started = 0;
        PinWorker worker = [&](std::function<void()> job) {
            ++started;
            return defaultPinWorker()(std::move(job));
        };
        EXPECT_THROW(runTask(derivePinKey(u"482915"_s, c.iterations, c.salt, worker)), std::invalid_argument)
            << c.iterations << " " << c.salt.toStdString();
        // Zero shows that the inputs are checked before the job is handed over, not inside it.
        EXPECT_EQ(started, 0);
    }
    // A single iteration is accepted, and the key still has 32 bytes because the count does not
    // affect its length.
    EXPECT_EQ(runTask(derivePinKey(u"482915"_s, 1, QString::fromLatin1(kSalt))).size(), 32);
}

TEST(HashNewPin, SaltsAndHashesFourToSixDigits)
{
    for (const QString& pin : { u"1234"_s, u"12345"_s, u"482915"_s }) {
        const StationPinHash hash = runTask(hashNewPin(pin));
        EXPECT_EQ(hash.iterations, 600000);
        // Base64 writes 4 characters for each started group of 3 bytes: the 16-byte salt gives 6
        // groups, so 24, and the 32-byte hash gives 11, so 44.
        EXPECT_EQ(hash.salt.size(), 24);
        EXPECT_EQ(decodePinSalt(hash.salt).size(), 16);
        EXPECT_EQ(hash.hash.size(), 44);
        const QByteArray again = runTask(derivePinKey(pin, hash.iterations, hash.salt));
        EXPECT_EQ(QString::fromLatin1(again.toBase64()), hash.hash);
    }
    // The same PIN hashed twice must differ, because each call draws its own salt.
    const auto a = runTask(hashNewPin(u"482915"_s));
    const auto b = runTask(hashNewPin(u"482915"_s));
    EXPECT_NE(a.salt, b.salt);
    EXPECT_NE(a.hash, b.hash);
}

TEST(HashNewPin, RefusesAnythingButFourToSixAsciiDigits)
{
    for (const QString& pin : { u"123"_s, u"1234567"_s, u"12a456"_s, u" 12345"_s, u""_s,
             u"\u0661\u0662\u0663\u0664\u0665\u0666"_s /* Arabic-Indic digits */ }) {
        // A try block in place of EXPECT_THROW, because the message is checked too. FAIL() leaves
        // the test at the first PIN that is accepted.
        try {
            runTask(hashNewPin(pin));
            FAIL() << pin.toStdString();
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "PIN must have 4-6 digits (a new one: exactly 6)");
        }
    }
}

TEST(IsWeakPin, SameDigitsAndRunsWithoutWrapAround)
{
    struct Case {
        QString pin;
        bool weak;
    };
    // A run needs the same step of one, up or down, between all neighbours. A PIN of the wrong
    // length counts as weak too, so `true` alone does not tell why.
    const Case cases[] = {
        { u"000000"_s, true },
        { u"777777"_s, true },
        { u"012345"_s, true },
        { u"456789"_s, true },
        { u"987654"_s, true },
        { u"543210"_s, true },
        { u"789012"_s, false }, // 9 to 0 is no step
        { u"210987"_s, false },
        { u"123467"_s, false }, // one step of two
        { u"482915"_s, false },
        { u"12345"_s, true }, // too short
        { u"1234567"_s, true },
    };
    for (const auto& c : cases)
        EXPECT_EQ(isWeakPin(c.pin), c.weak) << c.pin.toStdString();
    EXPECT_FALSE(isSixDigitPin(u"12345"_s));
    // Unicode classes these characters as digits, so a check with QChar::isDigit would let them
    // through; only 0 to 9 may pass.
    EXPECT_FALSE(isSixDigitPin(u"\u0661\u0662\u0663\u0664\u0665\u0666"_s));
    EXPECT_TRUE(isSixDigitPin(u"482915"_s));
}

TEST(CheckNewPin, ChecksInTheScreensOrder)
{
    using P = NewPinProblem;
    struct Case {
        QString pin;
        QString repeat;
        // Empty means that the PIN can be used.
        std::optional<P> problem;
    };
    const Case cases[] = {
        { u"12345"_s, u"54321"_s, P::notSixDigits }, // five digits fail the length first, not the weakness
        { u"12a456"_s, u"12a456"_s, P::notSixDigits },
        { u"111111"_s, u"222222"_s, P::tooSimple }, // weakness before the repeat
        { u"482915"_s, u"482916"_s, P::mismatch },
        { u" 482915 "_s, u"482915 "_s, std::nullopt }, // both trimmed
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkNewPin(c.pin, c.repeat), c.problem) << c.pin.toStdString();
}

} // namespace
