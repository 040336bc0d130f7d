#pragma once

#include <QImage>
#include <QList>
#include <QString>

#include <optional>

// The codes the picture holds, barcodes and QR codes alike, each with its raw text (none when the
// symbol carries no text). Safe on any thread. Only the camera's frames are decoded, so the decoder
// (ZXing) lives in the camera's library; the scanner reaches it through scanner/CameraLibrary.h.
QList<std::optional<QString>> decodeCodesInImage(const QImage& image);
