#pragma once

#include "MessageFiles.h"

#include <string>
#include <vector>

namespace msggen {

struct Language {
    std::string code; // cs
    std::string className; // Czech
};

// The languages in catalogue order.
const std::vector<Language>& languages();

struct CatalogueSpec {
    std::string file; // venue
    std::string className; // VenueLocalizations
    bool hasLocaleName = false;
};

struct EmitResult {
    std::vector<std::string> files; // written or unchanged
};

// Writes <className>.h, <className>Languages.h and one <className><Language>.cpp per language into outDir.
// files[i] belongs to languages()[i]. Every language must give every message: a missing one fails with the
// language file's name.
EmitResult emitCatalogue(const CatalogueSpec& spec, const Catalogue& catalogue,
    const std::vector<LanguageFile>& files, const std::string& outDir);

// Writes content to path only when it differs, so an unchanged catalogue recompiles nothing.
void writeIfChanged(const std::string& path, const std::string& content);

} // namespace msggen
