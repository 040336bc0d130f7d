/*
 * Runs typed names through whitespace collapsing, casing and joining, mostly with letters whose
 * other case is longer or depends on their neighbours. The functions that map one string to one
 * string share expectEach. In the rows for names, a result longer than the typed text is given up
 * and the text stays as typed, while the variant of equal length decides this letter by letter.
 */
#include "kit/format/NameNormalization.h"

#include <gtest/gtest.h>

namespace {

struct TextCase {
    const char* input;
    const char* expected;
};

// Takes a plain function pointer, so fn must have exactly this signature; a function with a
// further defaulted parameter would not fit.
void expectEach(QString (*fn)(const QString&), std::initializer_list<TextCase> cases)
{
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(fn(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected));
    }
}

} // namespace

TEST(NameNormalization, CollapseWhitespaceUsesTheFullWhiteSpaceClass)
{
    // U+FEFF counts as blank here although QChar::isSpace does not accept it, so
    // QString::simplified would leave it in.
    expectEach(collapseWhitespace,
        {
            { "  jan \t\n\r kowalski  ", "jan kowalski" },
            { "\u00A0jan\u3000\u2003kowalski\uFEFF\u2028", "jan kowalski" }, { "\v\f", "" }, { "", "" },
            { "jan\u200Bkowalski", "jan\u200Bkowalski" }, // zero-width space is no white space
        });
}

TEST(NameNormalization, UpperCaseNameKeepsATypedNameWhoseCapitalsGrow)
{
    // "Groß" has 4 units and "GROSS" 5, so the typed form stays. With a blank on each side the
    // typed text has 6 units, enough for the 5 of the result.
    expectEach(upperCaseName,
        {
            { "  kowalska   nowak  ", "KOWALSKA NOWAK" }, { "żółć-łęcka", "ŻÓŁĆ-ŁĘCKA" }, { "Groß", "Groß" },
            { " Groß ", "GROSS" }, { "\u0149a", "\u0149a" }, { " ǰa", "J\u030CA" }, { "ﬃ  ", "FFI" },
            { "\U00010428", "\U00010400" }, // outside the BMP
        });
}

TEST(NameNormalization, TitleCaseNameCapitalisesEachRunOfLetters)
{
    // Σ becomes ς only after a letter and with none following, so its neighbours must be looked
    // at. A digit does not belong to a run of letters, which is why "3d" gives "3D".
    expectEach(titleCaseName,
        {
            { "ŁUKASZ", "Łukasz" },
            { "anna-maria", "Anna-Maria" },
            { "jan-MARIA o'neil", "Jan-Maria O'Neil" },
            { "  jan   KOWALSKI ", "Jan Kowalski" },
            { "ΟΔΥΣΣΕΑΣ", "Οδυσσεας" }, // σ inside, ς at the end
            { "ΝΙΚΟΣ-ΑΛΕΞΗΣ", "Νικος-Αλεξης" },
            { "ΑΑ\u0301Σ\u0301", "Αα\u0301ς\u0301" }, // combining marks are skipped when looking around Σ
            { "ΑΣΑ", "Ασα" },
            { "İSTANBUL", "İstanbul" },
            { "İZMİR", "İZMİR" }, // the later İ would grow into i + U+0307
            { "  İZMİR ", "İzmi\u0307r" },
            { "ßen", "ßen" },
            { " ßen ", "SSen" },
            { "\u0301anna 3d", "\u0301anna 3D" }, // a run starting with a mark stays as typed
            { "\U00010428\U00010428", "\U00010400\U00010428" },
            { "", "" },
        });
}

TEST(NameNormalization, UpperCaseSameLengthKeepsTheUtf16Length)
{
    // Letters such as ß whose capital needs more units stay as they are while the rest changes,
    // and blanks are not collapsed.
    expectEach(upperCaseSameLength,
        {
            { "groß ǰan ﬁ ŉ", "GROß ǰAN ﬁ ŉ" },
            { "  żółć  ", "  ŻÓŁĆ  " },
            { "i\u0307", "I\u0307" },
            { "\U00010428", "\U00010400" },
        });
    for (const char* typed : { "groß ǰan ﬁ ŉ", "ẖẗẘẙẚ ﬀﬂﬄﬅﬆ" }) {
        const QString text = QString::fromUtf8(typed);
        // size() counts UTF-16 units, not visible characters.
        EXPECT_EQ(upperCaseSameLength(text).size(), text.size()) << typed;
    }
}

TEST(NameNormalization, LastFirstNameLeavesEmptyNamesOut)
{
    struct Case {
        const char* first;
        const char* last;
        const char* expected;
    };
    // The joining blank appears only between two filled parts, so a single name carries none at
    // its edge.
    const Case cases[] = {
        { "Jan", "Kowalski", "Kowalski Jan" },
        { "Jan", "", "Jan" },
        { "", "Kowalski", "Kowalski" },
        { "", "", "" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lastFirstName(QString::fromUtf8(c.first), QString::fromUtf8(c.last)),
            QString::fromUtf8(c.expected));
    }
}
