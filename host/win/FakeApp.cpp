// A stand-in for the application library in the cross test: it writes the arguments it was given
// to the file named by QUARN_FAKE_ARGS and answers QUARN_FAKE_RESULT (an exit code) or 0.
#include <cstdio>
#include <cstdlib>

extern "C" __declspec(dllexport) int quarn_app_main(int argc, char** argv)
{
    if (const char* path = std::getenv("QUARN_FAKE_ARGS")) {
        if (FILE* out = std::fopen(path, "wb")) {
            for (int i = 1; i < argc; ++i)
                std::fprintf(out, "%s\n", argv[i]);
            std::fclose(out);
        }
    }
    const char* result = std::getenv("QUARN_FAKE_RESULT");
    return result ? std::atoi(result) : 0;
}
