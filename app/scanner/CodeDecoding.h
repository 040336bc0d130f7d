#pragma once

#include <QImage>
#include <QList>
#include <QString>

#include <optional>

// The codes the picture holds, barcodes and QR codes alike, each with its raw text (none when the
// symbol carries no text). Safe on any thread.
QList<std::optional<QString>> decodeCodesInImage(const QImage& image);
