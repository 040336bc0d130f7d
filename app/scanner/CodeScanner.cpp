/*
 * Passes frames from the source to a pool thread and brings the codes back to the UI thread
 * through a future watcher. Detected and typed codes meet in one gate, which stays closed after
 * its first acceptance, also across a stop and a new start.
 */
#include "scanner/CodeScanner.h"

#include "scanner/CameraLibrary.h"
#include "scanner/ScanFrameSource.h"

#include <QtConcurrent/QtConcurrentRun>

// Only the first entry counts: {none, "A1"} gives nothing, while {" A1 ", "B2"} gives " A1 "
// untrimmed.
std::optional<QString> CodeScanGate::offer(const QList<std::optional<QString>>& codes)
{
    if (codes.isEmpty() || !codes.first())
        return std::nullopt;
    const QString& value = *codes.first();
    if (m_handled || value.trimmed().isEmpty())
        return std::nullopt;
    m_handled = true;
    return value;
}

CodeScanner::CodeScanner(ScanFrameSource* source, Decoder decoder, QObject* parent)
    : QObject(parent)
    , m_source(source)
    , m_decoder(decoder ? std::move(decoder) : Decoder(openCameraCodeDecoder()))
{
    m_source->setParent(this);
    connect(m_source, &ScanFrameSource::frameReady, this, &CodeScanner::onFrame);
    connect(m_source, &ScanFrameSource::failed, this, &CodeScanner::cameraFailed);
    connect(&m_watcher, &QFutureWatcherBase::finished, this, &CodeScanner::onDecoded);
}

CodeScanner::~CodeScanner()
{
    stop();
}

void CodeScanner::start()
{
    m_stopped = false;
    m_source->start();
}

void CodeScanner::stop()
{
    m_stopped = true;
    m_source->stop();
    // A decode still running holds only its own copies of the frame and the decoder; it ends on its
    // own, and its result, of another run, is dropped.
    ++m_run;
}

// The picture is stored and announced before the gate is checked, so the preview keeps moving
// after a code was accepted.
void CodeScanner::onFrame(const QImage& shown, const QImage& luminance)
{
    if (m_stopped)
        return;
    m_lastFrame = shown;
    Q_EMIT frameShown();
    if (m_gate.handled())
        return;
    if (m_watcher.isRunning()) {
        ++m_skipped;
        return;
    }
    // Local copies, because the lambda runs on another thread and must not touch the scanner.
    const Decoder decoder = m_decoder;
    const QImage frame = luminance.isNull() ? shown : luminance;
    m_decodingRun = m_run;
    m_watcher.setFuture(QtConcurrent::run([decoder, frame] { return decoder(frame); }));
}

void CodeScanner::onDecoded()
{
    // A decode begun in run 0 and overtaken by stop() finds m_run at 1 and is dropped, even if
    // start() has cleared m_stopped since.
    if (m_stopped || m_decodingRun != m_run)
        return;
    ++m_decoded;
    const std::optional<QString> value = m_gate.offer(m_watcher.result());
    if (value)
        Q_EMIT accepted(*value);
}

void CodeScanner::offerTyped(const QString& text)
{
    if (const std::optional<QString> value = m_gate.offer({ text }))
        Q_EMIT accepted(*value);
}
