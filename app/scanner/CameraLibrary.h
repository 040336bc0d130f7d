#pragma once

#include <QImage>
#include <QList>
#include <QString>

#include <optional>

class ScanFrameSource;

// The camera is reached through Qt Multimedia, whose libraries are large: it lives in a library of
// its own beside the application library, loaded the first time a scanner page asks for the camera.
inline constexpr char kCameraLibraryName[] = "app_camera";
// The library's one entry: a new source of the computer's default camera, owned by the caller.
inline constexpr char kCameraLibraryEntry[] = "quarn_camera_frame_source";
using CameraLibraryEntry = ScanFrameSource* (*)();

// A source of the default camera, from the library at `libraryPath` (by default the camera's
// library beside the application library). When that library cannot be loaded, the failure is
// reported and the source fails once it is started, as it does on a computer without a camera.
ScanFrameSource* openCameraFrameSource(const QString& libraryPath = {});

// The library's decoder of the codes in a picture, as camera/CodeDecoding.h describes it.
inline constexpr char kCameraDecoderEntry[] = "quarn_camera_code_decoder";
using CodeDecoderFunction = QList<std::optional<QString>> (*)(const QImage& image);
using CameraDecoderEntry = CodeDecoderFunction (*)();

// The decoder of the camera's library at `libraryPath` (by default beside the application library).
// When that library cannot be loaded, the failure is reported and the decoder finds no code in any
// picture, as in a frame without one. UI thread only.
CodeDecoderFunction openCameraCodeDecoder(const QString& libraryPath = {});
