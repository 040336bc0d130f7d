// The Win32 units of the host checked on their own, without a window or Qt; run under Windows or
// Wine. Prints one line per failed check and ends with the number of failures.

#include "TextConversion.h"
#include "TitleBarTheme.h"
#include "WindowGeometry.h"

#include <cstdio>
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

} // namespace

int main()
{
    utf16ToUtf8();
    argumentSplit();
    dpiGeometry();
    titleBar();
    std::printf("%d failures\n", g_failures);
    return g_failures == 0 ? 0 : 1;
}
