// The card step's readers: what counts as a card number, the card site's addresses, the server's
// answer about a card and the greeting name.
#include "kiosk/entrance/EntranceCard.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Blanks around the input are ignored, blanks inside it are not. Leading zeros belong to the
// number and are kept.
TEST(NormalizeCardInput, BareNumbersAndCardSiteAddresses)
{
    // The addresses are built from the configured host, so the cases stay valid when that host
    // changes.
    const QString host = cardSiteHost();
    struct Case {
        QString input;
        std::optional<QString> number;
    };
    // A bare number may have up to 20 digits, but one inside an address may be longer, as the 25
    // digits below show. Addresses may use http or https, a www prefix, capitals, and more path or
    // a query after the number; another scheme, another host or a path without digits gives
    // nothing.
    const Case cases[] = {
        { u" 000123 "_s, u"000123"_s },
        { u"12345678901234567890"_s, u"12345678901234567890"_s },
        { u"123456789012345678901"_s, std::nullopt }, // 21 digits: no number, no address
        { u""_s, std::nullopt },
        { u"   "_s, std::nullopt },
        { u"12 34"_s, std::nullopt },
        { u"١٢٣"_s, std::nullopt }, // digits of another script are not card digits
        { u"https://%1/c/000123?ref=qr"_s.arg(host), u"000123"_s },
        { u"HTTPS://WWW.%1/C/42/more"_s.arg(host.toUpper()), u"42"_s },
        { u"http://www.%1/c/1234567890123456789012345"_s.arg(host), u"1234567890123456789012345"_s },
        { u"https://%1/c/"_s.arg(host), std::nullopt },
        { u"https://%1/c/abc"_s.arg(host), std::nullopt },
        { u"ftp://%1/c/1"_s.arg(host), std::nullopt },
        { u"https://%1.evil.example/c/1"_s.arg(host), std::nullopt },
        { u"https://evil.example/%1/c/1"_s.arg(host), std::nullopt },
        { u" https://%1/c/7 "_s.arg(host), u"7"_s },
    };
    for (const Case& c : cases)
        EXPECT_EQ(normalizeCardInput(c.input), c.number) << c.input.toStdString();
}

// The host's dots are literal: a host that differs in a dot's place is another host.
TEST(CardNumberFromUrl, TheHostIsMatchedLiterally)
{
    EXPECT_EQ(cardNumberFromUrl(u"https://karty.example.org/c/5"_s, u"karty.example.org"_s), u"5"_s);
    // Read as a regular expression, the dot in the host would match the X here, and "a+.b" would
    // match "a.b" in the next case.
    EXPECT_EQ(cardNumberFromUrl(u"https://kartyXexample.org/c/5"_s, u"karty.example.org"_s), std::nullopt);
    EXPECT_EQ(cardNumberFromUrl(u"https://a.b/c/5"_s, u"a+.b"_s), std::nullopt);
}

TEST(DecodeCardLookup, ReadsLenientlyAndKeepsOnlyUsableSections)
{
    // Of the five sections only the first is usable: its numeric id becomes the text "7" and its
    // name is trimmed. An empty id, a blank name, an item that is no object and a missing id each
    // drop that section alone.
    const QJsonObject reply {
        { u"found"_s, u" TRUE "_s },
        { u"card_no"_s, 1234 },
        { u"first_name"_s, u"Anna"_s },
        { u"sections"_s,
            QJsonArray { QJsonObject { { u"id"_s, 7 }, { u"name"_s, u"  Pistolet  "_s } },
                QJsonObject { { u"id"_s, u""_s }, { u"name"_s, u"No id"_s } },
                QJsonObject { { u"id"_s, u"s2"_s }, { u"name"_s, u"   "_s } }, u"not a map"_s,
                QJsonObject { { u"name"_s, u"Missing id"_s } } } },
    };
    const QuarnCardLookup lookup = decodeCardLookup(reply, u"0001234"_s);
    EXPECT_TRUE(lookup.found);
    // The server's card number wins over the typed one, so the zeros of "0001234" are gone.
    EXPECT_EQ(lookup.cardNo, u"1234"_s);
    EXPECT_EQ(lookup.firstName, u"Anna"_s);
    EXPECT_EQ(lookup.lastInitial, std::nullopt);
    EXPECT_EQ(lookup.sections, (QList<QuarnSection> { { u"7"_s, u"Pistolet"_s } }));

    // The word yes does not count as true, unlike " TRUE " above. Without a card_no the typed
    // number is kept with its zeros, and sections that are no list read as empty.
    const QuarnCardLookup unknown
        = decodeCardLookup(QJsonObject { { u"found"_s, u"yes"_s }, { u"sections"_s, 3 } }, u"0042"_s);
    EXPECT_FALSE(unknown.found);
    EXPECT_EQ(unknown.cardNo, u"0042"_s);
    EXPECT_TRUE(unknown.sections.isEmpty());
}

TEST(CardHolderShortName, FirstNameAndInitial)
{
    // Either part may be absent, which is not the same as empty text.
    auto lookup = [](std::optional<QString> first, std::optional<QString> initial) {
        QuarnCardLookup l;
        l.found = true;
        l.firstName = std::move(first);
        l.lastInitial = std::move(initial);
        return l;
    };
    EXPECT_EQ(cardHolderShortName(lookup(u" Anna "_s, u"K"_s)), u"Anna K."_s);
    // The dot is added only when the initial does not already end in one.
    EXPECT_EQ(cardHolderShortName(lookup(u"Anna"_s, u"K."_s)), u"Anna K."_s);
    EXPECT_EQ(cardHolderShortName(lookup(u"Anna"_s, std::nullopt)), u"Anna"_s);
    // Without a first name the initial stands alone, with no blank before it.
    EXPECT_EQ(cardHolderShortName(lookup(std::nullopt, u" K "_s)), u"K."_s);
    EXPECT_EQ(cardHolderShortName(lookup(std::nullopt, std::nullopt)), QString());
}

} // namespace
