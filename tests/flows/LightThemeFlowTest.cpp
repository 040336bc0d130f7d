// The program started with the light theme mode stored: what its screens look like and whether a
// focused field can be found on them.
#include "core/store/StoredKeys.h"
#include "flows/ProgramFlowFixture.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/KitTextField.h"
#include "support/ScreenChecks.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

struct LightThemeFlow : ProgramFlowFixture {
    void SetUp() override
    {
        ProgramFlowFixture::SetUp();
        preferences->setText(QString::fromLatin1(kThemeModeKey), u"light"_s);
    }
};

TEST_F(LightThemeFlow, TheFocusedSignInFieldsBorderStandsOutOfItsFill)
{
    startProgram();
    auto* email = waitFor<kit::KitTextField>(u"quarn_login_email"_s);
    ASSERT_TRUE(email);
    QLineEdit* edit = email->lineEdit();
    edit->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(waitUntil([&] { return edit->hasFocus(); }));
    ASSERT_EQ(kit::themeOf(edit)->brightness, kit::Brightness::light);
    drainEvents();

    // Across the field's left edge at half its height: the strongest step from the fill.
    const QImage picture = edit->grab().toImage();
    const qreal ratio = picture.devicePixelRatio();
    const int y = int(picture.height() / 2);
    const QRgb fill = picture.pixel(int(8 * ratio), y);
    double strongest = 1;
    for (int x = 0; x < int(4 * ratio); ++x)
        strongest = std::max(strongest, contrastRatio(picture.pixel(x, y), fill));
    EXPECT_GE(strongest, 3.0) << "the focus border against the field's fill";
}

} // namespace
