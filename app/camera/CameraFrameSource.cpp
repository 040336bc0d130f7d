/*
 * Ties a camera, a capture session and a video sink together from start() to stop() and turns each
 * valid frame into a picture plus its luminance. m_camera doubles as the running flag: it is null
 * before start(), after stop() and when no device was found, so start() can then be tried again.
 */
#include "camera/CameraFrameSource.h"

#include "camera/FrameLuminance.h"

#include <QCamera>
#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>

CameraFrameSource::CameraFrameSource(QObject* parent)
    : ScanFrameSource(parent)
{
}

CameraFrameSource::~CameraFrameSource()
{
    stop();
}

void CameraFrameSource::start()
{
    if (m_camera)
        return;
    const QCameraDevice device = QMediaDevices::defaultVideoInput();
    if (device.isNull()) {
        // Reported after the caller has connected and returned, like an error of a real camera.
        QTimer::singleShot(0, this, [this] { Q_EMIT failed(); });
        return;
    }
    m_camera = std::make_unique<QCamera>(device);
    m_sink = std::make_unique<QVideoSink>();
    m_session = std::make_unique<QMediaCaptureSession>();
    m_session->setCamera(m_camera.get());
    m_session->setVideoSink(m_sink.get());
    connect(m_sink.get(), &QVideoSink::videoFrameChanged, this, &CameraFrameSource::onFrame);
    connect(m_camera.get(), &QCamera::errorOccurred, this, [this](QCamera::Error error) {
        if (error == QCamera::NoError)
            return;
        stop();
        Q_EMIT failed();
    });
    m_camera->start();
}

void CameraFrameSource::stop()
{
    if (m_camera)
        m_camera->stop();
    if (m_sink)
        disconnect(m_sink.get(), nullptr, this, nullptr);
    // The session goes first because it was handed plain pointers to the sink and the camera,
    // which must outlive it.
    m_session.reset();
    m_sink.reset();
    m_camera.reset();
}

bool CameraFrameSource::isActive() const
{
    return m_camera != nullptr;
}

void CameraFrameSource::onFrame(const QVideoFrame& frame)
{
    if (!frame.isValid())
        return;
    // luminanceOf() may give a null picture, as for RGB frames, so receivers of frameReady need to
    // allow for that.
    const QImage image = frame.toImage();
    if (!image.isNull())
        Q_EMIT frameReady(image, luminanceOf(frame));
}
