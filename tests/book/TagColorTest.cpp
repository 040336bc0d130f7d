/*
 * Runs tagColor over a table of names with the dark palette: seven lower-case names give fixed
 * colours, while the other names tried, a capitalised one and an empty one included, give the
 * palette's muted text colour.
 */
#include "book/TagColor.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

TEST(TagColor, NamesCompareExactlyAndEverythingElseIsMuted)
{
    const kit::LodanColors& c = kit::LodanColors::dark();
    const struct {
        const char* name;
        QColor color;
    } cases[] = {
        { "blue", QColor(0x4A, 0x90, 0xE2) },
        { "green", QColor(0x34, 0xC7, 0x59) },
        { "amber", QColor(0xF5, 0x9E, 0x0B) },
        { "red", QColor(0xFF, 0x3B, 0x30) },
        { "violet", QColor(0x8B, 0x5C, 0xF6) },
        { "teal", QColor(0x14, 0xB8, 0xA6) },
        { "pink", QColor(0xEC, 0x48, 0x99) },
        { "gray", c.textMuted },
        { "grey", c.textMuted },
        { "Blue", c.textMuted },
        { "", c.textMuted },
    };
    for (const auto& k : cases)
        EXPECT_EQ(tagColor(c, QString::fromUtf8(k.name)).rgba(), k.color.rgba()) << k.name;
    // Pins the fallback itself: the table reads it from the same palette and would pass whatever
    // value it held.
    EXPECT_EQ(c.textMuted, QColor(0x88, 0x95, 0xA7));
}

} // namespace
