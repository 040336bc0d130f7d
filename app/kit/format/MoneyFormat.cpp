/*
 * Writes amounts through one routine, groupedAmount, which works on digit strings and sets sign,
 * group gaps and decimal comma. Integer cents reach it split by division, doubles after rounding
 * to two decimals, so both kinds come out in the same form.
 */
#include "kit/format/MoneyFormat.h"

#include "core/json/JsonReaders.h"

#include <QChar>

#include <algorithm>
#include <cmath>

namespace {

constexpr char16_t groupSeparator = u'\u00A0';

QString groupedAmount(bool negative, QStringView integerDigits, QStringView fractionDigits)
{
    QString out;
    out.reserve(integerDigits.size() + integerDigits.size() / 3 + fractionDigits.size() + 2);
    if (negative)
        out += u'-';
    for (qsizetype i = 0; i < integerDigits.size(); ++i) {
        // A gap goes before a digit when the digits left, itself included, are a multiple of
        // three: in 1234567 before the 2 and the 5. Without the test for i > 0, 123 would start
        // with a gap.
        if (i > 0 && (integerDigits.size() - i) % 3 == 0)
            out += groupSeparator;
        out += integerDigits[i];
    }
    out += u',';
    out += fractionDigits;
    return out;
}

} // namespace

QString formatCents(qint64 cents)
{
    // Negating in unsigned arithmetic keeps the most negative value representable.
    const quint64 magnitude = cents < 0 ? quint64(0) - quint64(cents) : quint64(cents);
    // -5 splits into "0" and "05". The sign is passed separately, because the quotient 0 could not
    // carry it.
    const QString integerDigits = QString::number(magnitude / 100);
    const QString fractionDigits = QString::number(magnitude % 100).rightJustified(2, u'0');
    return groupedAmount(cents < 0, integerDigits, fractionDigits) + QStringLiteral(" zł");
}

QString formatMoney(double amount)
{
    return formatAmount(amount) + QStringLiteral(" zł");
}

QString formatAmount(double amount)
{
    if (!std::isfinite(amount))
        return groupedAmount(false, u"0", u"00");
    // Fixed-point conversion of the exact binary value; a tie rounds away from zero.
    const QString fixed = QString::number(std::fabs(amount), 'f', 2);
    // QString::number ignores the locale, and a finite value with two decimals has a point, so the
    // index is valid here.
    const qsizetype point = fixed.indexOf(u'.');
    // An amount that rounds to zero is zero, never "-0,00".
    const bool negative = amount < 0
        && std::any_of(fixed.cbegin(), fixed.cend(), [](QChar c) { return c >= u'1' && c <= u'9'; });
    return groupedAmount(negative, QStringView(fixed).left(point), QStringView(fixed).mid(point + 1));
}

QString formatCents(const QJsonValue& value)
{
    return formatCents(readJsonInt(value, 0));
}
