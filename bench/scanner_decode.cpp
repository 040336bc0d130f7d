// The scanner's decode of one 1280 × 720 camera frame, with a QR code and without one, and the
// longest pause of the UI thread's event loop while frames arrive at 30 a second and are decoded
// away from it.
#include "RunBenchmarks.h"
#include "l10n/LocalizationScope.h"
#include "scanner/CameraScannerPage.h"
#include "scanner/CodeDecoding.h"
#include "scanner/CodeScanner.h"
#include "scanner/ScanFrameSource.h"
#include "support/CodeImages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

void BM_DecodeFrameWithQr(benchmark::State& state)
{
    const QImage frame = qrCameraFrame(QStringLiteral("https://karty.example/c/000123"));
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeCodesInImage(frame));
}
BENCHMARK(BM_DecodeFrameWithQr)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_DecodeFrameWithoutCode(benchmark::State& state)
{
    const QImage frame = blankCameraFrame();
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeCodesInImage(frame));
}
BENCHMARK(BM_DecodeFrameWithoutCode)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Two seconds of frames without a code (the scanner keeps decoding) shown on the scanner page;
// "max_gap_ms" is the longest time between two ticks of a 1 ms timer on the UI thread.
void BM_UiPauseWhileScanning(benchmark::State& state)
{
    const QImage frame = blankCameraFrame();
    qint64 maxGapNs = 0;
    int decoded = 0;
    for (auto _ : state) {
        // The page itself, so that drawing each frame counts towards the pause.
        QWidget window;
        new LocalizationScope(QLocale(QLocale::Polish), LocalizationScope::allCatalogues(), &window);
        window.resize(1280, 800);
        auto* source = new FedFrameSource;
        auto* page = new CameraScannerPage(source, &window);
        page->resize(window.size());
        window.show();
        QEventLoop loop;
        QTimer camera;
        camera.setInterval(33);
        QObject::connect(&camera, &QTimer::timeout, [&] { source->feed(frame); });
        QTimer::singleShot(2000, &loop, &QEventLoop::quit);
        const LoopGapMeter meter(maxGapNs);
        camera.start();
        loop.exec();
        decoded += page->scanner()->framesDecoded();
        page->scanner()->stop();
    }
    state.counters["max_gap_ms"] = double(maxGapNs) / 1e6;
    state.counters["frames_decoded"] = decoded;
}
BENCHMARK(BM_UiPauseWhileScanning)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
