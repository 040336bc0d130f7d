#include "shell/nav/RailEntry.h"

#include "kit/theme/LodanColors.h"
#include "kit/theme/ThemeContext.h"
#include "support/KitTestHost.h"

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
        EXPECT_TRUE(entry->isChecked());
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
