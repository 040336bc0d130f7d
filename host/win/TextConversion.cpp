/*
 * Converts in two passes: the system is first asked for the UTF-8 length, then fills a string of
 * just that size. A command line is split first, and each argument after the program name goes
 * through the same conversion.
 */
#include "TextConversion.h"

#include <windows.h>

#include <shellapi.h>

namespace {

constexpr int kMaxUnits = 32767;

} // namespace

std::string utf8FromUtf16(const wchar_t* text)
{
    if (!text)
        return {};
    int units = 0;
    // The limit is tested before the unit is read, so nothing past it is touched.
    while (units < kMaxUnits && text[units] != L'\0')
        ++units;
    if (units == 0)
        return {};
    // The explicit count leaves the terminator out: "ab" gives 2, not 3.
    const int length = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, units, nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return {};
    std::string utf8(static_cast<size_t>(length), '\0');
    const int written
        = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, units, utf8.data(), length, nullptr, nullptr);
    if (written != length)
        return {};
    return utf8;
}

std::vector<std::string> commandLineArguments(const wchar_t* commandLine)
{
    int count = 0;
    wchar_t** arguments = ::CommandLineToArgvW(commandLine, &count);
    if (!arguments)
        return {};
    std::vector<std::string> converted;
    for (int i = 1; i < count; ++i)
        converted.push_back(utf8FromUtf16(arguments[i]));
    ::LocalFree(arguments);
    return converted;
}
