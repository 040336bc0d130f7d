#pragma once

#include <QImage>
#include <QObject>

// Where the scanner's pictures come from: the camera, or in tests a fed series of images.
class ScanFrameSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts delivering frames; a source that cannot start reports failed() instead.
    virtual void start() = 0;
    // Stops and releases whatever the source holds (the camera). Safe to call twice.
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

Q_SIGNALS:
    // `shown` is the picture for the screen; `luminance`, when not null, is the same frame's grey
    // picture, which the decoder reads instead.
    void frameReady(const QImage& shown, const QImage& luminance);
    void failed();
};

// Frames handed in by the caller; used where no camera is attached.
class FedFrameSource : public ScanFrameSource {
    Q_OBJECT
public:
    using ScanFrameSource::ScanFrameSource;

    void start() override { m_active = true; }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }

    // Delivers a frame while started, with its grey picture when it has one.
    void feed(const QImage& frame, const QImage& luminance = {})
    {
        if (m_active)
            Q_EMIT frameReady(frame, luminance);
    }
    void fail() { Q_EMIT failed(); }

private:
    bool m_active = false;
};
