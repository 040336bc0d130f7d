#include "Typography.h"

#include <functional>
#include <set>

namespace msggen {

namespace {

using Fail = std::function<void(const std::string&)>;

constexpr char32_t kNoBreakSpace = 0x00A0;
constexpr char32_t kNarrowNoBreakSpace = 0x202F;
constexpr char32_t kTypographicApostrophe = 0x2019;
// Stands for a value or the address inside the flattened text: something shown, but no letter.
constexpr char32_t kValue = 0xFFFC;

// Texts given byte-exact for the catalogues keep their spacing (fr "Poste : " among them).
const std::set<std::string> kExactTexts { "unsentEntriesWarning", "billCount", "billCountWithTotal",
    "changePart", "nextPart", "noBillPart", "paidPart2", "sumPart", "laneWithNamePart" };

// Units written after a number, in the languages of the catalogues.
const std::u32string kUnits[] = { U"min", U"Min.", U"h", U"m", U"km", U"szt.", U"ks", U"Stk.", U"pcs",
    U"uds.", U"vnt.", U"шт.", U"хв", U"os.", U"Pers.", U"pers.", U"asm.", U"ос.", U"Uhr", U"%" };

// The literals are valid UTF-8 by now.
std::u32string decode(const std::string& s)
{
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t code = n == 1 ? c : c & (0x7F >> n);
        for (size_t k = 1; k < n && i + k < s.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(code);
        i += n;
    }
    return out;
}

std::string encode(const std::u32string& s)
{
    std::string out;
    for (const char32_t c : s) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// The text as shown, with every value and the address as one kValue.
std::u32string flatten(const Expression& expression)
{
    std::u32string out;
    for (const Token& token : expression) {
        switch (token.kind) {
        case Token::Kind::Literal:
            out += decode(token.literal);
            break;
        case Token::Kind::Quote:
            out += U'"';
            break;
        case Token::Kind::Value:
        case Token::Kind::Address:
            out += kValue;
            break;
        }
    }
    return out;
}

bool isDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

// Letters and digits of any script, and the apostrophe inside a word; not spaces, dashes, quotes or
// other punctuation.
bool isWordChar(char32_t c)
{
    if (c < 0x80)
        return isDigit(c) || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || c == U'\'';
    return c >= 0xC0 && !(c >= 0x2000 && c <= 0x206F) && c != kValue;
}

bool isSpace(char32_t c)
{
    return c == U' ' || c == kNoBreakSpace || c == kNarrowNoBreakSpace;
}

// Whether the character before position i ends a word: a space, a no-break space, an opening
// bracket or quote, a dash.
bool startsWord(const std::u32string& text, size_t i)
{
    if (i == 0)
        return true;
    const char32_t before = text[i - 1];
    return before == U' ' || before == U'(' || before == U'"' || before == kNoBreakSpace || before == U'„'
        || before == U'«' || before == U'–' || before == U'—';
}

// pl, cs, sk: a one-letter conjunction or preposition never ends a line.
void checkOneLetterWords(const std::u32string& text, const std::string& language, const Fail& fail)
{
    const std::u32string letters = language == "pl" ? U"aiouwzAIOUWZ"
        : language == "cs" || language == "sk"      ? U"aikosuvzAIKOSUVZ"
                                                    : U"";
    if (letters.empty())
        return;
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i + 1] == U' ' && letters.find(text[i]) != std::u32string::npos && startsWord(text, i))
            fail("the one-letter word \"" + encode(text.substr(i, 1))
                + "\" is followed by a plain space; bind it to the next word with U+00A0");
}

// fr: a no-break space before ":" and inside « », a narrow one before "?", "!" and ";". A colon
// between letters or digits ("HH:MM", "10:30") is no punctuation mark.
void checkFrenchSpaces(const std::u32string& text, const Fail& fail)
{
    for (size_t i = 1; i < text.size(); ++i) {
        const char32_t c = text[i];
        const char32_t before = text[i - 1];
        if (c == U':') {
            const bool mark = i + 1 == text.size() || isSpace(text[i + 1]) || text[i + 1] == kValue;
            if ((mark || isSpace(before)) && before != kNoBreakSpace)
                fail(std::string(before == U' ' ? "a plain space" : "no no-break space")
                    + " before \":\"; French puts U+00A0 there");
        } else if (c == U'?' || c == U'!' || c == U';') {
            if (before != kNarrowNoBreakSpace && before != U'?' && before != U'!')
                fail(std::string(before == U' ' ? "a plain space" : "no narrow no-break space") + " before \""
                    + encode(std::u32string(1, c)) + "\"; French puts U+202F there");
        }
    }
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'«' && (i + 1 == text.size() || text[i + 1] != kNoBreakSpace))
            fail("no no-break space after \"«\"; French puts U+00A0 inside the guillemets");
        if (text[i] == U'»' && (i == 0 || text[i - 1] != kNoBreakSpace))
            fail("no no-break space before \"»\"; French puts U+00A0 inside the guillemets");
    }
}

// The apostrophe each glossary prescribes: fr the straight one, uk the typographic one.
void checkApostrophes(const std::u32string& text, const std::string& language, const Fail& fail)
{
    if (language == "fr" && text.find(kTypographicApostrophe) != std::u32string::npos)
        fail("the typographic apostrophe (U+2019); French texts write the straight one (')");
    if (language == "uk" && text.find(U'\'') != std::u32string::npos)
        fail("the straight apostrophe ('); Ukrainian texts write the typographic one (U+2019)");
}

// Five or more digits are grouped with a separator that does not break: U+00A0, U+202F or a dot.
void checkGroupedNumbers(const std::u32string& text, const Fail& fail)
{
    for (size_t i = 0; i < text.size();) {
        if (!isDigit(text[i])) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < text.size() && isDigit(text[end]))
            ++end;
        const size_t length = end - i;
        if (length >= 5)
            fail("the number " + encode(text.substr(i, length))
                + " is not grouped; separate its thousands with U+00A0 (U+202F in French, a dot in German)");
        const bool groupFollows = length <= 3 && end + 4 <= text.size() && text[end] == U' '
            && isDigit(text[end + 1]) && isDigit(text[end + 2]) && isDigit(text[end + 3])
            && (end + 4 == text.size() || !isDigit(text[end + 4]));
        if (groupFollows)
            fail("a plain space inside the number " + encode(text.substr(i, length + 4))
                + ", where a line can break; use U+00A0 (U+202F in French)");
        i = end;
    }
}

// A unit stays on the line of its number.
void checkUnits(const std::u32string& text, const Fail& fail)
{
    for (size_t i = 1; i + 1 < text.size(); ++i) {
        if (text[i] != U' ' || !(isDigit(text[i - 1]) || text[i - 1] == kValue))
            continue;
        for (const std::u32string& unit : kUnits) {
            const size_t after = i + 1 + unit.size();
            if (text.compare(i + 1, unit.size(), unit) == 0
                && (after >= text.size() || !isWordChar(text[after])))
                fail("a plain space between a number and its unit \"" + encode(unit)
                    + "\"; bind them with U+00A0");
        }
    }
}

} // namespace

void checkTypography(const Expression& expression, const std::string& language, const std::string& key,
    const std::string& file, int line)
{
    if (language == "en" || kExactTexts.count(key))
        return;
    const std::u32string text = flatten(expression);
    const Fail fail = [&](const std::string& what) { throw InputError(file, line, key + ": " + what); };
    checkOneLetterWords(text, language, fail);
    if (language == "fr")
        checkFrenchSpaces(text, fail);
    checkApostrophes(text, language, fail);
    checkGroupedNumbers(text, fail);
    checkUnits(text, fail);
}

} // namespace msggen
