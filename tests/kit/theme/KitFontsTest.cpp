// The bundled families: every weight the themes name resolves to its own file, and digits keep
// one advance width, which is what the tabular style relies on.
#include "kit/theme/KitFonts.h"

#include "kit/theme/TextStyle.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>

#include <gtest/gtest.h>

using namespace kit;

TEST(KitFonts, BundledFilesRegisterAndResolvePerWeight)
{
    ASSERT_TRUE(ensureKitFonts());
    EXPECT_TRUE(QFile::exists(QLatin1String(kNotoSansRegularAsset)));
    EXPECT_TRUE(QFile::exists(QLatin1String(kNotoSansBoldAsset)));

    const struct {
        const char* family;
        int weight;
    } faces[] = { { kPlexFamily, 400 }, { kPlexFamily, 500 }, { kPlexFamily, 600 }, { kPlexFamily, 700 },
        { kNotoFamily, 400 }, { kNotoFamily, 700 } };
    for (const auto& face : faces) {
        TextStyle s;
        s.families = { QLatin1String(face.family) };
        s.size = 14;
        s.weight = face.weight;
        const QFontInfo info(s.font());
        EXPECT_EQ(info.family(), QLatin1String(face.family)) << face.family << " " << face.weight;
        EXPECT_EQ(info.weight(), face.weight) << face.family << " " << face.weight;
    }
}

TEST(KitFonts, DigitsShareOneAdvance)
{
    ensureKitFonts();
    for (const char* family : { kPlexFamily, kNotoFamily }) {
        for (int weight : { 400, 600, 700 }) {
            TextStyle s;
            s.families = { QLatin1String(family) };
            s.size = 28;
            s.weight = weight;
            const QFontMetricsF m(s.font());
            const qreal zero = m.horizontalAdvance(QStringLiteral("00"));
            // Pairs catch kerning between digits as well as different glyph widths.
            for (const char* pair : { "11", "17", "71", "44", "19", "01", "10" })
                EXPECT_NEAR(m.horizontalAdvance(QLatin1String(pair)), zero, 0.01) << family << weight << pair;
        }
    }
}

TEST(KitFonts, HalfPixelSizesSurvive)
{
    TextStyle s;
    s.size = 13.5;
    EXPECT_NEAR(s.font().pointSizeF() * 96.0 / 72.0, 13.5, 1e-6);
    s.height = 1.25;
    EXPECT_NEAR(s.lineHeight(), 16.875, 1e-9);
}
