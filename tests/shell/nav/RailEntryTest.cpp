#include "shell/nav/RailEntry.h"

#include "kit/theme/LodanColors.h"
#include "kit/theme/ThemeContext.h"
#include "support/KitTestHost.h"
#include "support/ScreenChecks.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(RailEntry, CompactShowsTheLabelAsTooltipAndASelectedEntryHasTheBarInBothForms)
{
    KitTestHost host;
    const kit::LodanColors colors = kit::lodanColorsOf(&host.root);
    for (const bool collapsed : { true, false }) {
        SCOPED_TRACE(collapsed);
        auto* entry = new RailEntry(
            u"venue-tab-pool"_s, kit::LodanGlyph::people, u"Kasa"_s, collapsed, true, [] {}, &host.root);
        entry->setFixedWidth(collapsed ? 64 : 232);
        host.add(entry);
        host.show();
        EXPECT_EQ(entry->toolTip().isEmpty(), !collapsed);
        EXPECT_EQ(entry->accessibleName(), u"Kasa"_s);
        EXPECT_TRUE(entry->isSelected());
        const QRectF area = entry->tapArea();
        EXPECT_EQ(area.left(), 8);
        EXPECT_EQ(area.height(), RailEntry::entryHeight - 2);
        if (collapsed)
            EXPECT_EQ(area.width(), 48);
        const QImage picture = entry->grab().toImage();
        // The accent bar along the area's left edge, 8 from its top and bottom.
        EXPECT_EQ(picture.pixelColor(9, entry->height() / 2).name(), colors.accent.name());
        EXPECT_NE(picture.pixelColor(9, 4).name(), colors.accent.name());
        delete entry;
    }
}

// The rail's longest label, in the languages of the venue, is shown whole in the expanded rail: it
// takes a second line and the entry grows; a label short enough keeps the one-line row.
TEST(RailEntry, ALongLabelTakesTwoLinesInsteadOfBeingCut)
{
    KitTestHost host;
    const QString labels[] = {
        u"Set this computer up as a cash desk station"_s,
        u"Diesen Computer als Kassenstation einrichten"_s,
        u"Skonfiguruj ten komputer jako stację kasową"_s,
    };
    for (const QString& label : labels) {
        SCOPED_TRACE(label.toStdString());
        auto* entry = new RailEntry(
            u"quarn_nav_station_register"_s, kit::LodanGlyph::monitor, label, false, std::nullopt, [] {},
            &host.root);
        entry->setFixedWidth(232);
        host.add(entry);
        host.show();
        const QStringList lines = entry->shownLines();
        EXPECT_EQ(lines.join(u' '), label);
        EXPECT_EQ(lines.size(), 2);
        EXPECT_GE(entry->height(), 2 * QFontMetrics(entry->font()).lineSpacing() + 16);
        delete entry;
    }
    auto* shortEntry = new RailEntry(
        u"quarn_nav_contact"_s, kit::LodanGlyph::envelope, u"Contact"_s, false, std::nullopt, [] {},
        &host.root);
    shortEntry->setFixedWidth(232);
    host.add(shortEntry);
    host.show();
    EXPECT_EQ(shortEntry->shownLines(), QStringList { u"Contact"_s });
    EXPECT_EQ(shortEntry->height(), RailEntry::entryHeight);
}

// The keyboard's ring on an entry, chosen or not, folded or not: the pixels that change by at least
// 3:1 when the entry takes the focus go all round its area.
TEST(RailEntry, TheFocusRingStandsOutAllRound)
{
    KitTestHost host;
    for (const bool selected : { false, true })
        for (const bool collapsed : { true, false }) {
            SCOPED_TRACE(testing::Message() << "selected " << selected << ", collapsed " << collapsed);
            auto* other = host.add(new RailEntry(
                u"quarn_nav_contact"_s, kit::LodanGlyph::envelope, u"Kontakt"_s, collapsed, std::nullopt,
                [] {}, &host.root));
            auto* entry = host.add(new RailEntry(
                u"venue-tab-pool"_s, kit::LodanGlyph::people, u"Kasa"_s, collapsed, selected, [] {},
                &host.root));
            entry->setFixedWidth(collapsed ? 64 : 232);
            host.show();
            int ring = 0;
            ASSERT_TRUE(focusCuePixels(entry, other, &ring));
            const QRectF area = entry->tapArea();
            EXPECT_GE(ring, int(2 * (area.width() + area.height()) * entry->devicePixelRatioF()))
                << "pixels that change by 3:1 with the focus";
            delete entry;
            delete other;
        }
}
