/*
 * Checks how codes stored with bills and entries turn into Polish labels, and what each label
 * function gives for a code it does not know. Most expected texts are read from the same
 * catalogue, so rewording a translation does not break the test.
 */
#include "book/BillLabels.h"

#include "l10n/CatalogueLookup.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

TEST(BillLabels, CodesMapExactlyAndUnknownCodesFallBack)
{
    const auto pl = lookupVenueLocalizations(QLocale(QLocale::Polish));
    const VenueLocalizations& t = *pl;

    // The fallback differs by function: an unknown price kind reads as other(), an unknown unit as
    // perItem(), an unknown payment method or author as an empty text. Matching respects case, so
    // "ZW" is taken for a rate and gives "ZW%", while "zw" gives exempt().
    const struct {
        QString (*label)(const VenueLocalizations&, const QString&);
        const char* code;
        QString text;
    } cases[] = {
        { priceKindLabel, "lane", t.lanePart() },
        { priceKindLabel, "ammo", t.ammunition() },
        { priceKindLabel, "competition_fee", t.competitionFee() },
        { priceKindLabel, "Lane", t.other() },
        { priceKindLabel, "", t.other() },
        { priceUnitLabel, "per_30min", t.per30Min() },
        { priceUnitLabel, "per_hour", t.perHour() },
        { priceUnitLabel, "per_day", t.perItem() },
        { vatRateLabel, "zw", t.exempt() },
        { vatRateLabel, "np", t.notSubjectToVat() },
        { vatRateLabel, "23", u"23%"_s },
        { vatRateLabel, "ZW", u"ZW%"_s },
        { paymentMethodLabel, "mixed", t.cashAndCard() },
        { paymentMethodLabel, "transfer", u""_s },
        { authorKindLabel, "lodan", t.lodanAppNameText() },
        { authorKindLabel, "kiosk", t.fromTheDesk() },
        { authorKindLabel, "robot", u""_s },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.label(t, QString::fromUtf8(c.code)), c.text) << c.code;

    // The flag chooses between two wordings for the same section name.
    EXPECT_EQ(sectionPillText(t, u"Juniorzy"_s, true), u"Sekcja: Juniorzy"_s);
    EXPECT_EQ(sectionPillText(t, u"Juniorzy"_s, false), t.sectionDeclared(u"Juniorzy"_s));
}

} // namespace
