#include "camera/FrameLuminance.h"

#include <QVideoFrame>
#include <QVideoFrameFormat>

namespace {

bool hasEightBitLumaPlane(QVideoFrameFormat::PixelFormat format)
{
    switch (format) {
    case QVideoFrameFormat::Format_YUV420P:
    case QVideoFrameFormat::Format_YUV422P:
    case QVideoFrameFormat::Format_YV12:
    case QVideoFrameFormat::Format_NV12:
    case QVideoFrameFormat::Format_NV21:
    case QVideoFrameFormat::Format_IMC1:
    case QVideoFrameFormat::Format_IMC2:
    case QVideoFrameFormat::Format_IMC3:
    case QVideoFrameFormat::Format_IMC4:
    case QVideoFrameFormat::Format_Y8:
        return true;
    default:
        return false;
    }
}

void unmapAndRelease(void* info)
{
    auto* frame = static_cast<QVideoFrame*>(info);
    frame->unmap();
    delete frame;
}

} // namespace

QImage luminanceOf(const QVideoFrame& frame)
{
    if (!frame.isValid() || !hasEightBitLumaPlane(frame.pixelFormat()))
        return {};
    // A shallow copy: it shares the frame's buffer and holds the mapping for the picture.
    auto* mapped = new QVideoFrame(frame);
    if (!mapped->map(QVideoFrame::ReadOnly)) {
        delete mapped;
        return {};
    }
    if (mapped->planeCount() < 1 || !mapped->bits(0) || mapped->bytesPerLine(0) < mapped->width()) {
        unmapAndRelease(mapped);
        return {};
    }
    const uchar* luma = mapped->bits(0);
    // Read-only: a write to the picture would copy it, never touch the camera's buffer.
    return QImage(luma, mapped->width(), mapped->height(), mapped->bytesPerLine(0), QImage::Format_Grayscale8,
        unmapAndRelease, mapped);
}
