// The entry the scanner finds when it loads this library (scanner/CameraLibrary.h).
#include "camera/CameraFrameSource.h"
#include "scanner/CameraLibrary.h"

#include <string_view>
#include <type_traits>

extern "C" Q_DECL_EXPORT ScanFrameSource* quarn_camera_frame_source()
{
    return new CameraFrameSource;
}

static_assert(std::string_view(kCameraLibraryEntry) == "quarn_camera_frame_source");
static_assert(std::is_same_v<decltype(&quarn_camera_frame_source), CameraLibraryEntry>);
