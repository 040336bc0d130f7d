// The scanner's decode of one 1280 × 720 camera frame, with a QR code and without one, beside a bare
// ZXing call over the same pixels in the same run; and the longest pause of the UI thread's event
// loop while frames arrive at 30 a second and are decoded away from it.
#define ZX_USE_UTF8
#include "RunBenchmarks.h"
#include "SideBySide.h"
#include "camera/CodeDecoding.h"
#include "camera/FrameLuminance.h"
#include "l10n/LocalizationScope.h"
#include "scanner/CameraScannerPage.h"
#include "scanner/CodeScanner.h"
#include "scanner/ScanFrameSource.h"
#include "support/CodeImages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoFrameFormat>

#include <benchmark/benchmark.h>

#include <ZXing/ReadBarcode.h>
#include <algorithm>
#include <cstring>

namespace {

// The bare baseline: ZXing itself over the same pixels in place, with the same hints.
std::size_t bareDecode(const uchar* bits, int width, int height, ZXing::ImageFormat format, int bytesPerLine)
{
    ZXing::DecodeHints hints;
    hints.setTryHarder(false);
    hints.setTryRotate(true);
    return ZXing::ReadBarcodes(ZXing::ImageView(bits, width, height, format, bytesPerLine), hints).size();
}

// A frame as the camera's picture (32-bit RGB), with a QR code and without one.
void BM_DecodeFrame(benchmark::State& state, bool withCode)
{
    const QImage frame
        = withCode ? qrCameraFrame(QStringLiteral("https://karty.example/c/000123")) : blankCameraFrame();
    runSideBySide(
        state, [&] { benchmark::DoNotOptimize(decodeCodesInImage(frame)); },
        [&] {
            benchmark::DoNotOptimize(bareDecode(frame.constBits(), frame.width(), frame.height(),
                ZXing::ImageFormat::BGRX, int(frame.bytesPerLine())));
        });
}
BENCHMARK_CAPTURE(BM_DecodeFrame, WithQr, true)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(300);
BENCHMARK_CAPTURE(BM_DecodeFrame, WithoutCode, false)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(300);

// A camera frame with a Y plane (NV12, as most webcams deliver through the media backend): its
// luminance taken and decoded, against ZXing over the mapped plane.
void BM_DecodeNv12CameraFrame(benchmark::State& state)
{
    const QImage grey = qrCameraFrame(QStringLiteral("https://karty.example/c/000123"))
                            .convertToFormat(QImage::Format_Grayscale8);
    QVideoFrame frame(QVideoFrameFormat(grey.size(), QVideoFrameFormat::Format_NV12));
    frame.map(QVideoFrame::WriteOnly);
    for (int y = 0; y < grey.height(); ++y)
        std::memcpy(frame.bits(0) + y * frame.bytesPerLine(0), grey.constScanLine(y), size_t(grey.width()));
    frame.unmap();
    runSideBySide(
        state, [&] { benchmark::DoNotOptimize(decodeCodesInImage(luminanceOf(frame))); },
        [&] {
            QVideoFrame mapped(frame);
            mapped.map(QVideoFrame::ReadOnly);
            benchmark::DoNotOptimize(bareDecode(mapped.bits(0), mapped.width(), mapped.height(),
                ZXing::ImageFormat::Lum, mapped.bytesPerLine(0)));
            mapped.unmap();
        });
}
BENCHMARK(BM_DecodeNv12CameraFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(300);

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
