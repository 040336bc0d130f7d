// A stand-in for the application library in the cross test: it writes the arguments it was given
// to the file named by QUARN_FAKE_ARGS, then what the program set up before calling it (the COM
// apartment of the calling thread, whether the process has a console), and answers
// QUARN_FAKE_RESULT (an exit code) or 0.
#include <windows.h>

#include <objbase.h>

#include <cstdio>
#include <cstdlib>

namespace {

const char* apartmentName()
{
    APTTYPE type {};
    APTTYPEQUALIFIER qualifier {};
    if (FAILED(::CoGetApartmentType(&type, &qualifier)))
        return "none";
    switch (type) {
    case APTTYPE_STA:
    case APTTYPE_MAINSTA:
        return "single-threaded";
    case APTTYPE_MTA:
        return "multi-threaded";
    default:
        return "other";
    }
}

} // namespace

extern "C" __declspec(dllexport) int quarn_app_main(int argc, char** argv)
{
    if (const char* path = std::getenv("QUARN_FAKE_ARGS")) {
        if (FILE* out = std::fopen(path, "wb")) {
            for (int i = 1; i < argc; ++i)
                std::fprintf(out, "%s\n", argv[i]);
            std::fclose(out);
        }
    }
    if (const char* path = std::getenv("QUARN_FAKE_SETUP")) {
        if (FILE* out = std::fopen(path, "wb")) {
            // A process without a console has no console code page.
            std::fprintf(out, "apartment %s\nconsole %s\n", apartmentName(),
                ::GetConsoleCP() != 0 ? "attached" : "none");
            std::fclose(out);
        }
    }
    const char* result = std::getenv("QUARN_FAKE_RESULT");
    return result ? std::atoi(result) : 0;
}
