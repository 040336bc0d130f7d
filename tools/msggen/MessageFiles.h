#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace msggen {

// A problem in a message file, reported as "file:line: message" so editors can jump to it.
class InputError : public std::runtime_error {
public:
    InputError(const std::string& file, int line, const std::string& message);
};

enum class ValueKind { Text, Int, HiddenText };

struct Declaration {
    std::string key;
    std::vector<ValueKind> values;
    bool plural = false;
    int line = 0;

    // Positions of the values that a text shows, in order; hidden values are taken but never shown.
    std::vector<int> shownPositions() const;
};

struct Token {
    enum class Kind { Literal, Value, Quote, Address };
    Kind kind = Kind::Literal;
    std::string literal; // UTF-8, for Literal
    int position = 0; // for Value
};

using Expression = std::vector<Token>;

enum class PluralForm { One, Few, Many, Other };

struct Message {
    int line = 0;
    Expression text; // plain messages
    std::map<PluralForm, Expression> forms; // plural messages
    std::map<PluralForm, int> formLines;
    std::optional<Expression> then;
    int thenLine = 0;
};

struct Catalogue {
    std::string name; // file stem: app, venue, account
    std::string keysPath;
    std::vector<Declaration> declarations;
    std::map<std::string, size_t> indexOf;

    const Declaration* find(const std::string& key) const;
};

struct LanguageFile {
    std::string path;
    std::string language;
    std::map<std::string, Message> messages;
};

// Reads "<dir>/<name>.keys"; throws InputError.
Catalogue readCatalogue(const std::string& dir, const std::string& name);

// Reads and checks "<dir>/<catalogue>.<language>.msg" against the declarations; throws InputError.
LanguageFile readLanguageFile(
    const std::string& dir, const Catalogue& catalogue, const std::string& language);

// Checks that English has every declared message; throws InputError at the declaration's line.
void requireComplete(const Catalogue& catalogue, const LanguageFile& english);

// Checks what a translation must keep from English: plural tail and the support address.
void checkAgainstEnglish(const Catalogue& catalogue, const LanguageFile& file, const LanguageFile& english);

const char* formName(PluralForm form);

} // namespace msggen
