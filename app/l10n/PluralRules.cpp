/*
 * Maps a count and a language code to a plural category, and that to a form the message really
 * has. choosePluralForm settles 1 itself, asks pluralCategoryOf about other counts, and uses Other
 * when the wanted form is not given.
 */
#include "l10n/PluralRules.h"

PluralCategory pluralCategoryOf(qint64 n, QStringView language)
{
    // The rules read the absolute value; unsigned keeps the most negative number defined.
    const quint64 i = n < 0 ? 0 - static_cast<quint64>(n) : static_cast<quint64>(n);
    // The last digit and the last two digits: 112 gives 2 and 12, which lets the rules below treat
    // it as a teen.
    const quint64 mod10 = i % 10;
    const quint64 mod100 = i % 100;

    // Codes are compared whole, so "cs_CZ" would match no branch and end as Other. Here 3 is Few
    // but 23 is Other, as the full number counts and not its last digit.
    if (language == u"cs" || language == u"sk") {
        if (i == 1)
            return PluralCategory::One;
        return i >= 2 && i <= 4 ? PluralCategory::Few : PluralCategory::Other;
    }
    if (language == u"de" || language == u"en" || language == u"es")
        return i == 1 ? PluralCategory::One : PluralCategory::Other;
    // Zero is singular here, unlike in the branch above.
    if (language == u"fr")
        return i <= 1 ? PluralCategory::One : PluralCategory::Other;
    if (language == u"lt") {
        // 21 is One and 22 is Few, while 10, 11 and 12 are Other.
        const bool teen = mod100 >= 11 && mod100 <= 19;
        if (mod10 == 1 && !teen)
            return PluralCategory::One;
        return mod10 >= 2 && !teen ? PluralCategory::Few : PluralCategory::Other;
    }
    if (language == u"pl") {
        if (i == 1)
            return PluralCategory::One;
        // 22 is Few, but 12, 21 and 0 are Many.
        return mod10 >= 2 && mod10 <= 4 && !(mod100 >= 12 && mod100 <= 14) ? PluralCategory::Few
                                                                           : PluralCategory::Many;
    }
    if (language == u"uk") {
        // Unlike in Polish, 21 is One here; 11 is still Many.
        if (mod10 == 1 && mod100 != 11)
            return PluralCategory::One;
        return mod10 >= 2 && mod10 <= 4 && !(mod100 >= 12 && mod100 <= 14) ? PluralCategory::Few
                                                                           : PluralCategory::Many;
    }
    return PluralCategory::Other;
}

PluralForm choosePluralForm(qint64 count, QStringView localeName, PluralForms given)
{
    const auto orOther = [&](PluralForm form) { return given.testFlag(form) ? form : PluralForm::Other; };
    // No message gives a zero or two form, so exactly 0 and 2 go straight to the language's category.
    if (count == 1)
        return orOther(PluralForm::One);
    switch (pluralCategoryOf(count, localeName)) {
    case PluralCategory::One:
        return orOther(PluralForm::One);
    case PluralCategory::Two:
    case PluralCategory::Few:
        return orOther(PluralForm::Few);
    case PluralCategory::Many:
        return orOther(PluralForm::Many);
    case PluralCategory::Zero:
    case PluralCategory::Other:
        break;
    }
    return PluralForm::Other;
}
