// The Win32 units of the host checked on their own, without a window or Qt; run under Windows or
// Wine. Prints one line per failed check and ends with the number of failures.
//
//   selftest.exe                    the units
//   selftest.exe resources <exe>    the program's resources read back: icon 101, the manifest's
//                                   DPI awareness and execution level, the version
//   selftest.exe console            run from a console process: the console unit attaches to it

#include "Console.h"
#include "TextConversion.h"
#include "TitleBarTheme.h"
#include "WindowGeometry.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

int g_failures = 0;

void check(bool ok, const char* what)
{
    if (!ok) {
        ++g_failures;
        std::printf("FAILED: %s\n", what);
    }
}

void utf16ToUtf8()
{
    check(utf8FromUtf16(L"za\u017c\u00f3\u0142\u0107 \U0001F3AF")
            == "za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87 \xf0\x9f\x8e\xaf",
        "valid text with a letter outside the basic plane");
    check(utf8FromUtf16(L"").empty(), "empty text");
    check(utf8FromUtf16(nullptr).empty(), "no text");
    const wchar_t lone[] = { L'a', static_cast<wchar_t>(0xD800), L'b', 0 };
    check(utf8FromUtf16(lone).empty(), "a lone surrogate gives the empty text, not a part");
    const std::wstring longText(40000, L'a');
    check(utf8FromUtf16(longText.c_str()) == std::string(32767, 'a'), "read up to 32 767 units");
}

void argumentSplit()
{
    using Args = std::vector<std::string>;
    check(commandLineArguments(L"C:\\Quarn\\quarn.exe").empty(), "the program name is not an argument");
    check(commandLineArguments(L"\"C:\\Program Files\\Quarn\\quarn.exe\" --venue \"Stare Miasto\"")
            == Args { "--venue", "Stare Miasto" },
        "quoted program path and quoted argument");
    check(commandLineArguments(L"quarn.exe \u0141\u00f3d\u017a \"a\\\"b\" c\\\\d")
            == Args { "\xc5\x81\xc3\xb3\x64\xc5\xba", "a\"b", "c\\\\d" },
        "non-ASCII, escaped quote, backslashes");
    std::wstring withLone = L"quarn.exe x ";
    withLone += static_cast<wchar_t>(0xDC00);
    withLone += L" y";
    check(commandLineArguments(withLone.c_str()) == Args { "x", "", "y" },
        "an invalid argument is empty in its place");
}

void dpiGeometry()
{
    check(minimumTrackSize(96) == PixelSize { 1024, 700 }, "minimum at 96 dpi");
    check(minimumTrackSize(120) == PixelSize { 1280, 875 }, "minimum at 120 dpi");
    check(minimumTrackSize(144) == PixelSize { 1536, 1050 }, "minimum at 144 dpi");
    check(minimumTrackSize(110) == PixelSize { 1173, 802 }, "minimum at 110 dpi, truncated");
}

void titleBar()
{
    check(darkTitleBarFor(DWORD(0)) == true, "dark apps: dark title bar");
    check(darkTitleBarFor(DWORD(1)) == false, "light apps: light title bar");
    check(!darkTitleBarFor(std::nullopt).has_value(), "no value: the system's title bar");
    // Under Wine the value is usually missing; reading it must not fail either way.
    (void)readAppsUseLightTheme();
}

std::wstring wide(const char* text)
{
    return std::wstring(text, text + std::strlen(text));
}

// Resource types by number: 14 is a group icon, 24 a manifest.
std::string resourceText(HMODULE module, LPCWSTR name, LPCWSTR type)
{
    HRSRC found = ::FindResourceW(module, name, type);
    HGLOBAL loaded = found ? ::LoadResource(module, found) : nullptr;
    const void* data = loaded ? ::LockResource(loaded) : nullptr;
    return data ? std::string(static_cast<const char*>(data), ::SizeofResource(module, found)) : std::string();
}

std::wstring versionValue(const std::vector<char>& info, const wchar_t* name)
{
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904b0\\") + name;
    void* value = nullptr;
    UINT length = 0;
    if (!::VerQueryValueW(info.data(), path.c_str(), &value, &length) || length == 0)
        return {};
    return static_cast<const wchar_t*>(value);
}

// What the window class, the DPI handling and the file's properties rely on, read from the built
// program itself.
void resources(const char* program)
{
    const std::wstring path = wide(program);
    HMODULE module = ::LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    check(module != nullptr, "the program loads as a resource file");
    if (!module)
        return;
    check(::FindResourceW(module, MAKEINTRESOURCEW(101), MAKEINTRESOURCEW(14)) != nullptr, "icon 101 is there");
    const std::string manifest = resourceText(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    check(manifest.find("<dpiAwareness") != std::string::npos
            && manifest.find(">PerMonitorV2</dpiAwareness>") != std::string::npos,
        "the manifest makes the program per-monitor DPI aware (v2)");
    check(manifest.find("level=\"asInvoker\"") != std::string::npos, "the manifest asks for no elevation");
    ::FreeLibrary(module);

    DWORD ignored = 0;
    std::vector<char> info(::GetFileVersionInfoSizeW(path.c_str(), &ignored));
    check(!info.empty() && ::GetFileVersionInfoW(path.c_str(), 0, DWORD(info.size()), info.data()),
        "the program has version information");
    if (info.empty())
        return;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    check(::VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) && fixed
            && fixed->dwFileVersionMS == MAKELONG(0, 1) && fixed->dwFileType == VFT_APP,
        "the file version is 1.0 of an application");
    check(versionValue(info, L"ProductName") == L"Zelmor Quarn", "the product name");
    check(versionValue(info, L"OriginalFilename") == L"quarn.exe", "the original file name");
}

// Run from a console process: with its own console let go, the unit attaches to the parent's (a
// process without a console has no console code page).
void consoleAttach()
{
    check(::GetConsoleCP() != 0, "started with a console (run from a console process)");
    ::FreeConsole();
    check(::GetConsoleCP() == 0, "no console once it is let go");
    prepareConsole();
    check(::GetConsoleCP() != 0, "prepareConsole attaches to the parent's console");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "resources") == 0) {
        resources(argv[2]);
    } else if (argc == 2 && std::strcmp(argv[1], "console") == 0) {
        consoleAttach();
        // The standard streams went with the first console; the count is the exit code.
        return g_failures == 0 ? 0 : 1;
    } else {
        utf16ToUtf8();
        argumentSplit();
        dpiGeometry();
        titleBar();
    }
    std::printf("%d failures\n", g_failures);
    return g_failures == 0 ? 0 : 1;
}
