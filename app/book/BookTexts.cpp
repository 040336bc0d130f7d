#include "book/BookTexts.h"

#include "book/BillLabels.h"
#include "book/BookCalls.h"
#include "kit/format/DateTimeFormat.h"
#include "kit/format/MoneyFormat.h"
#include "l10n/VenueLocalizations.h"

using namespace Qt::StringLiterals;

QString bookLastFirstName(const VenueBookRow& row)
{
    QStringList parts;
    for (const QString& part : { row.lastName, row.firstName }) {
        if (!part.isEmpty())
            parts << part;
    }
    return parts.join(u' ');
}

QString bookNameText(const VenueLocalizations& texts, const VenueBookRow& row)
{
    QString name = bookLastFirstName(row);
    if (name.isEmpty())
        name = texts.noNamePlaceholder();
    if (row.sectionName)
        name += u" · "_s + sectionPillText(texts, *row.sectionName, row.sectionVerified);
    return name;
}

std::optional<QString> bookPermitText(const VenueLocalizations& texts, const VenueBookRow& row)
{
    if (row.permitNumber.isEmpty() || row.permitIssuer.isEmpty())
        return std::nullopt;
    return texts.permitNoAuthority(row.permitNumber, row.permitIssuer);
}

std::optional<QString> bookAddressText(const VenueBookRow& row)
{
    if (row.basis == u"permit" || row.address.isEmpty())
        return std::nullopt;
    return row.address;
}

std::optional<QString> bookDetailText(const VenueLocalizations& texts, const VenueBookRow& row)
{
    if (auto permit = bookPermitText(texts, row))
        return permit;
    return bookAddressText(row);
}

QString bookLabelsText(const VenueBookRow& row)
{
    QStringList parts;
    if (!row.instructorName.isEmpty())
        parts << row.instructorName;
    for (const VenueTag& tag : row.tags)
        parts << tag.name;
    return parts.join(u", "_s);
}

QString bookBillText(const VenueLocalizations& texts, const VenueBookRow& row)
{
    if (!rowHasBill(row))
        return u"-"_s;
    QString text = formatCents(row.totalCents);
    if (row.dueCents >= 1)
        text += u'\n' + texts.due(formatCents(row.dueCents));
    return text;
}

QStringList bookPaymentLines(const VenueLocalizations& texts, const VenueBookRow& row)
{
    if (row.method == u"cash")
        return { texts.cash() };
    if (row.method == u"card")
        return { texts.card() };
    if (row.method == u"mixed")
        return { texts.cash() + u' ' + formatCents(row.cashCents),
            texts.card() + u' ' + formatCents(row.cardCents) };
    return {};
}

QString bookStateText(const VenueLocalizations& texts, const VenueBookRow& row)
{
    if (row.state == u"left")
        return texts.left();
    if (row.state == u"settled")
        return texts.liquidado();
    return texts.visitPresent();
}

QString bookSourceLabel(const VenueLocalizations& texts, const QString& source)
{
    if (source == u"tablet")
        return texts.entranceTablet();
    if (source == u"ferrin")
        return texts.ferrinApp();
    if (source == u"lodan")
        return texts.lodanAppNameText();
    return {};
}

QString bookSectionText(const VenueLocalizations& texts, const QString& sectionName, bool verified)
{
    return verified ? sectionName : sectionName + u" ("_s + texts.sectionUnverified() + u')';
}

bool hasDrawnSignature(const VenueBookRow& row)
{
    if (!row.signature)
        return false;
    for (const auto& stroke : row.signature->strokes) {
        if (!stroke.isEmpty())
            return true;
    }
    return false;
}

QStringList bookColumnHeaders(const VenueLocalizations& texts)
{
    return { texts.visitDay(), texts.entry(), texts.exit(), texts.visitorColumn(), texts.visitBasis(),
        texts.lane(), texts.instructorAndTags(), texts.bill(), texts.payment(), texts.status() };
}
