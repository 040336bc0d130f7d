#pragma once

#include <QImage>

class QVideoFrame;

// The frame's luminance as an 8-bit grey picture over the frame's own Y plane, without a copy: the
// picture keeps the frame mapped until the last copy of the picture is gone, on whichever thread.
// Null for frames without an 8-bit Y plane (RGB, packed YUV, deeper samples, compressed).
QImage luminanceOf(const QVideoFrame& frame);
