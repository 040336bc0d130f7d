// A choice that makes the view build its content again deletes the control that carried it while
// the control's own handler is still running, and the callback then goes on with what it
// captured. Under AddressSanitizer a control that is not safe for that fails here.
#include "kit/kiosk/QuarnPinPadKey.h"
#include "kit/kiosk/ZelmorButton.h"
#include "kit/kiosk/ZelmorCheckRow.h"
#include "kit/kiosk/ZelmorSelectField.h"
#include "kit/venue/KitTextField.h"
#include "kit/venue/LodanCards.h"
#include "kit/venue/LodanChoiceChips.h"
#include "kit/venue/LodanSelect.h"
#include "kit/venue/LodanSwitchRow.h"
#include "kit/venue/LodanToolbarButton.h"
#include "kit/venue/VenueKpiTile.h"
#include "support/KitTestHost.h"
#include "support/WaitUntil.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Qt::StringLiterals;
using namespace kit;

using Choose = std::function<void(const QString& value)>;

// A view that deletes its control at once and makes it again on every choice.
struct RebuildingView {
    KitTestHost host;
    // Makes one control around the callback it is given. It is kept, not used once, because each
    // choice calls it again.
    std::function<QWidget*(Choose)> make;
    QWidget* control = nullptr;
    int builds = 0;
    QStringList chosen;

    // Runs first from the test, then from inside the callback of the control it deletes. For a
    // first choice of "junior", build() deletes control 1 and makes control 2, and only then does
    // the callback append "build 1: junior" to `chosen`.
    void build()
    {
        // Deleted on the spot and not with deleteLater(), so the control is gone before its
        // handler returns. On the first build the pointer is null, and deleting null does nothing.
        delete control;
        ++builds;
        const QString label = u"build "_s + QString::number(builds);
        // `label` is captured by value and tells which control made the choice. After the inner
        // build() the lambda still reads `label` and `this` from its own captures, so the control
        // must keep the callback alive beyond its own destruction.
        control = host.add(make([this, label](const QString& value) {
            build();
            chosen << label + u": "_s + value;
        }));
        control->setObjectName(u"control"_s);
        control->show();
    }
};

void tapCentre(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Opens the select and clicks the option in its menu with the mouse, as a user does: the menu's own
// mouse handling is what must survive the choice.
void chooseInMenu(QWidget* control, const QString& label)
{
    // The cast goes to the common base because LodanSelect is a template, and Qt's meta-object
    // system does not support templates. A failed ASSERT here leaves only this function; the
    // test's own wait for a choice then fails too.
    auto* select = qobject_cast<LodanSelectBase*>(control);
    ASSERT_NE(select, nullptr);
    tapCentre(select);
    ASSERT_TRUE(waitUntil([&] { return select->menu() && select->menu()->isVisible(); }));
    QMenu* menu = select->menu();
    for (QAction* action : menu->actions()) {
        if (action->text() == label) {
            // The position is worked out before the click, while the menu is certain to exist.
            const QPoint at = menu->actionGeometry(action).center();
            QTest::mouseMove(menu, at);
            QTest::mouseClick(menu, Qt::LeftButton, {}, at);
            // The choice deletes the select, so neither the menu nor its remaining actions may be
            // touched after the click. Going on with the loop would do that.
            return;
        }
    }
    // Reached only if no action carries the label, so a changed text is reported by name and not
    // as a bare timeout.
    FAIL() << "no option " << label.toStdString();
}

TEST(KitControlRebuiltByItsChoice, TheCallbackFinishesAndTheNewControlTakesTheNextChoice)
{
    // `make` builds the control, `act` makes one choice on it the way a user would, and `value` is
    // what the callback must receive.
    struct Case {
        const char* name;
        std::function<QWidget*(Choose)> make;
        std::function<void(QWidget*)> act;
        QString value;
    };
    // Value and label differ in their first letter. The menu is searched by the label "Junior",
    // while the callback must hand over the value "junior".
    const QList<LodanSelectOption<QString>> kinds { { u"adult"_s, u"Adult"_s },
        { u"junior"_s, u"Junior"_s } };
    const Case cases[] = {
        { "select, option clicked in its menu",
            [&](Choose choose) {
                return new LodanSelect<QString>(std::nullopt, kinds,
                    [choose](const QString& value) { choose(value); }, { .label = u"Kind"_s });
            },
            [](QWidget* w) { chooseInMenu(w, u"Junior"_s); }, u"junior"_s },
        { "chip group",
            [](Choose choose) {
                // The last argument names each chip after its value, which gives "chip-invoice"
                // for the tap below to find. A cleared choice would arrive as an empty string.
                return new LodanChoiceChips<QString>(
                    { { u"receipt"_s, u"Receipt"_s }, { u"invoice"_s, u"Invoice"_s } }, std::nullopt,
                    [choose](std::optional<QString> value) { choose(value.value_or(QString())); }, {},
                    [](const QString& v) { return u"chip-"_s + v; });
            },
            [](QWidget* w) { tapCentre(w->findChild<QWidget*>(u"chip-invoice"_s)); }, u"invoice"_s },
        { "single chip",
            [](Choose choose) {
                // The callback of a single chip carries no value, so a fixed word stands in for
                // it. The other controls without a value do the same.
                return new LodanChip(u"Member"_s, false, false, [choose] { choose(u"member"_s); });
            },
            tapCentre, u"member"_s },
        { "switch row",
            [](Choose choose) {
                // The row starts off, so a tap reports "on". The rebuilt row starts off again,
                // which is why the second tap also gives "on" and not "off".
                return new LodanSwitchRow(
                    u"Open"_s, std::nullopt, false, [choose](bool on) { choose(on ? u"on"_s : u"off"_s); });
            },
            tapCentre, u"on"_s },
        { "toolbar button",
            [](Choose choose) {
                return new LodanToolbarButton(u"Print"_s, [choose] { choose(u"print"_s); });
            },
            tapCentre, u"print"_s },
        { "list tile",
            [](Choose choose) {
                return new LodanListTileCard(u"Lane 3"_s, std::nullopt, [choose] { choose(u"lane"_s); });
            },
            tapCentre, u"lane"_s },
        { "key figure",
            [](Choose choose) {
                return new VenueKpiTile(
                    { .label = u"Visits"_s, .value = u"12"_s, .onTap = [choose] { choose(u"visits"_s); } });
            },
            tapCentre, u"visits"_s },
        { "kiosk option",
            [](Choose choose) {
                return new ZelmorButton(u"Pistol"_s, false, [choose] { choose(u"pistol"_s); });
            },
            tapCentre, u"pistol"_s },
        { "kiosk check row",
            [](Choose choose) {
                return new ZelmorCheckRow(
                    u"Rules read"_s, false, [choose](bool on) { choose(on ? u"on"_s : u"off"_s); });
            },
            tapCentre, u"on"_s },
        { "kiosk select field",
            [](Choose choose) {
                return new ZelmorSelectField(u"Lane"_s, u"3"_s, [choose] { choose(u"lane"_s); });
            },
            tapCentre, u"lane"_s },
        { "PIN key",
            [](Choose choose) {
                return new QuarnPinPadKey(
                    u"7"_s, u"7"_s, [choose] { choose(u"7"_s); }, false);
            },
            tapCentre, u"7"_s },
        { "text field, Enter",
            [](Choose choose) {
                KitTextFieldOptions options;
                options.key = u"name"_s;
                options.onSubmitted = [choose](const QString& text) { choose(text); };
                return new KitTextField(u"Name"_s, 40, options);
            },
            [](QWidget* w) {
                QLineEdit* edit = static_cast<KitTextField*>(w)->lineEdit();
                // The text comes out as "Ann" both times because the rebuilt field starts empty.
                // The callback runs while the line edit is still handling the Return key.
                QTest::keyClicks(edit, u"Ann"_s);
                QTest::keyClick(edit, Qt::Key_Return);
            },
            u"Ann"_s },
    };
    for (const Case& c : cases) {
        // Adds the case's name to each failure message, since all cases share the same checks.
        SCOPED_TRACE(c.name);
        // A new view for each case starts again with no builds and no choices, which the exact
        // numbers below rely on.
        auto view = std::make_unique<RebuildingView>();
        view->make = c.make;
        view->build();
        view->host.show();
        c.act(view->control);
        // Waits for `chosen` and not for `builds`, because the entry is added last: once it is
        // there, the callback has got past the rebuild.
        ASSERT_TRUE(waitUntil([&] { return !view->chosen.isEmpty(); }));
        EXPECT_EQ(view->chosen, QStringList { u"build 1: "_s + c.value });
        // One build by the test and one by the choice. A third would mean that a single choice had
        // called the callback twice.
        EXPECT_EQ(view->builds, 2);

        // The control made by the rebuild works the same.
        c.act(view->control);
        ASSERT_TRUE(waitUntil([&] { return view->chosen.size() == 2; }));
        EXPECT_EQ(view->chosen.last(), u"build 2: "_s + c.value);
    }
}

} // namespace
