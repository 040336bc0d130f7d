/*
 * Turns a picture into grey pixels and lists the valid symbols ZXing reads in it. The define must
 * come before the ZXing header, as it makes text() a UTF-8 std::string.
 */
#define ZX_USE_UTF8
#include "scanner/CodeDecoding.h"

#include <ZXing/ReadBarcode.h>

QList<std::optional<QString>> decodeCodesInImage(const QImage& image)
{
    if (image.isNull())
        return {};
    // Luminance only: the decoder binarises anyway, and one byte a pixel keeps the copy small.
    const QImage gray = image.format() == QImage::Format_Grayscale8
        ? image
        : image.convertToFormat(QImage::Format_Grayscale8);
    // The view borrows the pixels, so `gray` must outlive the read. Qt pads rows to four bytes:
    // 641 pixels take 644, hence the explicit stride.
    const ZXing::ImageView view(
        gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum, int(gray.bytesPerLine()));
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
