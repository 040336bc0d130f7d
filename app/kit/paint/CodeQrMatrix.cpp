/*
 * Encodes the UTF-8 bytes of a text with libqrencode and copies the modules into a matrix of our
 * own.
 */
#include "kit/paint/CodeQrMatrix.h"

#include <qrencode.h>

CodeQrMatrix encodeCodeQr(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    CodeQrMatrix matrix;
    if (utf8.isEmpty())
        return matrix;
    // Version 0 lets the library choose the smallest symbol that holds the data.
    QRcode* code = QRcode_encodeString8bit(utf8.constData(), 0, QR_ECLEVEL_M);
    if (!code)
        return matrix;
    matrix.width = code->width;
    matrix.dark.reserve(code->width * code->width);
    // The lowest bit of each byte is the module's colour; the others are flags. A width of 21
    // gives 441 entries.
    for (int i = 0; i < code->width * code->width; ++i)
        matrix.dark.append(code->data[i] & 1);
    // The library allocated the code, so it is released here, after its modules are copied.
    QRcode_free(code);
    return matrix;
}
