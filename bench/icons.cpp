// One 24 px icon painted: drawn from its SVG each time (the bare baseline) against renderIcon's kept
// image, at ratios 1 and 2.
#include "RunBenchmarks.h"
#include "kit/kiosk/IconCache.h"
#include "kit/kiosk/IconName.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <benchmark/benchmark.h>

using namespace kit;

namespace {

void BM_IconFromSvgEveryPaint(benchmark::State& state)
{
    const qreal ratio = qreal(state.range(0));
    // The SVG is loaded once, outside the loop, so each pass pays for rendering it and not for
    // reading the file.
    QSvgRenderer svg(iconResourcePath(LodanIconName::magnifyingGlass));
    QImage canvas(64, 64, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // The image is sized in device pixels: 24 at ratio 1, 48 at ratio 2.
        const int px = qRound(24 * ratio);
        QImage image(px, px, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has uninitialised pixels, and the tint below relies on alpha being zero
        // outside the shape.
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        svg.render(&p, QRectF(0, 0, px, px));
        // SourceIn keeps the fill only where the image already has alpha, so the whole-rectangle
        // fill recolours the shape and leaves its surroundings transparent.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(image.rect(), QColor(0x33, 0x66, 0x99));
        p.end();
        image.setDevicePixelRatio(ratio);
        QPainter onCanvas(&canvas);
        onCanvas.drawImage(QRectF(8, 8, 24, 24), image);
    }
}
BENCHMARK(BM_IconFromSvgEveryPaint)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_IconFromKeptImage(benchmark::State& state)
{
    const qreal ratio = qreal(state.range(0));
    QImage canvas(64, 64, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Same icon, size, colour and target rectangle as the SVG benchmark, so the two differ
        // only in how the image is obtained.
        const QImage image = renderIcon(LodanIconName::magnifyingGlass, 24, QColor(0x33, 0x66, 0x99), ratio);
        QPainter onCanvas(&canvas);
        onCanvas.drawImage(QRectF(8, 8, 24, 24), image);
    }
}
BENCHMARK(BM_IconFromKeptImage)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QGuiApplication>(argc, argv);
}
