/*
 * Runs whole cents, JSON values and plain doubles through tables of input and expected money text.
 * Cents are integers and must come out digit for digit, while doubles are amounts in main units
 * that first have to be rounded. The expected texts pass through nbsp, so an ordinary space in a
 * group gap fails the comparison.
 */
#include "kit/format/MoneyFormat.h"

#include <QJsonValue>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Expected texts are written with "_" for the no-break space of the group gaps.
QString nbsp(const char* text)
{
    // Decoding comes first because the ł in the expected texts takes two bytes in UTF-8. Every
    // underscore is replaced, so an expected text cannot contain a literal one.
    return QString::fromUtf8(text).replace(u'_', u'\u00A0');
}

} // namespace

TEST(MoneyFormat, FormatCentsGroupsWithNoBreakSpaceAndDecimalComma)
{
    struct Case {
        qint64 cents;
        const char* expected;
    };
    // 99999 is the last value without a group gap and 100000 the first with one. The minimum has
    // no positive qint64 counterpart, so negating it before taking the digits would overflow.
    const Case cases[] = {
        { 0, "0,00 zł" },
        { 5, "0,05 zł" },
        { 99, "0,99 zł" },
        { 100, "1,00 zł" },
        { 99999, "999,99 zł" },
        { 100000, "1_000,00 zł" },
        { 123456, "1_234,56 zł" },
        { 100000000, "1_000_000,00 zł" },
        { -5, "-0,05 zł" },
        { -123456789, "-1_234_567,89 zł" },
        // Beyond a double's exact range: every digit must still be the stored one.
        { 9007199254740993, "90_071_992_547_409,93 zł" },
        { std::numeric_limits<qint64>::max(), "92_233_720_368_547_758,07 zł" },
        { std::numeric_limits<qint64>::min(), "-92_233_720_368_547_758,08 zł" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cents);
        EXPECT_EQ(formatCents(c.cents), nbsp(c.expected));
    }
}

TEST(MoneyFormat, FormatCentsReadsAnyJsonValueAsCents)
{
    struct Case {
        QJsonValue value;
        const char* expected;
    };
    // Fractions of a cent are cut, not rounded: 12.9 gives 12 cents, as a number and as a string
    // alike. Null, undefined, a boolean and unreadable text count as zero.
    const Case cases[] = {
        { QJsonValue(123456), "1_234,56 zł" },
        { QJsonValue(12.9), "0,12 zł" },
        { QJsonValue(QStringLiteral(" 250 ")), "2,50 zł" },
        { QJsonValue(QStringLiteral("12.9")), "0,12 zł" },
        { QJsonValue(QStringLiteral("abc")), "0,00 zł" },
        { QJsonValue(), "0,00 zł" },
        { QJsonValue(QJsonValue::Undefined), "0,00 zł" },
        { QJsonValue(true), "0,00 zł" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(formatCents(c.value), nbsp(c.expected));
    }
}

TEST(MoneyFormat, FormatAmountRoundsToTwoDecimalsAndSignsOnlyNegativeValues)
{
    struct Case {
        double amount;
        const char* expected;
    };
    // -0.005 is stored slightly further from zero than written, so it is no tie and gives -0,01.
    // 1e21 lies far beyond qint64, so the digits cannot come from a 64-bit count.
    const Case cases[] = {
        { 1234.5, "1_234,50" },
        { -1234567.891, "-1_234_567,89" },
        { 0.125, "0,13" }, // an exact tie rounds up
        { 2.675, "2,67" }, // stored just below 2.675
        { 999.999, "1_000,00" }, // rounding carries into a new group
        { -0.0, "0,00" },
        { -0.004, "0,00" }, // rounds to zero: no minus sign
        { -0.005, "-0,01" },
        { 1e21, "1_000_000_000_000_000_000_000,00" },
        { std::nan(""), "0,00" },
        { std::numeric_limits<double>::infinity(), "0,00" },
        { -std::numeric_limits<double>::infinity(), "0,00" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(formatAmount(c.amount), nbsp(c.expected));
    }
    // formatMoney takes main units, not cents: formatCents would need -123450 for the same text.
    EXPECT_EQ(formatMoney(-1234.5), nbsp("-1_234,50 zł"));
}
