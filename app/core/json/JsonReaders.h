#pragma once

#include "core/json/FieldDecodeError.h"

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>
#include <stdexcept>

// Tolerant readers for server replies. A missing field, a number sent as text, a flag sent as "true" or a
// value of the wrong type yields none, "", an empty container or the caller's default; only
// requireJsonMap and requireReplyMap throw. None of them modifies its input.
//
// Numbers: QJsonDocument keeps a JSON integer that fits in 64 bits exact (QJsonValue::toInteger) and makes
// every other number a double. Integers are never obtained by casting a double: a value outside the
// 64-bit range, NaN or infinity has no integer part here and gives the default.

// requireJsonMap's failure; its message is "map".
class JsonFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text unchanged; a number or truth value as its text form (12, 1.5, true); anything else none.
std::optional<QString> jsonString(const QJsonValue& value);
std::optional<QString> readJsonString(const QJsonObject& map, const QString& key);

// A truth value unchanged; the texts "true"/"false" (trimmed, any case); anything else none, 0 and 1
// included.
std::optional<bool> jsonBool(const QJsonValue& value);
std::optional<bool> readJsonBool(const QJsonObject& map, const QString& key);

// An integer from a number (truncated toward zero) or from a text holding an integer or number literal;
// none when the value holds no integer in 64 bits.
std::optional<qint64> tryReadJsonInt(const QJsonValue& value);
qint64 readJsonInt(const QJsonValue& value, qint64 defaultValue = 0);

// none gives ""; anything else its text form, trimmed. Lists and maps give their compact JSON text.
QString jsonText(const QJsonValue& value);
// jsonText, or none when that is "".
std::optional<QString> jsonTextOrNull(const QJsonValue& value);

// The maps of a list in order, other items skipped; not a list gives an empty list.
QList<QJsonObject> jsonMapList(const QJsonValue& value);
QJsonObject jsonMapOrEmpty(const QJsonValue& value);
std::optional<QJsonObject> asJsonMap(const QJsonValue& value);
// Throws JsonFormatError("map") for anything but a map.
QJsonObject requireJsonMap(const QJsonValue& value);
// Throws FieldDecodeError(name) for anything but a map.
QJsonObject requireReplyMap(const QJsonValue& reply, const QString& name);

// Record flags. The texts "true" and "false" count as neither.
// True only for the JSON value true.
inline bool jsonIsTrue(const QJsonValue& value)
{
    return value.isBool() && value.toBool();
}
// True unless the JSON value is false (missing, none and any other value count as true).
inline bool jsonIsNotFalse(const QJsonValue& value)
{
    return !(value.isBool() && !value.toBool());
}

// jsonText parsed as an ISO date and time; none when empty or not a date. Without an offset the time is
// local. A year of more than four digits or below 1 (as jsonDateTimeText writes it) is read too.
std::optional<QDateTime> jsonDateTimeOrNull(const QJsonValue& value);

// The integer part of a JSON number (truncated toward zero); none for a non-number, a non-finite number or
// one whose integer part does not fit in 64 bits.
std::optional<qint64> jsonIntegerPart(const QJsonValue& value);
// An optional sign and decimal digits, nothing else (the caller trims); none when out of the 64-bit range.
std::optional<qint64> parseIntegerLiteral(QStringView text);
// The integer part of a decimal number literal (sign, digits, fraction, exponent), computed exactly from the
// digits; none when the text is no such literal or the integer part does not fit in 64 bits.
std::optional<qint64> parseNumberLiteralIntegerPart(QStringView text);
