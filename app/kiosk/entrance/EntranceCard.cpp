/*
 * Turns typed or scanned text into a card number, and server replies into card and section values.
 * Input is tried first as bare digits and then as a card page address, whose host comes from the
 * build. The decoders do not reject an incomplete reply: missing parts become defaults and
 * unusable sections are dropped.
 */
#include "kiosk/entrance/EntranceCard.h"

#include "core/json/JsonReaders.h"

#include <QRegularExpression>

#ifndef QUARN_CARD_SITE_HOST
// Applies when the build defines no host. A replacement must be a string literal, since
// QStringLiteral wraps it.
#define QUARN_CARD_SITE_HOST "karta.zelmor.app"
#endif

QString cardSiteHost()
{
    return QStringLiteral(QUARN_CARD_SITE_HOST);
}

QList<QuarnSection> decodeQuarnSections(const QJsonValue& value)
{
    QList<QuarnSection> sections;
    for (const QJsonObject& item : jsonMapList(value)) {
        const std::optional<QString> id = readJsonString(item, QStringLiteral("id"));
        const QString name = readJsonString(item, QStringLiteral("name")).value_or(QString()).trimmed();
        // The name is already trimmed here, so one made of spaces is dropped too; the id is kept
        // exactly as received.
        if (!id || id->isEmpty() || name.isEmpty())
            continue;
        sections.append({ *id, name });
    }
    return sections;
}

QuarnCardLookup decodeCardLookup(const QJsonObject& reply, const QString& sentNumber)
{
    QuarnCardLookup lookup;
    lookup.found = readJsonBool(reply, QStringLiteral("found")).value_or(false);
    lookup.cardNo = readJsonString(reply, QStringLiteral("card_no")).value_or(sentNumber);
    lookup.firstName = readJsonString(reply, QStringLiteral("first_name"));
    lookup.lastInitial = readJsonString(reply, QStringLiteral("last_initial"));
    lookup.sections = decodeQuarnSections(reply.value(QStringLiteral("sections")));
    return lookup;
}

std::optional<QString> normalizeCardInput(const QString& text)
{
    // " 00123 " gives "00123". A run of 21 digits fails here and then fails as an address, so it
    // gives none.
    static const QRegularExpression bareNumber(QStringLiteral("^[0-9]{1,20}$"));
    const QString trimmed = text.trimmed();
    if (bareNumber.match(trimmed).hasMatch())
        return trimmed;
    return cardNumberFromUrl(trimmed);
}

std::optional<QString> cardNumberFromUrl(const QString& text)
{
    return cardNumberFromUrl(text, cardSiteHost());
}

std::optional<QString> cardNumberFromUrl(const QString& text, const QString& host)
{
    if (text.isEmpty() || host.isEmpty())
        return std::nullopt;
    // The host is a literal: its dots must not match any character. Only ASCII digits count, as
    // in a bare number.
    const QRegularExpression pattern(
        QStringLiteral("^https?://(?:www\\.)?%1/c/([0-9]+)").arg(QRegularExpression::escape(host)),
        QRegularExpression::CaseInsensitiveOption);
    // The pattern is anchored at the start but not at the end, so an address ending in
    // "/c/0042?x=1" still gives "0042".
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

QString cardHolderShortName(const QuarnCardLookup& lookup)
{
    const QString first = lookup.firstName.value_or(QString()).trimmed();
    QString initial = lookup.lastInitial.value_or(QString()).trimmed();
    // "K" becomes "K." and "K." stays as it is; a blank initial gets no point of its own.
    if (!initial.isEmpty() && !initial.endsWith(QLatin1Char('.')))
        initial += QLatin1Char('.');
    QStringList parts;
    if (!first.isEmpty())
        parts << first;
    if (!initial.isEmpty())
        parts << initial;
    // Joining just the parts that exist avoids a stray space when one is missing: "Anna" and "K"
    // give "Anna K.", "Anna" alone gives "Anna".
    return parts.join(QLatin1Char(' '));
}
