/*
 * Checks how typed money becomes cents, how cents become field text again, and how a due amount is
 * split between the card and the rest. Text that cannot be read for certain gives no value instead
 * of a guess, and the split treats such text as a card part of zero. Two separate checks then tell
 * whether the field is acceptable and whether the split can be used.
 */
#include "kit/format/MoneyText.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace Qt::StringLiterals;

TEST(MoneyText, ParseAcceptsBothMarksAndBlanksAndRejectsRatherThanMisreads)
{
    // One digit after the mark counts tens of cents, so "12,5" is 1250, and three are refused
    // because "1,234" could also mean a thousand. The upper limit lies between "9999999,99", read
    // as 999999999, and "10000000", refused.
    const struct {
        QString text;
        // Refusal stays distinct from a typed zero: "0" gives 0 cents, a blank text gives no
        // value.
        std::optional<qint64> cents;
    } cases[] = {
        { u"12"_s, 1200 },
        { u"12,5"_s, 1250 },
        { u"12.50"_s, 1250 },
        { u"12 ,50"_s, 1250 },
        { u",5"_s, 50 },
        { u"5,"_s, 500 },
        { u"007"_s, 700 },
        { u"1 234,56"_s, 123456 },
        { u"1\u00A0234,56"_s, 123456 },
        { u"1\u202F234.56"_s, 123456 },
        { u"\t 0,01 \n"_s, 1 },
        { u"9999999,99"_s, 999999999 },
        { u"0"_s, 0 },
        { u""_s, std::nullopt },
        { u"   "_s, std::nullopt },
        { u","_s, std::nullopt },
        { u"."_s, std::nullopt },
        { u",,"_s, std::nullopt },
        { u"-5"_s, std::nullopt },
        { u"+5"_s, std::nullopt },
        { u"1,234"_s, std::nullopt },
        { u"1.2.3"_s, std::nullopt },
        { u"1,234.56"_s, std::nullopt },
        { u"10000000"_s, std::nullopt },
        { u"99999999999999999999999"_s, std::nullopt },
        { u"12zł"_s, std::nullopt },
        { u"1e3"_s, std::nullopt },
        { u"\u0661\u0662"_s, std::nullopt }, // Arabic-Indic digits are not amounts here
        { u"１２"_s, std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseMoneyToCents(c.text), c.cents) << c.text.toStdString();
}

TEST(MoneyText, FieldTextKeepsTheSignInFrontOfTheAbsoluteValue)
{
    // No group gaps and no currency here, unlike the display format. The sign has to be handled
    // apart from the digits, because -5 / 100 is 0 in integer division and would lose it.
    const struct {
        qint64 cents;
        const char* text;
    } cases[] = {
        { 123456, "1234,56" },
        { 5, "0,05" },
        { 0, "0,00" },
        { 100, "1,00" },
        { -5, "-0,05" },
        { -150, "-1,50" },
        { -100000, "-1000,00" },
        { std::numeric_limits<qint64>::min(), "-92233720368547758,08" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(centsToFieldText(c.cents), QString::fromUtf8(c.text)) << c.cents;
    // What the field shows reads back as the same amount.
    for (qint64 cents : { 0, 7, 1250, 999999999 })
        EXPECT_EQ(parseMoneyToCents(centsToFieldText(cents)), cents);
}

TEST(MoneyText, MixedSplitHoldsTheCardPartWithinTheDueAmount)
{
    const struct {
        const char* card;
        qint64 due;
        // The card part comes first, then what is left: "30" of 10000 cents gives 3000 and 7000.
        // "150" is cut to 10000 and 0, and a due amount of zero or below leaves the card part at
        // 0.
        MixedSplit split;
        // Judges the text alone, so a blank field passes and "abc" does not.
        bool fieldValid;
        // In these rows it holds only when both parts are above zero; "100" of 10000 cents leaves
        // nothing for the other part and fails.
        bool splitValid;
    } cases[] = {
        { "30", 10000, { 3000, 7000 }, true, true },
        { "100", 10000, { 10000, 0 }, true, false },
        { "150", 10000, { 10000, 0 }, true, false },
        { "", 10000, { 0, 10000 }, true, false },
        { "  ", 10000, { 0, 10000 }, true, false },
        { "abc", 10000, { 0, 10000 }, false, false },
        { "0,01", 2, { 1, 1 }, true, true },
        { "5", 0, { 0, 0 }, true, false },
        { "5", -300, { 0, -300 }, true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.card);
        EXPECT_EQ(splitMixedAmount(QString::fromUtf8(c.card), c.due), c.split);
        EXPECT_EQ(isCardFieldValid(QString::fromUtf8(c.card)), c.fieldValid);
        EXPECT_EQ(isMixedSplitValid(QString::fromUtf8(c.card), c.due), c.splitValid);
    }
}

} // namespace
