/*
 * Reads typed amounts into cents and splits a payment between card and cash. The text is first
 * brought to one form, without blanks and with a point as the mark, and then matched as a whole.
 * The split and both validity checks rest on that same reading.
 */
#include "kit/format/MoneyText.h"

#include <QRegularExpression>

#include <algorithm>

std::optional<qint64> parseMoneyToCents(const QString& text)
{
    QString compact;
    compact.reserve(text.size());
    for (const QChar c : text) {
        if (c.isSpace() || c == QChar(0x00A0) || c == QChar(0x202F))
            continue;
        compact.append(c == u',' ? QChar(u'.') : c);
    }
    // Must come before the two repairs below, which would turn a lone mark into "0." and then "0",
    // a valid zero.
    if (compact == u".")
        return std::nullopt;
    if (compact.startsWith(u'.'))
        compact.prepend(u'0');
    // Only one mark is removed: "5.." becomes "5." and fails the pattern.
    if (compact.endsWith(u'.'))
        compact.chop(1);
    // ASCII digits only: \d would also take digits of other scripts.
    static const QRegularExpression amount(QStringLiteral("^([0-9]{1,7})(?:\\.([0-9]{1,2}))?$"));
    const QRegularExpressionMatch match = amount.match(compact);
    if (!match.hasMatch())
        return std::nullopt;
    const qint64 whole = match.captured(1).toLongLong();
    // Padded on the right, because a single digit means tenths: "12,5" has to add 50 cents, not 5.
    // A missing fraction becomes "00".
    const QString fraction = match.captured(2).leftJustified(2, u'0');
    // Seven whole digits give at most 999999999 cents, far from overflow.
    return whole * 100 + fraction.toLongLong();
}

QString centsToFieldText(qint64 cents)
{
    // The magnitude is taken as unsigned so that the smallest qint64 has one too.
    const quint64 magnitude = cents < 0 ? 0 - static_cast<quint64>(cents) : static_cast<quint64>(cents);
    QString text = cents < 0 ? QStringLiteral("-") : QString();
    text += QString::number(magnitude / 100);
    text += u',';
    text += QStringLiteral("%1").arg(magnitude % 100, 2, 10, QChar(u'0'));
    return text;
}

MixedSplit splitMixedAmount(const QString& cardText, qint64 dueCents)
{
    const qint64 typed = parseMoneyToCents(cardText).value_or(0);
    // With 1000 due, a typed 1500 gives card 1000 and cash 0. The inner max keeps the upper bound
    // from falling below the lower one, which std::clamp does not allow; a negative due amount
    // thus gives card 0 and a negative cash part.
    const qint64 card = std::clamp<qint64>(typed, 0, std::max<qint64>(dueCents, 0));
    return MixedSplit { .cardCents = card, .cashCents = dueCents - card };
}

bool isCardFieldValid(const QString& cardText)
{
    return cardText.trimmed().isEmpty() || parseMoneyToCents(cardText).has_value();
}

bool isMixedSplitValid(const QString& cardText, qint64 dueCents)
{
    if (!isCardFieldValid(cardText))
        return false;
    const MixedSplit split = splitMixedAmount(cardText, dueCents);
    // An empty field passes the check above but leaves the card at 0, and a card amount that
    // reaches the due one leaves cash at 0; neither is a mixed payment.
    return split.cardCents > 0 && split.cashCents > 0;
}
