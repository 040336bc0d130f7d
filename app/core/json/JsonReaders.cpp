/*
 * Turns loosely typed JSON values into integers, texts, flags, times and maps. Integers take one
 * of two paths: a JSON number goes through exactInteger and then a range-checked truncation, while
 * a text goes through digit-by-digit parsers that share MagnitudeBuilder. The text form from
 * jsonText also feeds jsonTextOrNull and jsonDateTimeOrNull, so its trimming decides what they
 * count as empty. The readers that take a map and a key only look the value up and pass it on.
 */
#include "core/json/JsonReaders.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {

// 2^63 - 1. MagnitudeBuilder allows one more for negative numbers, because the lowest qint64 has a
// magnitude of 2^63.
constexpr quint64 kMaxMagnitude = quint64(std::numeric_limits<qint64>::max());
// Exponents beyond this cannot change the outcome (the digits would either vanish or overflow) and
// clamping keeps the arithmetic in range.
constexpr qint64 kExponentClamp = 1'000'000;

// ASCII digits only: QChar::isDigit also accepts digits of other scripts, for which subtracting
// '0' would give a wrong value.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Accumulates decimal digits into a magnitude of at most 2^63 (negative) or 2^63 - 1 (positive).
class MagnitudeBuilder {
public:
    explicit MagnitudeBuilder(bool negative)
        : m_negative(negative)
        , m_limit(negative ? kMaxMagnitude + 1 : kMaxMagnitude)
    {
    }

    // Appends one digit, or returns false and leaves the value as it was when the limit would be
    // passed. Dividing the limit keeps the test itself from overflowing: for a positive number and
    // digit 8, the value so far may be at most 922337203685477579, and one more for digit 7.
    bool push(int digit)
    {
        const auto d = quint64(digit);
        if (m_value > (m_limit - d) / 10)
            return false;
        m_value = m_value * 10 + d;
        return true;
    }

    // C++20 defines the unsigned-to-signed conversion as modular, so 2^63 negated lands on the minimum.
    qint64 result() const { return m_negative ? qint64(0 - m_value) : qint64(m_value); }

private:
    bool m_negative;
    quint64 m_limit;
    quint64 m_value = 0;
};

std::optional<qint64> exactInteger(const QJsonValue& value)
{
    // toInteger answers only for an integer it holds exactly (a 64-bit JSON integer or an integral double in
    // range); two different defaults tell that answer apart from the fallback. Qt 6.4 answers the minimum
    // for NaN instead of the fallback, hence the finiteness check first.
    if (!std::isfinite(value.toDouble()))
        return std::nullopt;
    // For 1.5 the calls give 0 and 1, so there is no answer; a real 0 gives 0 both times.
    const qint64 a = value.toInteger(0);
    const qint64 b = value.toInteger(1);
    if (a == b)
        return a;
    return std::nullopt;
}

// An integral double is written without a fraction, so 12.0 gives "12". Other numbers get the
// fewest digits that read back as the same double.
QString numberText(const QJsonValue& value)
{
    if (const auto exact = exactInteger(value))
        return QString::number(*exact);
    return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
}

} // namespace

std::optional<qint64> jsonIntegerPart(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    if (const auto exact = exactInteger(value))
        return exact;
    const double d = value.toDouble();
    if (!std::isfinite(d))
        return std::nullopt;
    // Drops the fraction toward zero, so -3.9 gives -3 and not -4.
    const double t = std::trunc(d);
    // -2^63 is exact as a double; 2^63 is the first value past the top, so the cast below is defined.
    constexpr double kLow = -9223372036854775808.0;
    constexpr double kHigh = 9223372036854775808.0;
    if (t < kLow || t >= kHigh)
        return std::nullopt;
    return static_cast<qint64>(t);
}

std::optional<qint64> parseIntegerLiteral(QStringView text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // An empty text or a lone sign holds no digits; without this check it would pass as 0.
    if (i == text.size())
        return std::nullopt;
    MagnitudeBuilder magnitude(negative);
    for (; i < text.size(); ++i) {
        if (!isDigit(text[i]) || !magnitude.push(text[i].unicode() - u'0'))
            return std::nullopt;
    }
    return magnitude.result();
}

// Splits the literal into whole digits, fraction digits and exponent, then moves the decimal point
// over the digits. No double is involved, so "9007199254740993.0" keeps its last digit.
std::optional<qint64> parseNumberLiteralIntegerPart(QStringView text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    const qsizetype intStart = i;
    while (i < n && isDigit(text[i]))
        ++i;
    const QStringView intDigits = text.sliced(intStart, i - intStart);
    QStringView fracDigits;
    if (i < n && text[i] == u'.') {
        const qsizetype fracStart = ++i;
        while (i < n && isDigit(text[i]))
            ++i;
        fracDigits = text.sliced(fracStart, i - fracStart);
    }
    // One side of the point may be empty: "5." and ".5" are accepted, "." is not.
    if (intDigits.isEmpty() && fracDigits.isEmpty())
        return std::nullopt;
    qint64 exponent = 0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        bool expNegative = false;
        if (i < n && (text[i] == u'+' || text[i] == u'-')) {
            expNegative = text[i] == u'-';
            ++i;
        }
        const qsizetype expStart = i;
        // Clamping at each step keeps a long exponent from overflowing, while the loop still
        // consumes all its digits for the end check below.
        for (; i < n && isDigit(text[i]); ++i)
            exponent = std::min(exponent * 10 + (text[i].unicode() - u'0'), kExponentClamp);
        if (i == expStart)
            return std::nullopt;
        if (expNegative)
            exponent = -exponent;
    }
    // Anything left over, such as a unit or an inner space, rejects the whole text.
    if (i != n)
        return std::nullopt;

    // The digits of the integer part are the first (intDigits + exponent) digits of intDigits followed by
    // fracDigits, padded with zeros past their end.
    const qsizetype available = intDigits.size() + fracDigits.size();
    const auto digitAt = [&](qint64 k) -> int {
        if (k < intDigits.size())
            return intDigits[k].unicode() - u'0';
        if (k < available)
            return fracDigits[k - intDigits.size()].unicode() - u'0';
        return 0;
    };
    // The count of digits before the moved point: "12.5e1" has 2 + 1 = 3 and gives 125, while
    // "12.5e-1" has 2 - 1 = 1 and gives 1.
    const qint64 integerDigits = qint64(intDigits.size()) + exponent;
    if (integerDigits <= 0)
        return 0;
    // Leading zeros must not count toward the 19 digits allowed below. The scan stops at the given
    // digits, so "0e999999" is not walked through its padding.
    qint64 first = 0;
    const qint64 scanEnd = std::min<qint64>(integerDigits, available);
    while (first < scanEnd && digitAt(first) == 0)
        ++first;
    if (first == scanEnd)
        return 0; // past the given digits there is only zero padding
    // The largest qint64 has 19 digits, so 20 significant digits cannot fit. A 19-digit number can
    // still be too large, which push catches.
    if (integerDigits - first > 19)
        return std::nullopt;
    MagnitudeBuilder magnitude(negative);
    for (qint64 k = first; k < integerDigits; ++k) {
        if (!magnitude.push(digitAt(k)))
            return std::nullopt;
    }
    return magnitude.result();
}

std::optional<QString> jsonString(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        return numberText(value);
    // Covers null, lists, maps and Undefined, which is what a missing key yields in
    // readJsonString.
    default:
        return std::nullopt;
    }
}

std::optional<QString> readJsonString(const QJsonObject& map, const QString& key)
{
    return jsonString(map.value(key));
}

std::optional<bool> jsonBool(const QJsonValue& value)
{
    if (value.isBool())
        return value.toBool();
    if (value.isString()) {
        // Plain lower-casing, not case folding: folding would let "falſe" (long s) pass for "false".
        const QString text = value.toString().trimmed().toLower();
        if (text == u"true")
            return true;
        if (text == u"false")
            return false;
    }
    return std::nullopt;
}

std::optional<bool> readJsonBool(const QJsonObject& map, const QString& key)
{
    return jsonBool(map.value(key));
}

std::optional<qint64> tryReadJsonInt(const QJsonValue& value)
{
    if (value.isDouble())
        return jsonIntegerPart(value);
    if (value.isString()) {
        const QString text = value.toString().trimmed();
        // The strict form goes first; "12.9" and "1e3" fall through to the literal parser and give
        // 12 and 1000. An integer out of range fails in both.
        if (const auto integer = parseIntegerLiteral(text))
            return integer;
        return parseNumberLiteralIntegerPart(text);
    }
    return std::nullopt;
}

qint64 readJsonInt(const QJsonValue& value, qint64 defaultValue)
{
    return tryReadJsonInt(value).value_or(defaultValue);
}

// Unlike jsonString, this trims texts and also writes out lists and maps.
QString jsonText(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString().trimmed();
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        return numberText(value);
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return {};
}

// A text of nothing but spaces counts as none, because jsonText has already trimmed it.
std::optional<QString> jsonTextOrNull(const QJsonValue& value)
{
    QString text = jsonText(value);
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

QList<QJsonObject> jsonMapList(const QJsonValue& value)
{
    QList<QJsonObject> maps;
    if (!value.isArray())
        return maps;
    const QJsonArray items = value.toArray();
    maps.reserve(items.size());
    for (const QJsonValue& item : items) {
        // Skipped items leave no gap, so an index in the result may differ from the index in the
        // reply.
        if (item.isObject())
            maps.append(item.toObject());
    }
    return maps;
}

QJsonObject jsonMapOrEmpty(const QJsonValue& value)
{
    return value.isObject() ? value.toObject() : QJsonObject();
}

std::optional<QJsonObject> asJsonMap(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    return value.toObject();
}

QJsonObject requireJsonMap(const QJsonValue& value)
{
    if (!value.isObject())
        throw JsonFormatError("map");
    return value.toObject();
}

QJsonObject requireReplyMap(const QJsonValue& reply, const QString& name)
{
    if (!reply.isObject())
        throw FieldDecodeError(name);
    return reply.toObject();
}

namespace {

// Qt reads and writes four-digit years only; a time past 9999 in UTC (a server's 9999-12-31 late in
// the day west of UTC) is written with all its digits and read back here.
std::optional<QDateTime> expandedYearDateTime(const QString& text)
{
    // Compiled once and reused by later calls. Seconds, fraction and zone are optional; missing
    // seconds give an empty capture, which toInt turns into 0.
    static const QRegularExpression form(QStringLiteral(
        R"(^([+-]?\d{4,7})-(\d\d)-(\d\d)T(\d\d):(\d\d)(?::(\d\d)(?:\.(\d{1,9}))?)?(Z|[+-]\d\d:?\d\d)?$)"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const int year = m.captured(1).toInt();
    const QDate date(year, m.captured(2).toInt(), m.captured(3).toInt());
    // The fraction is cut or padded to three digits: "5" becomes 500 ms and "123456" becomes 123
    // ms.
    const int ms = m.captured(7).isEmpty() ? 0 : m.captured(7).left(3).leftJustified(3, u'0').toInt();
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), ms);
    // QDate has no year 0; -1 is followed by 1.
    if (year == 0 || !date.isValid() || !time.isValid())
        return std::nullopt;
    const QString zone = m.captured(8);
    if (zone.isEmpty())
        return QDateTime(date, time);
    if (zone == QLatin1String("Z"))
        return QDateTime(date, time, Qt::UTC);
    // With the colon removed both offset forms read alike: "-05:30" becomes "-0530", 5 * 60 + 30 =
    // 330 minutes, and so -19800 seconds.
    const QString digits = QString(zone).remove(u':');
    const int minutes = digits.mid(1, 2).toInt() * 60 + digits.mid(3, 2).toInt();
    return QDateTime(date, time, Qt::OffsetFromUTC, (zone.front() == u'-' ? -60 : 60) * minutes);
}

} // namespace

std::optional<QDateTime> jsonDateTimeOrNull(const QJsonValue& value)
{
    const QString text = jsonText(value);
    if (text.isEmpty())
        return std::nullopt;
    // Qt's own parser handles ordinary dates; the pattern sees only what it refuses.
    QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!time.isValid())
        return expandedYearDateTime(text);
    return time;
}
