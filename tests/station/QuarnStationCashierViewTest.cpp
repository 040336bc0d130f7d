// The station cashier view: the venue shell it asks for and its key per working person.
#include "station/QuarnStationCashierView.h"

#include "kit/theme/ThemeContext.h"
#include "support/KitTestHost.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(QuarnStationCashierView, AsksForTheStationsVenueWithEveryTabKeyedByTheWorker)
{
    KitTestHost host;
    StationInfo station;
    station.id = u"st-1"_s;
    station.label = u"Desk 1"_s;
    station.orgId = u"org-9"_s;
    station.venueId = u"v-3"_s;
    QList<VenueShellSpec> specs;
    QList<kit::ThemePtr> themes;
    VenueShellBuilder shell = [&](VenueShellSpec spec, QWidget* parent) {
        specs << spec;
        themes << kit::themeOf(parent);
        return new QWidget(parent);
    };
    auto* anna = host.add(new QuarnStationCashierView(station, u"p-anna"_s, shell, {}, &host.root));
    station.orgName = u"Bractwo"_s;
    auto* jan = host.add(new QuarnStationCashierView(station, u"h-jan"_s, shell, {}, &host.root));
    host.show();
    ASSERT_EQ(specs.size(), 2);
    EXPECT_EQ(anna->shell()->objectName(), u"station_venue_st-1_p-anna"_s);
    EXPECT_EQ(jan->shell()->objectName(), u"station_venue_st-1_h-jan"_s);
    EXPECT_NE(anna->findChild<QWidget*>(u"quarn_station_cashier"_s), nullptr);
    // Without an organisation name the station's label stands for it.
    EXPECT_EQ(specs[0].organisation.name, u"Desk 1"_s);
    EXPECT_EQ(specs[1].organisation.name, u"Bractwo"_s);
    EXPECT_EQ(specs[0].organisation.id, u"org-9"_s);
    EXPECT_EQ(specs[0].organisation.kind, u"club"_s);
    EXPECT_EQ(specs[0].fixedVenueId, u"v-3"_s);
    EXPECT_EQ(specs[0].allowedTabs.size(), 9);
    // The dark venue theme, compact or regular by the window's width.
    EXPECT_TRUE(themes[0] == kit::cachedLodanTheme(kit::LodanThemeVariant::ciemny, true)
        || themes[0] == kit::cachedLodanTheme(kit::LodanThemeVariant::ciemny, false));
}

} // namespace
