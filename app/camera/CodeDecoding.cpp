#define ZX_USE_UTF8
#include "camera/CodeDecoding.h"

#include <ZXing/ReadBarcode.h>
#include <optional>

namespace {

// How the decoder reads the picture's pixels in place, where it can: it takes the luminance itself
// from byte-ordered RGB, so a camera frame reaches it without a copy.
std::optional<ZXing::ImageFormat> formatReadInPlace(QImage::Format format)
{
    switch (format) {
    case QImage::Format_Grayscale8:
        return ZXing::ImageFormat::Lum;
    // 32-bit words 0xAARRGGBB; opaque, as a camera delivers them, premultiplied or not is the same.
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? ZXing::ImageFormat::BGRX : ZXing::ImageFormat::XRGB;
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBA8888_Premultiplied:
        return ZXing::ImageFormat::RGBX;
    case QImage::Format_RGB888:
        return ZXing::ImageFormat::RGB;
    case QImage::Format_BGR888:
        return ZXing::ImageFormat::BGR;
    default:
        return std::nullopt;
    }
}

} // namespace

QList<std::optional<QString>> decodeCodesInImage(const QImage& image)
{
    if (image.isNull())
        return {};
    // Any other format goes through luminance: the decoder binarises anyway.
    const std::optional<ZXing::ImageFormat> inPlace = formatReadInPlace(image.format());
    const QImage pixels = inPlace ? image : image.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(pixels.constBits(), pixels.width(), pixels.height(),
        inPlace.value_or(ZXing::ImageFormat::Lum), int(pixels.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setTryHarder(false);
    hints.setTryRotate(true);
    QList<std::optional<QString>> codes;
    for (const ZXing::Result& result : ZXing::ReadBarcodes(view, hints)) {
        if (!result.isValid())
            continue;
        const std::string text = result.text();
        if (text.empty() && result.bytes().empty())
            codes.append(std::nullopt);
        else
            codes.append(QString::fromStdString(text));
    }
    return codes;
}
