// msggen --messages <dir> --out <dir>
// Reads the message declarations and language files and writes the catalogue classes.
#include "CppEmitter.h"
#include "MessageFiles.h"

#include <cstring>
#include <iostream>

namespace {

// The last field says whether the class keeps a locale name. It is false for account, so a plural
// declaration in account.keys stops the run in main.
const msggen::CatalogueSpec kCatalogues[] = {
    { "app", "AppLocalizations", true },
    { "venue", "VenueLocalizations", true },
    { "account", "AccountLocalizations", false },
};

// Returns 2 so that a wrong command line differs from the 1 that main returns for a failed run.
int usage()
{
    std::cerr << "usage: msggen --messages <dir> --out <dir>\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string messagesDir;
    std::string outDir;
    for (int i = 1; i < argc; ++i) {
        // An option given last, without its value, fails the bound check and ends in usage(). If
        // an option is repeated, the last value wins.
        if (!std::strcmp(argv[i], "--messages") && i + 1 < argc)
            messagesDir = argv[++i];
        else if (!std::strcmp(argv[i], "--out") && i + 1 < argc)
            outDir = argv[++i];
        else
            return usage();
    }
    if (messagesDir.empty() || outDir.empty())
        return usage();

    // Catalogues are finished one by one, so an error in venue stops the run after app has already
    // been emitted.
    try {
        const auto& languages = msggen::languages();
        for (const auto& spec : kCatalogues) {
            const auto catalogue = msggen::readCatalogue(messagesDir, spec.file);
            for (const auto& declaration : catalogue.declarations)
                if (declaration.plural && !spec.hasLocaleName)
                    throw msggen::InputError(catalogue.keysPath, declaration.line,
                        spec.className + " keeps no locale name, so it cannot hold a plural message");
            std::vector<msggen::LanguageFile> files;
            for (const auto& language : languages)
                files.push_back(msggen::readLanguageFile(messagesDir, catalogue, language.code));
            // Points into files, so it is set only once the vector has stopped growing; a later
            // push_back could move the elements.
            const msggen::LanguageFile* english = nullptr;
            for (const auto& file : files)
                if (file.language == "en")
                    english = &file;
            msggen::requireComplete(catalogue, *english);
            for (const auto& file : files)
                msggen::checkAgainstEnglish(catalogue, file, *english);
            // Reached only when every language of this catalogue has passed its checks.
            msggen::emitCatalogue(spec, catalogue, files, outDir);
        }
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    return 0;
}
