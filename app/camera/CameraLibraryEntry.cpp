// The entries the scanner finds when it loads this library (scanner/CameraLibrary.h).
#include "camera/CameraFrameSource.h"
#include "camera/CodeDecoding.h"
#include "scanner/CameraLibrary.h"

#include <string_view>
#include <type_traits>

// C linkage keeps the exported name unmangled, so it can be looked up by string. The source is
// made without a parent, so deleting it falls to the caller.
extern "C" Q_DECL_EXPORT ScanFrameSource* quarn_camera_frame_source()
{
    return new CameraFrameSource;
}

extern "C" Q_DECL_EXPORT CodeDecoderFunction quarn_camera_code_decoder()
{
    return decodeCodesInImage;
}

// A lookup by string checks neither spelling nor signature.
static_assert(std::string_view(kCameraLibraryEntry) == "quarn_camera_frame_source");
static_assert(std::is_same_v<decltype(&quarn_camera_frame_source), CameraLibraryEntry>);
static_assert(std::string_view(kCameraDecoderEntry) == "quarn_camera_code_decoder");
static_assert(std::is_same_v<decltype(&quarn_camera_code_decoder), CameraDecoderEntry>);
