/*
 * Runs the JSON readers over tables of values and checks which are accepted, which are converted
 * and which are turned down. Refusal takes three forms: an absent result, a default or empty
 * value, or an exception that names what was expected. Values come either from QJsonValue directly
 * or through the parsed helper, which matters for large integers. One test compares integer
 * reading with the standard library on generated numbers, and the last one writes times and reads
 * them back.
 */
#include "core/json/JsonReaders.h"

#include "core/json/JsonWriting.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>

using namespace Qt::StringLiterals;

namespace {

// A double can't hold this largest value; the nearest one is 2^63, already out of range. That is
// why the limits are tested as integers and texts too.
constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A value as the platform's JSON parser produces it, so integers keep their exact 64-bit form.
QJsonValue parsed(const char* json)
{
    // The value is wrapped in a list because a JSON document needs a list or a map at the top; the
    // first element is then taken out again.
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray("[") + json + "]");
    EXPECT_TRUE(document.isArray()) << json;
    return document.array().at(0);
}

// One input for both integer readers, which differ only in what they give when there is no number.
struct IntCase {
    const char* name;
    QJsonValue value;
    std::optional<qint64> expected; // none: the default
};

} // namespace

TEST(JsonReadersTest, ReadJsonIntFollowsTruncationAndTextRules)
{
    // No row expects this number, so a default can't be mistaken for a value that was read.
    const qint64 fallback = -77;
    // 9007199254740993 is 2^53 + 1 and would become ...992 on the way through a double, so
    // integers must stay integers. As a double, -2^63 is exact and fits, while 2^63 is one too
    // many. A text is judged after its exponent is applied: "92233720368547758070e-1" has too many
    // digits for 64 bits, yet it is exactly the largest integer, and the row ending in 80 is one
    // past it. The fraction is cut before the range check, so "9223372036854775807.9" fits.
    const IntCase cases[] = {
        { "integer", parsed("42"), 42 },
        { "negative integer", parsed("-42"), -42 },
        { "integral double", parsed("3.0"), 3 },
        { "positive fraction truncates", parsed("2.9"), 2 },
        { "negative fraction truncates toward zero", parsed("-2.9"), -2 },
        { "exact integer beyond 2^53", parsed("9007199254740993"), 9007199254740993LL },
        { "largest 64-bit integer", parsed("9223372036854775807"), kMax },
        { "smallest 64-bit integer", parsed("-9223372036854775808"), kMin },
        { "2^63 as number", parsed("9223372036854775808"), std::nullopt },
        { "huge number", parsed("1e300"), std::nullopt },
        { "huge negative number", parsed("-1e300"), std::nullopt },
        { "just above range as double", QJsonValue(9.3e18), std::nullopt },
        { "just below range as double", QJsonValue(-9.3e18), std::nullopt },
        { "-2^63 as double", QJsonValue(-9223372036854775808.0), kMin },
        { "NaN", QJsonValue(std::numeric_limits<double>::quiet_NaN()), std::nullopt },
        { "infinity", QJsonValue(kInf), std::nullopt },
        { "negative infinity", QJsonValue(-kInf), std::nullopt },
        { "text with blanks", QJsonValue(" 42 "), 42 },
        { "text with plus sign", QJsonValue("+7"), 7 },
        { "text fraction", QJsonValue("4.7"), 4 },
        { "negative text fraction", QJsonValue("-4.7"), -4 },
        { "text exponent", QJsonValue(" 12.5e1 "), 125 },
        { "text negative exponent", QJsonValue("1234e-2"), 12 },
        { "text leading point", QJsonValue(".5"), 0 },
        { "text trailing point", QJsonValue("5."), 5 },
        { "text tiny", QJsonValue("1e-400"), 0 },
        { "text huge exponent", QJsonValue("1e400"), std::nullopt },
        { "text huge negative exponent", QJsonValue("-1e400"), std::nullopt },
        { "text zero with huge exponent", QJsonValue("0e999999999999"), 0 },
        { "text largest integer", QJsonValue("9223372036854775807"), kMax },
        { "text smallest integer", QJsonValue("-9223372036854775808"), kMin },
        { "text integer past range", QJsonValue("9223372036854775808"), std::nullopt },
        { "text fraction just under range", QJsonValue("9223372036854775807.9"), kMax },
        { "text shifted digits at the top", QJsonValue("92233720368547758070e-1"), kMax },
        { "text shifted digits past the top", QJsonValue("92233720368547758080e-1"), std::nullopt },
        { "text many leading zeros", QJsonValue("000000000000000000000000042"), 42 },
        { "text -inf", QJsonValue("-inf"), std::nullopt },
        { "text Infinity", QJsonValue("Infinity"), std::nullopt },
        { "text NaN", QJsonValue("NaN"), std::nullopt },
        { "text hex", QJsonValue("0x10"), std::nullopt },
        { "text word", QJsonValue("abc"), std::nullopt },
        { "text empty", QJsonValue(""), std::nullopt },
        { "text sign only", QJsonValue("-"), std::nullopt },
        { "text two points", QJsonValue("1.2.3"), std::nullopt },
        { "text exponent without digits", QJsonValue("1e"), std::nullopt },
        { "text inner blank", QJsonValue("1 2"), std::nullopt },
        { "true", QJsonValue(true), std::nullopt },
        { "none", QJsonValue(QJsonValue::Null), std::nullopt },
        { "missing", QJsonValue(QJsonValue::Undefined), std::nullopt },
        { "list", QJsonValue(QJsonArray { 1 }), std::nullopt },
        { "map", QJsonValue(QJsonObject { { "a", 1 } }), std::nullopt },
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tryReadJsonInt(c.value), c.expected);
        EXPECT_EQ(readJsonInt(c.value, fallback), c.expected.value_or(fallback));
    }
    // Without a second argument the default is 0.
    EXPECT_EQ(readJsonInt(QJsonValue("x")), 0);
}

// Decimal literals small enough for a double to hold exactly must truncate as the double does.
TEST(JsonReadersTest, TextNumbersTruncateLikeTheirDoubleValue)
{
    // The fixed seed gives the same 2000 numbers in every run, so a failure can be repeated.
    std::mt19937 random(20261231);
    // A count of 0 gives an empty text, which is how numbers such as ".5" and "5." arise.
    const auto digits = [&](int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += char('0' + random() % 10);
        return text;
    };
    for (int round = 0; round < 2000; ++round) {
        std::string text = (random() % 2) ? "-" : "";
        // Up to 8 whole digits and 6 decimals make at most 14, and a double keeps 15. A number
        // just below an integer therefore can't round up to it and spoil the comparison.
        text += digits(int(random() % 9));
        const int fraction = int(random() % 7);
        // With no decimals the point is still added half of the time, which tests a point at the
        // end.
        if (fraction > 0 || random() % 2)
            text += "." + digits(fraction);
        // A sign or a point alone is not a number. "-." becomes "-.0", which is.
        if (text.find_first_of("0123456789") == std::string::npos)
            text += "0";
        // The exponent runs from -3 to 3, so the largest result stays below 10^11, far inside 64
        // bits.
        if (random() % 2)
            text += "e" + std::to_string(int(random() % 7) - 3);
        double reference = 0;
        // The sign is left out here and put back below, so the reference is read from the bare
        // number.
        const char* begin = text.data() + (text[0] == '-' ? 1 : 0);
        const auto [end, error] = std::from_chars(begin, text.data() + text.size(), reference);
        ASSERT_EQ(error, std::errc()) << text;
        // The library must have read the text to its end; otherwise the reference would be the
        // value of a part of it.
        ASSERT_EQ(end, text.data() + text.size()) << text;
        if (text[0] == '-')
            reference = -reference;
        SCOPED_TRACE(text);
        // Truncation goes toward zero: "-12.9" gives -12, and "-0.4" gives 0.
        EXPECT_EQ(tryReadJsonInt(QJsonValue(QString::fromStdString(text))), qint64(std::trunc(reference)));
    }
}

TEST(JsonReadersTest, JsonStringGivesTextFormsOfScalarsOnly)
{
    // Blanks around a text are kept here, while jsonText trims them. The large number must come
    // out with all its digits, not rounded through a double. Lists and maps give nothing, where
    // jsonText would write them out.
    const std::pair<QJsonValue, std::optional<QString>> cases[] = {
        { QJsonValue("  kept  "), QStringLiteral("  kept  ") },
        { parsed("12"), QStringLiteral("12") },
        { parsed("1.5"), QStringLiteral("1.5") },
        { parsed("9007199254740993"), QStringLiteral("9007199254740993") },
        { QJsonValue(true), QStringLiteral("true") },
        { QJsonValue(QJsonValue::Null), std::nullopt },
        { QJsonValue(QJsonValue::Undefined), std::nullopt },
        { QJsonValue(QJsonArray { "a" }), std::nullopt },
        { QJsonValue(QJsonObject { { "a", "b" } }), std::nullopt },
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(jsonText(value).toStdString());
        EXPECT_EQ(jsonString(value), expected);
    }
    const QJsonObject map { { "n", 7 } };
    EXPECT_EQ(readJsonString(map, "n"), QStringLiteral("7"));
    // A key that is not in the map gives an undefined value, which reads as absent like null does.
    EXPECT_EQ(readJsonString(map, "missing"), std::nullopt);
}

TEST(JsonReadersTest, JsonBoolAcceptsOnlyTruthValuesAndTheirTexts)
{
    // Blanks and letter case don't matter, but 1 and 0 are not truth values. The sixth text has a
    // long s, which Unicode case folding turns into a plain s; it must still be refused, so the
    // comparison can't fold that way.
    const std::pair<QJsonValue, std::optional<bool>> cases[] = {
        { QJsonValue(true), true },
        { QJsonValue(false), false },
        { QJsonValue(" TRUE "), true },
        { QJsonValue("False"), false },
        { QJsonValue("yes"), std::nullopt },
        { QJsonValue("falſe"), std::nullopt },
        { QJsonValue(1), std::nullopt },
        { QJsonValue(0), std::nullopt },
        { QJsonValue(QJsonValue::Null), std::nullopt },
        { QJsonValue(QJsonArray { true }), std::nullopt },
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(jsonText(value).toStdString());
        EXPECT_EQ(jsonBool(value), expected);
    }
    // The readers that take a key accept the same texts as the ones that take a value, and a
    // missing key is absent, not false.
    EXPECT_EQ(readJsonBool(QJsonObject { { "ok", "true" } }, "ok"), true);
    EXPECT_EQ(readJsonBool(QJsonObject {}, "ok"), std::nullopt);
}

TEST(JsonReadersTest, JsonTextTrimsAndTurnsNoneIntoEmpty)
{
    // There is a text for every kind of value in this table: null and undefined give an empty one,
    // and a list gives its compact JSON.
    const std::pair<QJsonValue, QString> cases[] = {
        { QJsonValue(QJsonValue::Null), QString() },
        { QJsonValue(QJsonValue::Undefined), QString() },
        { QJsonValue("  padded \n"), QStringLiteral("padded") },
        { parsed("0"), QStringLiteral("0") },
        { parsed("-2.5"), QStringLiteral("-2.5") },
        { QJsonValue(false), QStringLiteral("false") },
        { QJsonValue(QJsonArray { 1, "a" }), QStringLiteral("[1,\"a\"]") },
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(expected.toStdString());
        EXPECT_EQ(jsonText(value), expected);
    }
    // Trimming comes first, so a text of blanks counts as absent.
    EXPECT_EQ(jsonTextOrNull(QJsonValue("   ")), std::nullopt);
    EXPECT_EQ(jsonTextOrNull(QJsonValue(QJsonValue::Null)), std::nullopt);
    EXPECT_EQ(jsonTextOrNull(QJsonValue(" id ")), QStringLiteral("id"));
}

TEST(JsonReadersTest, MapReadersKeepMapsAndDropEverythingElse)
{
    const QJsonObject first { { "a", 1 } };
    const QJsonObject second { { "b", 2 } };
    // Two of the six elements are maps, and they keep their order. The map inside the inner list
    // is not picked up, since only the top level is searched.
    const QJsonArray mixed { first, 3, QJsonValue::Null, "x", QJsonArray { first }, second };
    EXPECT_EQ(jsonMapList(mixed), (QList<QJsonObject> { first, second }));
    EXPECT_TRUE(jsonMapList(first).isEmpty());
    // A text that looks like a list is not parsed.
    EXPECT_TRUE(jsonMapList(QJsonValue("[]")).isEmpty());

    // For a value that is not a map, this reader gives an empty map and asJsonMap gives nothing.
    // Use the second where an empty map and a wrong value must be told apart.
    EXPECT_EQ(jsonMapOrEmpty(first), first);
    EXPECT_TRUE(jsonMapOrEmpty(mixed).isEmpty());
    EXPECT_EQ(asJsonMap(first), first);
    EXPECT_EQ(asJsonMap(QJsonValue(QJsonValue::Null)), std::nullopt);
    EXPECT_EQ(requireJsonMap(first), first);
    // The name does not affect a good reply; it is used for the error, as the next test shows.
    EXPECT_EQ(requireReplyMap(first, "quarn_visit_create"), first);
}

TEST(JsonReadersTest, RequiringAMapFailsWithTheNamedErrors)
{
    // The error is caught by hand because its text is checked too. FAIL ends the test if nothing
    // is thrown.
    try {
        requireJsonMap(QJsonArray {});
        FAIL() << "a list passed for a map";
    } catch (const JsonFormatError& error) {
        EXPECT_STREQ(error.what(), "map");
    }
    try {
        requireReplyMap(QJsonValue("ok"), "quarn_visit_create");
        FAIL() << "a text passed for a reply map";
    } catch (const FieldDecodeError& error) {
        // The reply's name is kept on its own and also inside the text, so a caller need not take
        // the text apart.
        EXPECT_EQ(error.field(), "quarn_visit_create");
        EXPECT_STREQ(error.what(), "MissingField(quarn_visit_create)");
    }
    EXPECT_NE(std::string(FieldDecodeError("visit_id").what()).find("visit_id"), std::string::npos);
}

TEST(JsonReadersTest, FlagsCountOnlyJsonTruthValues)
{
    // The two flags are not opposites. For null, a number or a text, jsonIsTrue is false and
    // jsonIsNotFalse is true, so the choice between them sets the default for a missing value.
    EXPECT_TRUE(jsonIsTrue(true));
    // The text "true" does not count here, although jsonBool accepts it.
    for (const QJsonValue& value : { QJsonValue(false), QJsonValue("true"), QJsonValue(1), QJsonValue() })
        EXPECT_FALSE(jsonIsTrue(value));
    EXPECT_FALSE(jsonIsNotFalse(false));
    for (const QJsonValue& value : { QJsonValue(true), QJsonValue("false"), QJsonValue(0), QJsonValue(),
             QJsonValue(QJsonValue::Undefined) })
        EXPECT_TRUE(jsonIsNotFalse(value));
}

TEST(JsonReadersTest, DateTimesParseIsoTextsOnly)
{
    // Microseconds are cut to milliseconds: .123456 becomes 123.
    const auto utc = jsonDateTimeOrNull(QJsonValue("2024-03-05T10:20:30.123456+00:00"));
    ASSERT_TRUE(utc.has_value());
    EXPECT_EQ(utc->toUTC(), QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30, 123), Qt::UTC));
    // 12:20:30 at two hours ahead is 10:20:30 in UTC. The blanks around the text are ignored.
    const auto offset = jsonDateTimeOrNull(QJsonValue(" 2024-03-05T12:20:30+02:00 "));
    ASSERT_TRUE(offset.has_value());
    EXPECT_EQ(offset->toUTC(), QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30), Qt::UTC));
    // A text without a zone is taken as local time, and a blank may stand in place of the T.
    const auto local = jsonDateTimeOrNull(QJsonValue("2024-03-05 10:20:30"));
    ASSERT_TRUE(local.has_value());
    EXPECT_EQ(local->timeSpec(), Qt::LocalTime);

    // The number 20240305 is refused although its digits look like a date. Long years get the same
    // checks as short ones, so 30 February and hour 25 fail there too. Year 0000 fails because
    // QDate goes from year -1 straight to year 1.
    for (const QJsonValue& value : { QJsonValue(""), QJsonValue("soon"), QJsonValue("2024-13-05T10:00:00"),
             QJsonValue(20240305), QJsonValue(), QJsonValue("10000-02-30T00:00:00Z"),
             QJsonValue("0000-01-01T00:00:00Z"), QJsonValue("10000-01-01T25:00:00Z") })
        EXPECT_EQ(jsonDateTimeOrNull(value), std::nullopt) << jsonText(value).toStdString();
}

// Stored and sent times: UTC with milliseconds; past 9999 and before 1 with the year's digits, read back.
TEST(JsonReadersTest, TimeTextsReadBackWhateverTheYear)
{
    // Qt's own ISO format gives an empty text for years beyond 9999, so these need their own path.
    // The year that counts is the one in UTC: 23:30 on 31 December 9999, one hour behind, is 00:30
    // on 1 January 10000 and gets five digits.
    const struct {
        QDateTime time;
        QString text;
    } cases[] = {
        { QDateTime(QDate(2026, 3, 5), QTime(10, 20, 30, 123), Qt::UTC), u"2026-03-05T10:20:30.123Z"_s },
        { QDateTime(QDate(2026, 3, 5), QTime(12, 20, 30), Qt::OffsetFromUTC, 7200),
            u"2026-03-05T10:20:30.000Z"_s },
        { QDateTime(QDate(10000, 1, 1), QTime(0, 30), Qt::UTC), u"10000-01-01T00:30:00.000Z"_s },
        { QDateTime(QDate(9999, 12, 31), QTime(23, 30), Qt::OffsetFromUTC, -3600),
            u"10000-01-01T00:30:00.000Z"_s },
        { QDateTime(QDate(-1, 12, 31), QTime(23, 0, 0, 5), Qt::UTC), u"-0001-12-31T23:00:00.005Z"_s },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(jsonDateTimeText(c.time), c.text);
        const std::optional<QDateTime> back = jsonDateTimeOrNull(QJsonValue(c.text));
        ASSERT_TRUE(back) << c.text.toStdString();
        // Times are equal when they name the same instant, so a time with an offset equals its UTC
        // form read back.
        EXPECT_EQ(*back, c.time) << c.text.toStdString();
    }
    // An invalid time gives an empty text, which the reader above turns into an absent time.
    EXPECT_EQ(jsonDateTimeText(QDateTime()), QString());
    // 08:09:10.5 less the offset of 2:30 is 05:39:10.5, and the single decimal means 500
    // milliseconds.
    const auto offset = jsonDateTimeOrNull(QJsonValue("12345-06-07T08:09:10.5+02:30"));
    ASSERT_TRUE(offset);
    EXPECT_EQ(offset->toUTC(), QDateTime(QDate(12345, 6, 7), QTime(5, 39, 10, 500), Qt::UTC));
}
