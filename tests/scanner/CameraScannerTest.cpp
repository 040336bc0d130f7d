// The camera scanner: decoding generated pictures, the one-code gate, and the page over a fed frame
// source and without a camera.
#include "camera/CodeDecoding.h"
#include "camera/FrameLuminance.h"
#include "core/errors/ErrorReporter.h"
#include "core/scope/AppScope.h"
#include "kit/dialogs/ModalRun.h"
#include "scanner/CameraLibrary.h"
#include "scanner/CameraScannerPage.h"
#include "scanner/CodeScanner.h"
#include "scanner/ScanFrameSource.h"
#include "support/CodeImages.h"
#include "support/KitTestHost.h"
#include "support/WaitUntil.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QVideoFrame>
#include <QVideoFrameFormat>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

TEST(CodeDecoding, ReadsGeneratedQrCodesAndBarcodes)
{
    const QString url = u"https://karty.example/c/000123?x=1"_s;
    EXPECT_EQ(decodeCodesInImage(qrCameraFrame(url)), (QList<std::optional<QString>> { url }));
    EXPECT_EQ(decodeCodesInImage(qrCameraFrame(u"  ZELMOR-STATION:AB12CD34 "_s)),
        (QList<std::optional<QString>> { u"  ZELMOR-STATION:AB12CD34 "_s }));
    EXPECT_EQ(decodeCodesInImage(barcodeCameraFrame(u"00012345678"_s)),
        (QList<std::optional<QString>> { u"00012345678"_s }));
    EXPECT_TRUE(decodeCodesInImage(blankCameraFrame()).isEmpty());
    EXPECT_TRUE(decodeCodesInImage(QImage()).isEmpty());
}

// The scanner takes its decoder from the camera's library, loaded beside the application library;
// one that cannot be loaded is reported, and its decoder finds no code.
TEST(CodeDecoding, TheScannersDecoderComesFromTheCameraLibrary)
{
    const QString url = u"https://karty.example/c/000123?x=1"_s;
    EXPECT_EQ(openCameraCodeDecoder()(qrCameraFrame(url)), (QList<std::optional<QString>> { url }));

    QTemporaryDir nowhere;
    QStringList reports;
    appErrorReporter() = ErrorReporter();
    appErrorReporter().setSink([&](const QString& line) { reports << line; });
    const CodeDecoderFunction missing = openCameraCodeDecoder(nowhere.filePath(u"app_camera"_s));
    appErrorReporter().setSink({});
    EXPECT_TRUE(missing(qrCameraFrame(url)).isEmpty());
    EXPECT_TRUE(reports.join(u'\n').contains(u"scanner.camera_library"_s))
        << reports.join(u'\n').toStdString();
}

// A QR code whose contrast lies in red against blue: read with red and blue swapped, dark and
// light modules come out nearly the same grey, so only the right byte order decodes it.
QImage redBlueQrFrame(const QString& text)
{
    QImage frame = qrCameraFrame(text).convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < frame.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(frame.scanLine(y));
        for (int x = 0; x < frame.width(); ++x)
            line[x] = qGray(line[x]) < 128 ? qRgb(0, 60, 255) : qRgb(255, 150, 0);
    }
    return frame;
}

// Every layout a camera or a picture may come in decodes the same, read in place or converted, also
// when its lines are longer than its pixels (a frame inside a larger buffer).
TEST(CodeDecoding, ReadsEveryPixelLayoutWithItsOwnByteOrderAndLineLength)
{
    const QString url = u"https://karty.example/c/000123"_s;
    const QImage frame = redBlueQrFrame(url);
    for (const QImage::Format format : { QImage::Format_RGB32, QImage::Format_ARGB32,
             QImage::Format_ARGB32_Premultiplied, QImage::Format_RGBX8888, QImage::Format_RGBA8888,
             QImage::Format_RGBA8888_Premultiplied, QImage::Format_RGB888, QImage::Format_BGR888,
             QImage::Format_Grayscale8, QImage::Format_RGB16, QImage::Format_Grayscale16 }) {
        const QImage converted = frame.convertToFormat(format);
        EXPECT_EQ(decodeCodesInImage(converted), QList<std::optional<QString>> { url }) << format;

        // The same pixels in the middle of a buffer with 64 spare bytes after each line.
        const qsizetype stride = converted.bytesPerLine() + 64;
        QByteArray buffer(stride * (converted.height() + 2), '\x7f');
        for (int y = 0; y < converted.height(); ++y)
            std::memcpy(buffer.data() + (y + 1) * stride + 32, converted.constScanLine(y),
                size_t(converted.bytesPerLine()));
        const QImage inside(reinterpret_cast<const uchar*>(buffer.constData()) + stride + 32,
            converted.width(), converted.height(), stride, format);
        EXPECT_EQ(decodeCodesInImage(inside), QList<std::optional<QString>> { url }) << format;
    }
}

// A camera frame with a Y plane hands the decoder that plane itself, kept mapped while the grey
// picture lives; frames without one give none and are decoded from their picture.
TEST(FrameLuminance, IsTheFramesOwnYPlaneMappedWhileItLives)
{
    const QString url = u"https://karty.example/c/000123"_s;
    const QImage grey = redBlueQrFrame(url).convertToFormat(QImage::Format_Grayscale8);
    for (const auto format : { QVideoFrameFormat::Format_NV12, QVideoFrameFormat::Format_YUV420P }) {
        QVideoFrame frame(QVideoFrameFormat(grey.size(), format));
        ASSERT_TRUE(frame.map(QVideoFrame::WriteOnly));
        for (int y = 0; y < grey.height(); ++y)
            std::memcpy(
                frame.bits(0) + y * frame.bytesPerLine(0), grey.constScanLine(y), size_t(grey.width()));
        const uchar* plane = frame.bits(0);
        frame.unmap();
        {
            const QImage luminance = luminanceOf(frame);
            ASSERT_EQ(luminance.format(), QImage::Format_Grayscale8) << format;
            EXPECT_EQ(luminance.constBits(), plane) << format;
            EXPECT_TRUE(frame.isMapped());
            EXPECT_EQ(decodeCodesInImage(luminance), QList<std::optional<QString>> { url }) << format;
        }
        EXPECT_FALSE(frame.isMapped()) << format;
    }
    EXPECT_TRUE(luminanceOf(QVideoFrame(QVideoFrameFormat(grey.size(), QVideoFrameFormat::Format_BGRA8888)))
                    .isNull());
    EXPECT_TRUE(luminanceOf(QVideoFrame()).isNull());
}

TEST(CodeScanGate, AcceptsTheFirstNonBlankValueOnceAsItWasRead)
{
    CodeScanGate gate;
    using Codes = QList<std::optional<QString>>;
    EXPECT_EQ(gate.offer({}), std::nullopt);
    EXPECT_EQ(gate.offer(Codes { std::nullopt, u"later"_s }), std::nullopt);
    EXPECT_EQ(gate.offer(Codes { u"   "_s }), std::nullopt);
    EXPECT_FALSE(gate.handled());
    EXPECT_EQ(gate.offer(Codes { u" 42 "_s, u"other"_s }), u" 42 "_s);
    EXPECT_EQ(gate.offer(Codes { u"43"_s }), std::nullopt);
    EXPECT_TRUE(gate.handled());
}

// While one frame is decoded, the frames after it are shown but not decoded; the first readable
// code is reported once.
TEST(CodeScanner, DecodesOneFrameAtATime)
{
    // Drawn before any decode holds a pool thread: painting a large picture may wait for the pool.
    const QImage blank = blankCameraFrame();
    const QImage skipped = qrCameraFrame(u"skipped"_s);
    const QImage skippedToo = qrCameraFrame(u"skipped too"_s);
    const QImage first = qrCameraFrame(u"first"_s);
    const QImage second = qrCameraFrame(u"second"_s);
    const QImage third = qrCameraFrame(u"third"_s);
    QSemaphore gate;
    auto* source = new FedFrameSource;
    CodeScanner scanner(source, [&](const QImage& frame) {
        gate.acquire();
        return decodeCodesInImage(frame);
    });
    QStringList accepted;
    QObject::connect(&scanner, &CodeScanner::accepted, [&](const QString& v) { accepted << v; });
    scanner.start();
    source->feed(blank);
    source->feed(skipped);
    source->feed(skippedToo);
    EXPECT_EQ(scanner.framesSkipped(), 2);
    gate.release();
    ASSERT_TRUE(waitUntil([&] { return scanner.framesDecoded() == 1; }));
    source->feed(first);
    source->feed(second);
    gate.release(2);
    ASSERT_TRUE(waitUntil([&] { return !accepted.isEmpty(); }));
    // Once a code is accepted a frame is shown but not decoded: no decode starts.
    const int decoded = scanner.framesDecoded();
    source->feed(third);
    EXPECT_FALSE(scanner.decoding());
    gate.release();
    drainEvents();
    EXPECT_EQ(scanner.framesDecoded(), decoded);
    EXPECT_EQ(accepted, QStringList { u"first"_s });
    scanner.stop();
    EXPECT_FALSE(source->isActive());
}

// A frame that comes with its luminance is shown as its picture and decoded from the luminance.
TEST(CodeScanner, DecodesTheLuminanceAndShowsThePicture)
{
    auto* source = new FedFrameSource;
    CodeScanner scanner(source);
    QStringList accepted;
    QObject::connect(&scanner, &CodeScanner::accepted, [&](const QString& v) { accepted << v; });
    scanner.start();
    const QImage shown = blankCameraFrame();
    source->feed(shown, qrCameraFrame(u"from the Y plane"_s).convertToFormat(QImage::Format_Grayscale8));
    ASSERT_TRUE(waitUntil([&] { return !accepted.isEmpty(); }));
    EXPECT_EQ(accepted, QStringList { u"from the Y plane"_s });
    EXPECT_EQ(scanner.lastFrame(), shown);
}

// Stopping never waits for the decoder on the UI thread; a decode that ends after the stop is
// dropped, also when the scanner has started again meanwhile.
TEST(CodeScanner, StopsAtOnceAndDropsALateDecode)
{
    QSemaphore gate;
    std::atomic<int> finished { 0 };
    auto* source = new FedFrameSource;
    CodeScanner scanner(source, [&](const QImage& frame) {
        gate.tryAcquire(1, 10000);
        QList<std::optional<QString>> codes = decodeCodesInImage(frame);
        ++finished;
        return codes;
    });
    QStringList accepted;
    QObject::connect(&scanner, &CodeScanner::accepted, [&](const QString& v) { accepted << v; });
    scanner.start();
    source->feed(qrCameraFrame(u"late"_s));
    ASSERT_TRUE(scanner.decoding());
    QElapsedTimer stopping;
    stopping.start();
    scanner.stop();
    EXPECT_LT(stopping.elapsed(), 1000);
    EXPECT_FALSE(source->isActive());

    scanner.start();
    gate.release();
    ASSERT_TRUE(waitUntil([&] { return finished == 1 && !scanner.decoding(); }));
    drainEvents();
    EXPECT_TRUE(accepted.isEmpty());
    EXPECT_EQ(scanner.framesDecoded(), 0);

    // The new run decodes and reports as usual.
    source->feed(qrCameraFrame(u"fresh"_s));
    gate.release();
    ASSERT_TRUE(waitUntil([&] { return !accepted.isEmpty(); }));
    EXPECT_EQ(accepted, QStringList { u"fresh"_s });
}

struct ScannerPageFixture : ::testing::Test {
    KitTestHost host;
    QPointer<FedFrameSource> source;
    // What the page's camera is; a fed source unless a test says otherwise.
    ScanFrameSourceFactory makeSource = [this] {
        source = new FedFrameSource;
        return source.data();
    };
    AppScope scope { { scanFrameSourceProvider.overrideWithValue(
        ScanFrameSourceFactory([this] { return makeSource(); })) } };
    std::optional<std::optional<QString>> result;

    ScannerPageFixture()
    {
        scope.attach(&host.root);
        host.show();
    }
    // A page a failed test left open is closed while the task that awaits it can still finish.
    ~ScannerPageFixture() override
    {
        kit::closeWindowsAbove(&host.root);
        waitUntil([&] { return !QApplication::activeModalWidget(); }, std::chrono::seconds(1));
        QApplication::processEvents();
    }
    QCoro::Task<void> open() { result = co_await openCameraScanner(&host.root); }
    QDialog* page() { return openDialog(); }
};

TEST_F(ScannerPageFixture, AFedQrFrameClosesThePageWithItsText)
{
    QCoro::Task<void> task = open();
    QDialog* dialog = page();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->objectName(), u"quarn_scanner_page"_s);
    ASSERT_TRUE(source && source->isActive());
    source->feed(qrCameraFrame(u"   "_s));
    source->feed(qrCameraFrame(u" 000123 "_s));
    ASSERT_TRUE(waitUntil([&] {
        if (!result && source)
            source->feed(qrCameraFrame(u" 000123 "_s));
        return result.has_value();
    }));
    EXPECT_EQ(*result, u" 000123 "_s);
    // The camera is released with the page.
    EXPECT_TRUE(!source || !source->isActive());
}

TEST_F(ScannerPageFixture, BackReturnsNothing)
{
    QCoro::Task<void> task = open();
    QDialog* dialog = page();
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->findChild<QPushButton*>(u"quarn_scanner_back"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, std::nullopt);
    EXPECT_TRUE(!source || !source->isActive());
}

// Without a camera the page says so and takes a typed code, which returns like a scanned one: a
// camera that fails, and a camera whose library cannot be loaded.
TEST_F(ScannerPageFixture, WithoutACameraATypedCodeReturns)
{
    QTemporaryDir nowhere;
    const struct {
        const char* camera;
        std::function<void()> prepare;
        std::function<void()> fail;
    } cameras[] = {
        { "fails", [] {}, [&] { source->fail(); } },
        { "library missing",
            [&] { makeSource = [&] { return openCameraFrameSource(nowhere.filePath(u"app_camera"_s)); }; },
            [] {} },
    };
    for (const auto& camera : cameras) {
        SCOPED_TRACE(camera.camera);
        camera.prepare();
        result.reset();
        QCoro::Task<void> task = open();
        QDialog* dialog = page();
        ASSERT_NE(dialog, nullptr);
        camera.fail();
        QLabel* message = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            message = dialog->findChild<QLabel*>(u"quarn_message_box_text"_s);
            return message && message->isVisible();
        }));
        EXPECT_EQ(message->text(), u"Camera unavailable - type the code below."_s);
        auto* field = dialog->findChild<QLineEdit*>(u"quarn_scanner_code_field"_s);
        auto* confirm = dialog->findChild<QPushButton*>(u"quarn_scanner_code_confirm"_s);
        ASSERT_TRUE(field && confirm);
        EXPECT_EQ(dialog->focusWidget(), field);
        QTest::keyClicks(field, u"  "_s);
        EXPECT_FALSE(confirm->isEnabled());
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_FALSE(result.has_value());
        QTest::keyClicks(field, u"AB12CD34 "_s);
        QTest::keyClick(field, Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
        EXPECT_EQ(*result, u"  AB12CD34 "_s);
        ASSERT_TRUE(waitUntil([] { return !QApplication::activeModalWidget(); }));
    }
}

} // namespace
