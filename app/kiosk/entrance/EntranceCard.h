#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// A club section offered at the entrance.
struct QuarnSection {
    QString id; // never empty
    QString name; // trimmed, never empty
    friend bool operator==(const QuarnSection&, const QuarnSection&) = default;
};

// What the server knows about a zorar card.
struct QuarnCardLookup {
    bool found = false;
    QString cardNo;
    std::optional<QString> firstName;
    std::optional<QString> lastInitial;
    QList<QuarnSection> sections;
    friend bool operator==(const QuarnCardLookup&, const QuarnCardLookup&) = default;
};

// The sections of a reply value: map items with a non-empty id and a non-blank name, names trimmed;
// anything that is not a list gives none.
QList<QuarnSection> decodeQuarnSections(const QJsonValue& value);
// A card lookup reply; the number that was sent stands in for a missing card_no.
QuarnCardLookup decodeCardLookup(const QJsonObject& reply, const QString& sentNumber);

// The card number in a typed or scanned text: 1 to 20 bare digits (leading zeros kept), else the
// number in a card page's address; none otherwise.
std::optional<QString> normalizeCardInput(const QString& text);
// The digits after "/c/" of an http(s) address on the card site (with or without www), however many.
std::optional<QString> cardNumberFromUrl(const QString& text);
// The same for a card site on another host; the host is matched literally.
std::optional<QString> cardNumberFromUrl(const QString& text, const QString& cardSiteHost);

// The card site's host, a setting of the build.
QString cardSiteHost();

// The greeting name of a found card: the first name and the last name's initial with a point.
QString cardHolderShortName(const QuarnCardLookup& lookup);
