/*
 * Turns a .keys file of message declarations and the .msg file of each language into checked
 * tables in memory; the first broken rule ends the read with an InputError naming file and line.
 * readCatalogue runs first, because readLanguageFile looks up its keys in that result to learn
 * which values a message takes and whether it is plural. Expressions become tokens in
 * parseExpression, and their placeholders are then compared with the declaration. requireComplete
 * must have passed for the English file before checkAgainstEnglish uses it as the reference.
 */
#include "MessageFiles.h"

#include "Typography.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

namespace msggen {

namespace {

// Also strips the \r that readLines leaves at the end of a CRLF line. A blank line comes back
// empty, which is how the readers recognise and skip it.
std::string trim(const std::string& s)
{
    const auto begin = s.find_first_not_of(" \t\r");
    // Without this return, substr would start at npos and throw. Past it, the search from the end
    // surely finds a character.
    if (begin == std::string::npos)
        return {};
    const auto end = s.find_last_not_of(" \t\r");
    return s.substr(begin, end - begin + 1);
}

// The casts matter: isalpha and isalnum are undefined for negative values, and a char holding a
// UTF-8 byte can be negative. An empty name fails, and so does a leading digit: "2go" is refused,
// "_2go" accepted.
bool isIdentifier(const std::string& s)
{
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_'))
        return false;
    return std::all_of(
        s.begin(), s.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

std::vector<std::string> readLines(const std::string& path)
{
    // Binary mode splits lines at \n alike on every platform. An empty file yields no lines and is
    // not an error.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw InputError(path, 0, "cannot open the file");
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

// Length of the UTF-8 sequence at s[i], or 0 when it is not well formed.
size_t utf8Length(const std::string& s, size_t i)
{
    const auto c = static_cast<unsigned char>(s[i]);
    // The high bits of the first byte give the length: 0xC5 >> 5 is 6, so two bytes. A
    // continuation byte such as 0x85 matches no pattern and gives 0.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // Refusing a sequence that runs past the end also keeps the loop below inside the string.
    if (n == 0 || i + n > s.size())
        return 0;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2)
            return 0;
    return n;
}

// Splits the right-hand side of a message into tokens: "Pay " {0} [dq] gives a text, a value and a
// quote. Blanks between tokens are dropped, so a space meant to be shown must stand inside the
// quotes.
Expression parseExpression(const std::string& text, const std::string& file, int line)
{
    Expression out;
    size_t i = 0;
    while (true) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        if (i == text.size())
            break;
        Token token;
        if (text[i] == '"') {
            // The text ends at the very next double quote, as there is no escape; braces and
            // brackets inside it stay plain text.
            const auto close = text.find('"', i + 1);
            if (close == std::string::npos)
                throw InputError(
                    file, line, "unterminated text: a double quote inside a text is written [dq]");
            token.literal = text.substr(i + 1, close - i - 1);
            // Steps by whole characters, so each check starts at a lead byte. A tab is refused
            // here although it may separate tokens.
            for (size_t k = 0; k < token.literal.size();) {
                const auto n = utf8Length(token.literal, k);
                if (n == 0)
                    throw InputError(file, line, "the text is not valid UTF-8");
                if (n == 1 && static_cast<unsigned char>(token.literal[k]) < 0x20)
                    throw InputError(file, line, "a control character in a text");
                k += n;
            }
            i = close + 1;
        } else if (text[i] == '{') {
            const auto close = text.find('}', i);
            const auto digits
                = close == std::string::npos ? std::string() : text.substr(i + 1, close - i - 1);
            // A missing closing brace leaves digits empty and ends in the same error. At most two
            // digits pass, so stoi cannot overflow and the position lies between 0 and 99.
            if (digits.empty() || digits.size() > 2
                || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
                throw InputError(file, line, "a placeholder is written {N} with the value's position N");
            token.kind = Token::Kind::Value;
            token.position = std::stoi(digits);
            i = close + 1;
        } else if (text.compare(i, 4, "[dq]") == 0) {
            token.kind = Token::Kind::Quote;
            i += 4;
        } else if (text.compare(i, 9, "[address]") == 0) {
            token.kind = Token::Kind::Address;
            i += 9;
        } else {
            throw InputError(
                file, line, "expected \"text\", {N}, [dq] or [address] at: " + text.substr(i, 24));
        }
        out.push_back(std::move(token));
    }
    if (out.empty())
        throw InputError(file, line, "the message has no expression");
    return out;
}

// Keeps order and repeats, because checkPositions compares the list as a whole.
std::vector<int> positionsOf(const Expression& expression)
{
    std::vector<int> positions;
    for (const auto& token : expression)
        if (token.kind == Token::Kind::Value)
            positions.push_back(token.position);
    return positions;
}

// For error messages: positions 0 and 2 read "{0} {2}".
std::string describePositions(const std::vector<int>& positions)
{
    if (positions.empty())
        return "none";
    std::string out;
    for (int p : positions)
        out += (out.empty() ? "{" : " {") + std::to_string(p) + "}";
    return out;
}

// Requires the placeholders to be exactly the shown values, once each and in declared order. The
// two checks in the loop give a more precise message for particular mistakes before the general
// comparison.
void checkPositions(const Declaration& declaration, const std::vector<int>& got, const std::string& file,
    int line, const std::string& what)
{
    for (int p : got) {
        // Must come before the lookup below, which indexes values with p.
        if (p >= static_cast<int>(declaration.values.size()))
            throw InputError(file, line,
                what + ": {" + std::to_string(p) + "} is not a value of " + declaration.key + ", which takes "
                    + std::to_string(declaration.values.size()));
        if (declaration.values[p] == ValueKind::HiddenText)
            throw InputError(
                file, line, what + ": {" + std::to_string(p) + "} is taken but shown by no language");
    }
    const auto want = declaration.shownPositions();
    // For values text, ~text, int the wanted list is 0, 2; an expression giving 2, 0 or only 0
    // fails here.
    if (got != want)
        throw InputError(file, line,
            what + ": placeholders " + describePositions(got) + ", want " + describePositions(want)
                + " (every value once, in order)");
}

bool hasAddress(const Expression& expression)
{
    return std::any_of(expression.begin(), expression.end(),
        [](const Token& token) { return token.kind == Token::Kind::Address; });
}

// An address in the plain text, the shared tail or any one plural form counts for the whole
// message.
bool hasAddress(const Message& message)
{
    if (hasAddress(message.text) || (message.then && hasAddress(*message.then)))
        return true;
    return std::any_of(
        message.forms.begin(), message.forms.end(), [](const auto& f) { return hasAddress(f.second); });
}

// The forms a language needs for whole-number counts; "other" is always required as the last resort.
std::vector<PluralForm> requiredForms(const std::string& language)
{
    // Polish uses Many for a count of 5, whereas Czech uses Other for it, so Many is not demanded
    // in the second group. A language not listed needs One and Other.
    if (language == "pl" || language == "uk")
        return { PluralForm::One, PluralForm::Few, PluralForm::Many, PluralForm::Other };
    if (language == "cs" || language == "sk" || language == "lt")
        return { PluralForm::One, PluralForm::Few, PluralForm::Other };
    return { PluralForm::One, PluralForm::Other };
}

// An empty or unknown name gives no value, which the caller reports as a wrongly written plural
// key.
std::optional<PluralForm> parseForm(const std::string& name)
{
    if (name == "one")
        return PluralForm::One;
    if (name == "few")
        return PluralForm::Few;
    if (name == "many")
        return PluralForm::Many;
    if (name == "other")
        return PluralForm::Other;
    return std::nullopt;
}

} // namespace

InputError::InputError(const std::string& file, int line, const std::string& message)
    : std::runtime_error(
        file + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": error: " + message)
{
}

// Returns null for an unknown key. The pointer refers into declarations, so it holds only while
// that list is neither changed nor destroyed.
const Declaration* Catalogue::find(const std::string& key) const
{
    const auto found = indexOf.find(key);
    return found == indexOf.end() ? nullptr : &declarations[found->second];
}

// Hidden values keep their place in the numbering: text, ~text, int gives 0 and 2, not 0 and 1.
std::vector<int> Declaration::shownPositions() const
{
    std::vector<int> positions;
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i] != ValueKind::HiddenText)
            positions.push_back(static_cast<int>(i));
    return positions;
}

const char* formName(PluralForm form)
{
    switch (form) {
    case PluralForm::One:
        return "one";
    case PluralForm::Few:
        return "few";
    case PluralForm::Many:
        return "many";
    case PluralForm::Other:
        return "other";
    }
    return "other";
}

// Reads lines of the form "key: kinds", such as "seats: int, text plural". Declarations keep the
// order of the file, and a key with nothing after its colon takes no values.
Catalogue readCatalogue(const std::string& dir, const std::string& name)
{
    Catalogue catalogue;
    catalogue.name = name;
    catalogue.keysPath = dir + "/" + name + ".keys";
    const auto lines = readLines(catalogue.keysPath);
    for (size_t n = 0; n < lines.size(); ++n) {
        const int lineNo = static_cast<int>(n + 1);
        const auto line = trim(lines[n]);
        if (line.empty() || line[0] == '#')
            continue;
        const auto colon = line.find(':');
        if (colon == std::string::npos)
            throw InputError(catalogue.keysPath, lineNo, "expected \"key: kinds\"");
        Declaration declaration;
        declaration.key = trim(line.substr(0, colon));
        declaration.line = lineNo;
        if (!isIdentifier(declaration.key))
            throw InputError(catalogue.keysPath, lineNo, "the key must be letters, digits and underscores");
        auto rest = trim(line.substr(colon + 1));
        const std::string pluralWord = "plural";
        // The word is cut off the end before the kinds are split at commas: "int, text plural"
        // leaves "int, text". Left in, it would make the last kind unknown.
        if (rest.size() >= pluralWord.size()
            && rest.compare(rest.size() - pluralWord.size(), pluralWord.size(), pluralWord) == 0) {
            declaration.plural = true;
            rest = trim(rest.substr(0, rest.size() - pluralWord.size()));
        }
        std::stringstream kinds(rest);
        std::string kind;
        while (!rest.empty() && std::getline(kinds, kind, ',')) {
            kind = trim(kind);
            if (kind == "text")
                declaration.values.push_back(ValueKind::Text);
            else if (kind == "int")
                declaration.values.push_back(ValueKind::Int);
            else if (kind == "~text")
                declaration.values.push_back(ValueKind::HiddenText);
            else
                throw InputError(
                    catalogue.keysPath, lineNo, "unknown value kind \"" + kind + "\" (text, int, ~text)");
        }
        // A declaration of just "plural" also ends here, since no values remain once the word is
        // removed.
        if (declaration.plural && (declaration.values.empty() || declaration.values[0] != ValueKind::Int))
            throw InputError(
                catalogue.keysPath, lineNo, "a plural message takes its count as the first value, an int");
        // Searches the list itself because indexOf is filled only after the loop.
        if (std::any_of(catalogue.declarations.begin(), catalogue.declarations.end(),
                [&](const Declaration& d) { return d.key == declaration.key; }))
            throw InputError(catalogue.keysPath, lineNo, "the key " + declaration.key + " is declared twice");
        catalogue.declarations.push_back(std::move(declaration));
    }
    for (size_t i = 0; i < catalogue.declarations.size(); ++i)
        catalogue.indexOf[catalogue.declarations[i].key] = i;
    return catalogue;
}

// Works in two passes. The first parses each line and checks plain messages at once; the second
// checks plural ones, whose forms and tail may be spread over several lines in any order. Declared
// keys absent from the file are not reported here.
LanguageFile readLanguageFile(const std::string& dir, const Catalogue& catalogue, const std::string& language)
{
    LanguageFile file;
    file.language = language;
    file.path = dir + "/" + catalogue.name + "." + language + ".msg";
    const auto lines = readLines(file.path);
    std::set<std::string> seen;
    for (size_t n = 0; n < lines.size(); ++n) {
        const int lineNo = static_cast<int>(n + 1);
        const auto line = trim(lines[n]);
        if (line.empty() || line[0] == '#')
            continue;
        // Only the first equals sign separates; later ones belong to the expression and may appear
        // inside a quoted text.
        const auto equals = line.find('=');
        if (equals == std::string::npos)
            throw InputError(file.path, lineNo, "expected \"key = expression\"");
        const auto fullKey = trim(line.substr(0, equals));
        // Compares the key with its form, so seats.one and seats.few may both appear, but
        // seats.one only once.
        if (!seen.insert(fullKey).second)
            throw InputError(file.path, lineNo, fullKey + " is given twice");
        const auto dot = fullKey.find('.');
        // Without a dot, substr runs to the end and key is the full key; formText is then empty,
        // which a plural message refuses below.
        const auto key = fullKey.substr(0, dot);
        const auto formText = dot == std::string::npos ? std::string() : fullKey.substr(dot + 1);
        if (!isIdentifier(key))
            throw InputError(file.path, lineNo, "expected \"key = expression\"");
        const Declaration* found = catalogue.find(key);
        if (!found)
            throw InputError(
                file.path, lineNo, "unknown key " + key + " (not declared in " + catalogue.keysPath + ")");
        const Declaration& declaration = *found;
        auto expression = parseExpression(line.substr(equals + 1), file.path, lineNo);
        checkTypography(expression, language, key, file.path, lineNo);
        // Creates the entry on the first line of a key; further forms of the same key add to it.
        Message& message = file.messages[key];
        // Line numbers start at 1, so 0 marks an entry not yet placed. The first line of the key
        // is kept for errors about the message as a whole.
        if (message.line == 0)
            message.line = lineNo;
        if (!declaration.plural) {
            if (dot != std::string::npos)
                throw InputError(
                    file.path, lineNo, key + " is not a plural message; write it as " + key + " = ...");
            message.text = std::move(expression);
            checkPositions(declaration, positionsOf(message.text), file.path, lineNo, key);
        } else if (formText == "then") {
            message.then = std::move(expression);
            message.thenLine = lineNo;
        } else if (const auto form = parseForm(formText)) {
            message.forms[*form] = std::move(expression);
            message.formLines[*form] = lineNo;
        } else {
            throw InputError(file.path, lineNo,
                key + " is a plural message; write its forms as " + key + ".one, .few, .many, .other and "
                    + key + ".then");
        }
    }

    for (const auto& [key, message] : file.messages) {
        const Declaration& declaration = *catalogue.find(key);
        if (!declaration.plural)
            continue;
        // An entry without forms can only have come from a .then line, so thenLine is set.
        if (message.forms.empty())
            throw InputError(file.path, message.thenLine, key + ".then is given without the forms");
        // Forms beyond the required ones are accepted, and their placeholders are checked below
        // like the others.
        for (const auto form : requiredForms(language))
            if (!message.forms.count(form))
                throw InputError(file.path, message.line,
                    key + " lacks the form " + formName(form) + ", which " + language
                        + " uses for whole numbers");
        // Each form is checked as if the tail were joined to it: with values int, text, a form
        // holding {0} and a tail holding {1} give 0, 1 and pass. The count must therefore appear
        // even in the form for one.
        for (const auto& [form, expression] : message.forms) {
            auto positions = positionsOf(expression);
            if (message.then) {
                const auto tail = positionsOf(*message.then);
                positions.insert(positions.end(), tail.begin(), tail.end());
            }
            checkPositions(declaration, positions, file.path, message.formLines.at(form),
                key + "." + formName(form) + (message.then ? " with " + key + ".then" : std::string()));
        }
    }
    return file;
}

// Reports the gap at the key's declaration, as the English file has no line to point to.
void requireComplete(const Catalogue& catalogue, const LanguageFile& english)
{
    for (const auto& declaration : catalogue.declarations)
        if (!english.messages.count(declaration.key))
            throw InputError(catalogue.keysPath, declaration.line,
                declaration.key + " has no English text in " + english.path);
}

// Expects a file read against this same catalogue, since the result of find is used without a null
// check.
void checkAgainstEnglish(const Catalogue& catalogue, const LanguageFile& file, const LanguageFile& english)
{
    for (const auto& [key, message] : file.messages) {
        // at throws std::out_of_range for a key English lacks, hence the need for requireComplete
        // beforehand.
        const Message& source = english.messages.at(key);
        // Both must have a tail or both must lack one; plain messages never carry one and are
        // passed over.
        if (catalogue.find(key)->plural && source.then.has_value() != message.then.has_value())
            throw InputError(file.path, message.line,
                key + (source.then ? " needs " : " takes no ") + key + ".then, as in English");
        if (hasAddress(source) && !hasAddress(message))
            throw InputError(file.path, message.line, key + " must keep [address], the support address");
    }
}

} // namespace msggen
