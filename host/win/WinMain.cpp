// The Windows program: prepares the console and COM, loads the application library from "data"
// beside itself and hands it the command line in UTF-8. When it ends with 1 it says why in one
// line on stderr. Teardown runs backwards: the library (and the services it started) first, COM
// last, on every way out.

#include "ComApartment.h"
#include "Console.h"
#include "TextConversion.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using AppEntry = int(__cdecl*)(int, char**);

// The entry's answer when the application could not open its window.
constexpr int kAppEntryNoView = 2;

std::wstring programFolder()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return L".";
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return path.substr(0, path.find_last_of(L"\\/"));
}

int fail(const std::string& line)
{
    std::fprintf(stderr, "quarn: %s\n", line.c_str());
    std::fflush(stderr);
    return 1;
}

int runApplication(const std::vector<std::string>& arguments)
{
    const std::wstring data = programFolder() + L"\\data";
    HMODULE library = ::LoadLibraryExW((data + L"\\app.dll").c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!library)
        return fail("cannot load the application library from " + utf8FromUtf16(data.c_str()));
    auto entry = reinterpret_cast<AppEntry>(reinterpret_cast<void*>(::GetProcAddress(library, "quarn_app_main")));
    if (!entry) {
        ::FreeLibrary(library);
        return fail("the application library has no entry point quarn_app_main");
    }
    std::vector<std::string> texts { "quarn" };
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    const int result = entry(static_cast<int>(texts.size()), argv.data());
    ::FreeLibrary(library);
    if (result == kAppEntryNoView)
        return fail("the application could not open its window");
    return result;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    prepareConsole();
    const ComApartment com;
    return runApplication(commandLineArguments(::GetCommandLineW()));
}
