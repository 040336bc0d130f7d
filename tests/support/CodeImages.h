#pragma once

// Pictures holding a QR code or a barcode, as a camera would deliver them: the symbol drawn at a
// readable size on a light, slightly uneven background of a 1280 × 720 frame.

#define ZX_USE_UTF8
#include <QImage>
#include <QPainter>
#include <QString>
#include <qrencode.h>

#include <ZXing/BarcodeFormat.h>
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

inline QImage blankCameraFrame(QSize size = { 1280, 720 })
{
    QImage frame(size, QImage::Format_RGB32);
    QPainter p(&frame);
    QLinearGradient shade(0, 0, size.width(), size.height());
    shade.setColorAt(0, QColor(205, 200, 190));
    shade.setColorAt(1, QColor(160, 150, 140));
    p.fillRect(frame.rect(), shade);
    return frame;
}

// A QR code of `text`, `module` pixels a module, centred in the frame.
inline QImage qrCameraFrame(const QString& text, QSize size = { 1280, 720 }, int module = 8)
{
    QImage frame = blankCameraFrame(size);
    const QByteArray utf8 = text.toUtf8();
    QRcode* code = QRcode_encodeString8bit(utf8.constData(), 0, QR_ECLEVEL_M);
    if (!code)
        return frame;
    const int side = code->width * module;
    const QPoint origin((size.width() - side) / 2, (size.height() - side) / 2);
    QPainter p(&frame);
    p.fillRect(QRect(origin - QPoint(4 * module, 4 * module), QSize(side + 8 * module, side + 8 * module)),
        QColor(245, 245, 240));
    for (int y = 0; y < code->width; ++y)
        for (int x = 0; x < code->width; ++x)
            if (code->data[y * code->width + x] & 1)
                p.fillRect(
                    origin.x() + x * module, origin.y() + y * module, module, module, QColor(20, 20, 25));
    QRcode_free(code);
    return frame;
}

// A Code 128 barcode of `text`, 600 × 160 in the middle of the frame.
inline QImage barcodeCameraFrame(const QString& text, QSize size = { 1280, 720 })
{
    QImage frame = blankCameraFrame(size);
    const ZXing::BitMatrix bits = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::Code128)
                                      .setMargin(10)
                                      .encode(text.toStdString(), 600, 160);
    const QPoint origin((size.width() - bits.width()) / 2, (size.height() - bits.height()) / 2);
    QPainter p(&frame);
    for (int y = 0; y < bits.height(); ++y)
        for (int x = 0; x < bits.width(); ++x)
            p.fillRect(origin.x() + x, origin.y() + y, 1, 1,
                bits.get(x, y) ? QColor(20, 20, 25) : QColor(245, 245, 240));
    return frame;
}
