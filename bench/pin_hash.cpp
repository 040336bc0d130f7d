// The PIN key derivation at the production iteration count, beside OpenSSL's own PBKDF2 on the
// same input, and the longest pause of the calling thread's event loop while a derivation runs
// through the worker.
#include "RunBenchmarks.h"
#include "station/PinCrypto.h"
#include "station/PinHashing.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <openssl/evp.h>

namespace {

const QByteArray kPin = "482915";
const QByteArray kSalt = QByteArray::fromBase64("AAECAwQFBgcICQoLDA0ODw==");
constexpr int kIterations = 600000;

void BM_PinKey(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(pbkdf2HmacSha256(kPin, kSalt, kIterations));
}
BENCHMARK(BM_PinKey)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_OpenSslPbkdf2(benchmark::State& state)
{
    unsigned char out[32];
    for (auto _ : state) {
        PKCS5_PBKDF2_HMAC(kPin.constData(), int(kPin.size()),
            reinterpret_cast<const unsigned char*>(kSalt.constData()), int(kSalt.size()), kIterations,
            EVP_sha256(), sizeof out, out);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_OpenSslPbkdf2)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One derivation through the worker per iteration, awaited in an event loop that also runs a
// 1 ms timer; "max_gap_ms" is the longest time between two of its ticks.
void BM_PinKeyThroughWorker(benchmark::State& state)
{
    qint64 maxGapNs = 0;
    for (auto _ : state) {
        QEventLoop loop;
        bool done = false;
        auto run = [&]() -> QCoro::Task<> {
            benchmark::DoNotOptimize(co_await derivePinKey(
                QString::fromLatin1(kPin), kIterations, QStringLiteral("AAECAwQFBgcICQoLDA0ODw==")));
            done = true;
            loop.quit();
        };
        const LoopGapMeter meter(maxGapNs);
        auto task = run();
        if (!done)
            loop.exec();
    }
    state.counters["max_gap_ms"] = double(maxGapNs) / 1e6;
}
BENCHMARK(BM_PinKeyThroughWorker)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv);
}
