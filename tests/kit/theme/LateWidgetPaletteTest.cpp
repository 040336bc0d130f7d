// Widgets that join a themed screen after it was shown: a message that appears, a form built once
// its data came, a page that opens in a scroll area. They take the theme's text colours like the
// widgets that were there from the start, also after the theme changes with the screen open.
#include "kit/theme/ThemeContext.h"
#include "kit/theme/ThemePalette.h"
#include "kit/theme/Themes.h"
#include "support/KitTestHost.h"
#include "support/ScreenChecks.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

using namespace kit;

namespace {

// A label, a PIN field and a check box in a box of their own, built apart from any screen.
QWidget* lateControls(const QString& tag)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    auto* label = new QLabel(tag + QStringLiteral(" label"), box);
    auto* pin = new QLineEdit(QStringLiteral("1234"), box);
    pin->setEchoMode(QLineEdit::Password);
    auto* check = new QCheckBox(tag + QStringLiteral(" check"), box);
    for (QWidget* w : std::initializer_list<QWidget*> { label, pin, check }) {
        w->setObjectName(tag + QLatin1Char('-') + QString::fromLatin1(w->metaObject()->className()));
        column->addWidget(w);
    }
    return box;
}

std::string colourName(const QColor& c)
{
    return c.name(QColor::HexArgb).toStdString();
}

// The ways a screen adds to a shown tree.
struct Arrival {
    const char* name;
    std::function<void(QVBoxLayout*, QWidget*)> add;
};

const Arrival kArrivals[] = {
    { "in the layout", [](QVBoxLayout* layout, QWidget* box) { layout->addWidget(box); } },
    { "in a scroll area",
        [](QVBoxLayout* layout, QWidget* box) {
            auto* scroll = new QScrollArea;
            scroll->setWidgetResizable(true);
            layout->addWidget(scroll);
            scroll->setWidget(box);
        } },
    { "under a sheet of its own",
        [](QVBoxLayout* layout, QWidget* box) {
            box->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));
            layout->addWidget(box);
        } },
};

// Every label, field and check box under root draws the theme's text colour, readable in the picture.
void expectThemeText(QWidget& root, const ThemeData& theme, const char* when)
{
    QApplication::processEvents();
    const QPalette want = paletteFor(theme);
    for (auto* w : root.findChildren<QWidget*>()) {
        if (!qobject_cast<QLabel*>(w) && !qobject_cast<QLineEdit*>(w) && !qobject_cast<QCheckBox*>(w))
            continue;
        for (auto role : { QPalette::WindowText, QPalette::Text })
            EXPECT_EQ(colourName(w->palette().color(role)), colourName(want.color(role)))
                << when << ": " << w->objectName().toStdString() << " role " << role;
    }
    EXPECT_TRUE(textContrastAtLeast(&root)) << when;
}

} // namespace

TEST(KitLateWidgets, TakeTheThemeTextColoursAndFollowASwitch)
{
    const ThemePtr light = buildQuarnLightTheme();
    for (const ThemePtr& dark :
        { buildQuarnDarkTheme(), cachedLodanTheme(LodanThemeVariant::ciemny, false) }) {
        KitTestHost screen(dark, { 420, 640 });
        screen.add(new QLabel(QStringLiteral("there from the start")));
        screen.show();
        for (const Arrival& arrival : kArrivals)
            arrival.add(screen.layout, lateControls(QString::fromLatin1(arrival.name)));
        expectThemeText(screen.root, *dark, "added while shown");

        setWidgetTheme(&screen.root, light);
        expectThemeText(screen.root, *light, "after the switch to light");
        screen.add(lateControls(QStringLiteral("after the switch")));
        expectThemeText(screen.root, *light, "added after the switch");

        setWidgetTheme(&screen.root, dark);
        expectThemeText(screen.root, *dark, "after the switch back");
    }
}

TEST(KitLateWidgets, KeepAColourAScreenSetOnPurpose)
{
    KitTestHost screen(buildQuarnDarkTheme());
    screen.show();
    auto* label = screen.add(lateControls(QStringLiteral("own")))->findChild<QLabel*>();
    QApplication::processEvents();
    // Set once the label took the theme, as a screen does when a state changes.
    QPalette own = label->palette();
    own.setColor(QPalette::WindowText, QColor(0xff, 0xb0, 0x20));
    label->setPalette(own);
    QApplication::processEvents();
    EXPECT_EQ(colourName(label->palette().color(QPalette::WindowText)), "#ffffb020");
}
