/*
 * Looks up two entry points in the camera's library by name and calls them, one for a decoder and
 * one for a frame source. A library that cannot be loaded and an entry that returns null lead to
 * the same fallback, so neither function returns null; only the load failure is reported.
 */
#include "scanner/CameraLibrary.h"

#include "core/errors/ErrorReporter.h"
#include "core/platform/LateLibrary.h"
#include "scanner/ScanFrameSource.h"

#include <QTimer>

namespace {

// Where the camera's library is missing: every start fails, after the caller has connected.
class NoCameraSource : public ScanFrameSource {
public:
    void start() override
    {
        // Sent from the event loop, so start() has returned by then; with `this` as context, the
        // call is dropped if the source is deleted first.
        QTimer::singleShot(0, this, [this] { Q_EMIT failed(); });
    }
    void stop() override { }
    bool isActive() const override { return false; }
};

QList<std::optional<QString>> findsNoCode(const QImage&)
{
    return {};
}

QString cameraLibraryPath(const QString& given)
{
    return given.isEmpty() ? libraryBesideApp(QString::fromLatin1(kCameraLibraryName)) : given;
}

} // namespace

CodeDecoderFunction openCameraCodeDecoder(const QString& libraryPath)
{
    try {
        const auto entry = reinterpret_cast<CameraDecoderEntry>(
            lateLibraryEntry(cameraLibraryPath(libraryPath), kCameraDecoderEntry));
        if (const CodeDecoderFunction decoder = entry())
            return decoder;
    } catch (const LateLibraryError& error) {
        reportError(QStringLiteral("scanner.camera_library"), error);
    }
    return findsNoCode;
}

ScanFrameSource* openCameraFrameSource(const QString& libraryPath)
{
    const QString path = cameraLibraryPath(libraryPath);
    try {
        const auto entry = reinterpret_cast<CameraLibraryEntry>(lateLibraryEntry(path, kCameraLibraryEntry));
        if (ScanFrameSource* source = entry())
            return source;
    } catch (const LateLibraryError& error) {
        reportError(QStringLiteral("scanner.camera_library"), error);
    }
    // Made without a parent: the caller owns it, and CodeScanner takes it over with setParent.
    return new NoCameraSource;
}
