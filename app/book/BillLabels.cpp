/*
 * Turns codes into catalogue texts by plain comparison, without keeping any state. Price kinds and
 * units fall back to a general label when the code is unknown, while payment methods and author
 * kinds give an empty string that callers have to expect.
 */
#include "book/BillLabels.h"

QString priceKindLabel(const VenueLocalizations& texts, const QString& kind)
{
    if (kind == u"lane")
        return texts.lanePart();
    if (kind == u"instructor")
        return texts.instructor();
    if (kind == u"ammo")
        return texts.ammunition();
    if (kind == u"weapon")
        return texts.weaponRental();
    if (kind == u"target")
        return texts.targets();
    if (kind == u"package")
        return texts.package();
    if (kind == u"competition_fee")
        return texts.competitionFee();
    return texts.other();
}

QString priceUnitLabel(const VenueLocalizations& texts, const QString& unit)
{
    if (unit == u"per_30min")
        return texts.per30Min();
    if (unit == u"per_hour")
        return texts.perHour();
    // Any unit not matched above reads as per item, so a new unit code needs its own branch or it
    // is shown with this label.
    return texts.perItem();
}

QString vatRateLabel(const VenueLocalizations& texts, const QString& rate)
{
    if (rate == u"zw")
        return texts.exempt();
    if (rate == u"np")
        return texts.notSubjectToVat();
    // The rate is not parsed, just given a sign: "23" becomes "23%" and "0" becomes "0%".
    return rate + u'%';
}

QString paymentMethodLabel(const VenueLocalizations& texts, const QString& method)
{
    if (method == u"cash")
        return texts.cash();
    if (method == u"card")
        return texts.card();
    if (method == u"mixed")
        return texts.cashAndCard();
    return {};
}

QString authorKindLabel(const VenueLocalizations& texts, const QString& authorKind)
{
    if (authorKind == u"lodan")
        return texts.lodanAppNameText();
    if (authorKind == u"helper" || authorKind == u"staff" || authorKind == u"kiosk")
        return texts.fromTheDesk();
    return {};
}

QString sectionPillText(const VenueLocalizations& texts, const QString& sectionName, bool verified)
{
    return verified ? texts.sectionVerified(sectionName) : texts.sectionDeclared(sectionName);
}
