#pragma once

#include <QFutureWatcher>
#include <QImage>
#include <QObject>

#include <functional>
#include <optional>

class ScanFrameSource;

// Accepts the first non-blank code of a scan, once: a report without codes, a first code without
// text, a blank value or anything after the first acceptance is ignored. The value is kept as it
// was read, blanks included.
class CodeScanGate {
public:
    std::optional<QString> offer(const QList<std::optional<QString>>& codes);
    bool handled() const { return m_handled; }

private:
    bool m_handled = false;
};

// Runs the frames of a source through the decoder away from the UI thread (their luminance where the
// source gives it, else their picture), one frame at a time: frames that arrive while a decode runs are shown
// but not decoded. The first accepted code is reported once. UI thread only.
class CodeScanner : public QObject {
    Q_OBJECT
public:
    using Decoder = std::function<QList<std::optional<QString>>(const QImage&)>;

    // Takes ownership of the source. Without a decoder, the camera library's (openCameraCodeDecoder).
    explicit CodeScanner(ScanFrameSource* source, Decoder decoder = {}, QObject* parent = nullptr);
    ~CodeScanner() override;

    void start();
    // Stops the source (releases the camera) at once; a decode still running finishes on its own
    // and its result is dropped, also after a new start.
    void stop();

    // A code typed where no camera works: it passes the same gate as a detection.
    void offerTyped(const QString& text);

    ScanFrameSource* source() const { return m_source; }
    const QImage& lastFrame() const { return m_lastFrame; }
    bool decoding() const { return m_watcher.isRunning(); }
    int framesDecoded() const { return m_decoded; }
    int framesSkipped() const { return m_skipped; }

Q_SIGNALS:
    void frameShown();
    void accepted(const QString& value);
    void cameraFailed();

private:
    void onFrame(const QImage& shown, const QImage& luminance);
    void onDecoded();

    ScanFrameSource* m_source;
    Decoder m_decoder;
    QFutureWatcher<QList<std::optional<QString>>> m_watcher;
    CodeScanGate m_gate;
    QImage m_lastFrame;
    int m_decoded = 0;
    int m_skipped = 0;
    bool m_stopped = false;
    // Each start after a stop is a new run; a decode reports only into the run it began in.
    quint64 m_run = 0;
    quint64 m_decodingRun = 0;
};
