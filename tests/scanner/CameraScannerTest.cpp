// The camera scanner: decoding generated pictures, the one-code gate, and the page over a fed frame
// source and without a camera.
#include "core/scope/AppScope.h"
#include "kit/dialogs/ModalRun.h"
#include "scanner/CameraScannerPage.h"
#include "scanner/CodeDecoding.h"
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

#include <gtest/gtest.h>

#include <atomic>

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
    QSemaphore gate;
    auto* source = new FedFrameSource;
    CodeScanner scanner(source, [&](const QImage& frame) {
        gate.acquire();
        return decodeCodesInImage(frame);
    });
    QStringList accepted;
    QObject::connect(&scanner, &CodeScanner::accepted, [&](const QString& v) { accepted << v; });
    scanner.start();
    source->feed(blankCameraFrame());
    source->feed(qrCameraFrame(u"skipped"_s));
    source->feed(qrCameraFrame(u"skipped too"_s));
    EXPECT_EQ(scanner.framesSkipped(), 2);
    gate.release();
    ASSERT_TRUE(waitUntil([&] { return scanner.framesDecoded() == 1; }));
    source->feed(qrCameraFrame(u"first"_s));
    source->feed(qrCameraFrame(u"second"_s));
    gate.release(2);
    ASSERT_TRUE(waitUntil([&] { return !accepted.isEmpty(); }));
    // Once a code is accepted a frame is shown but not decoded: no decode starts.
    const int decoded = scanner.framesDecoded();
    source->feed(qrCameraFrame(u"third"_s));
    EXPECT_FALSE(scanner.decoding());
    gate.release();
    drainEvents();
    EXPECT_EQ(scanner.framesDecoded(), decoded);
    EXPECT_EQ(accepted, QStringList { u"first"_s });
    scanner.stop();
    EXPECT_FALSE(source->isActive());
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
    AppScope scope { { scanFrameSourceProvider.overrideWithValue(ScanFrameSourceFactory([this] {
        source = new FedFrameSource;
        return source.data();
    })) } };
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

// Without a camera the page says so and takes a typed code, which returns like a scanned one.
TEST_F(ScannerPageFixture, WithoutACameraATypedCodeReturns)
{
    QCoro::Task<void> task = open();
    QDialog* dialog = page();
    ASSERT_NE(dialog, nullptr);
    source->fail();
    auto* message = dialog->findChild<QLabel*>(u"quarn_message_box_text"_s);
    ASSERT_TRUE(waitUntil([&] { return message && message->isVisible(); }));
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
}

} // namespace
