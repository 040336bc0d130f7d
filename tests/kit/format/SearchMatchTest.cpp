/*
 * Checks the folding of letters to a plain lower-case form and the search built on it. A query is
 * split at white space, and each token must be found in the joined fields, either as folded text
 * or, for a token of digits and punctuation, as a run of digits. Each search runs directly and
 * again on input folded beforehand, so both ways must agree.
 */
#include "kit/format/SearchMatch.h"

#include <gtest/gtest.h>

TEST(SearchMatch, FoldDiacriticsLowerCasesAndFoldsTheTable)
{
    struct Case {
        const char* input;
        const char* expected;
    };
    // ł has no Unicode decomposition, so stripping marks would not turn it into l; it needs a
    // table entry. ß and İ each become two characters, so positions in the folded text do not
    // match the original.
    const Case cases[] = {
        { "Żółć", "zolc" },
        { "ĄĆĘŁŃÓŚŹŻ", "acelnoszz" },
        { "ÁÀÂÄÃÅČÇĎÉÈÊËĚÍÌÎÏĽŇÑÔÖÕØŘŠŤÚÙÛÜŮÝŸŽ", "aaaaaaccdeeeeeiiiilnnoooorstuuuuuyyz" },
        { "Straße", "strasse" },
        { "ĖĮŲŪŔĹ", "ėįųūŕĺ" }, // outside the table
        { "ПРИВІТ", "привіт" },
        { "İ", "i\u0307" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(foldDiacritics(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected));
    }
}

TEST(SearchMatch, EveryTokenMustMatchByTextOrByDigits)
{
    const std::optional<QString> none;
    struct Case {
        const char* query;
        QList<std::optional<QString>> fields;
        bool expected;
    };
    // "600-100" is compared as 600100, which occurs in 600100200 but not in 600200100. A token
    // without digits must not match this way, since an empty run of digits is found in every text.
    const Case cases[] = {
        { "", { QStringLiteral("Kowalski") }, true },
        { " \t\u00A0 ", { none }, true },
        { "", {}, true },
        { "zolc", { QString::fromUtf8("Żółć") }, true },
        { "ZOŁĆ kow", { QStringLiteral("Kowalski"), QString::fromUtf8("Żółć") }, true },
        { "kow xyz", { QStringLiteral("Kowalski") }, false },
        { "jan kow", { QStringLiteral("Jan"), none, QStringLiteral("Kowalski") }, true },
        { "n k", { QStringLiteral("Jan"), QStringLiteral("Kowalski") }, true }, // across the joining space
        { "strasse", { QString::fromUtf8("Straße") }, true },
        { "600-100", { QStringLiteral("600 100 200") }, true },
        { "+48 600", { QStringLiteral("tel. 48-600-100") }, true },
        { "600-100", { QStringLiteral("600 200 100") }, false },
        { "-", { QStringLiteral("abc") }, false }, // no digits, no digit match
        { "60a-1", { QStringLiteral("60 1") }, false }, // not a number token
        { "kowalski", { none, none }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(matchesSearch(QString::fromUtf8(c.query), c.fields), c.expected);
        // Rows folded once when they arrive answer every keystroke the same way.
        EXPECT_EQ(
            matchesSearch(foldSearchQuery(QString::fromUtf8(c.query)), foldSearchText(c.fields)), c.expected);
    }
}
