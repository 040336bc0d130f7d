// Screens for review: the venue shell in its frame (wide rail, collapsed rail, drawer; ranks 1, 2
// and 3; a switched-off venue) and the contact dialog in each of its states, in Polish and German,
// in the themes they open under, written to build/screenshots/shell-<state>.png.
#include "core/venue/VenueListStore.h"
#include "kit/theme/Themes.h"
#include "shell/ShellFixture.h"
#include "shell/nav/CashierFrame.h"
#include "shell/support/SupportMessageDialog.h"
#include "shell/venue/VenueShell.h"
#include "support/HeldAwait.h"
#include "support/ScreenChecks.h"
#include "support/WaitUntil.h"

#include <QJsonArray>
#include <QLabel>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace {

// The locale picks the texts on screen; the code only goes into the picture's name.
struct Language {
    QLocale::Language language;
    const char* code;
};
const Language kLanguages[] = { { QLocale::Polish, "pl" }, { QLocale::German, "de" } };

// Holds a function instead of a finished theme, so nothing is built while the static tables are
// initialised.
struct Theme {
    const char* name;
    kit::ThemePtr (*build)();
};
// Fixes the arguments, since Theme::build takes a function without any.
kit::ThemePtr venueTheme()
{
    return kit::cachedLodanTheme(kit::LodanThemeVariant::ciemny, false);
}
// The venue side has one set of colours, the dark one; the contact dialog also opens over the
// kiosk and station screens, in their light and dark themes.
const Theme kVenueThemes[] = { { "dark", &venueTheme } };
// The names end the picture names, so they must differ or one theme's picture would overwrite
// another's.
const Theme kThemes[] = { { "venue", &venueTheme }, { "dark", &kit::buildQuarnDarkTheme },
    { "light", &kit::buildQuarnLightTheme } };

// Rank and the enabled flag vary per picture, and the flag applies to v1 alone: v2 carries no such
// key. With v1 switched off the list therefore still holds two venues.
QJsonObject venueList(qint64 rank, bool enabled = true)
{
    const QJsonArray venues {
        QJsonObject { { u"venue_id"_s, u"v1"_s },
            { u"name"_s, u"Strzelnica Sportowa im. Jana Kowalskiego w Dąbrowie Górniczej"_s },
            { u"is_home"_s, true }, { u"enabled"_s, enabled },
            { u"quarn"_s, QJsonObject { { u"mode"_s, u"write"_s } } } },
        QJsonObject { { u"venue_id"_s, u"v2"_s }, { u"name"_s, u"Oś zewnętrzna"_s },
            { u"quarn"_s, QJsonObject { { u"mode"_s, u"write"_s } } } },
    };
    return { { u"rank"_s, rank }, { u"venues"_s, venues } };
}

// A picture is made in a fixed order: reset(), the server's replies, open(), then the shell or a
// dialog, and the screenshot last. The server and `sources` belong to the fixture and survive
// reset(), so what is set on them holds for the following pictures too.
struct ShellGallery : ShellFixture {
    void open(const Language& l, const Theme& theme, QSize size)
    {
        // start() brings up the window in its default theme; locale and theme are then replaced
        // while the window has no screen in it, so the screen is built with the right ones.
        start({}, size);
        host->scope->setLocale(QLocale(l.language));
        kit::setWidgetTheme(&host->root, theme.build());
        host->layout->setContentsMargins(0, 0, 0, 0);
    }
    // Builds the venue shell with all its tabs allowed and returns it once its model is there. The
    // host keeps the widget, so the pointer is good until the next reset().
    VenueShell* shell(int tab = 0)
    {
        VenueShellRequest spec;
        spec.orgId = u"org1"_s;
        spec.organisation = { u"org1"_s, u"Klub"_s };
        spec.allowedTabs = QSet<VenueShellTab>(allVenueShellTabs().begin(), allVenueShellTabs().end());
        spec.pageFrame = buildCashierFrame;
        // The cast is unchecked and relies on buildVenueShell making a VenueShell.
        auto* view = host->add(static_cast<VenueShell*>(buildVenueShell(spec, &host->root)));
        host->show();
        waitUntil([&] { return view->model().has_value(); });
        // Tab 0 means that the shell keeps the tab it opened on.
        if (tab)
            view->selectTab(tab);
        QApplication::processEvents();
        return view;
    }
    // Joins the name from state, language and theme, such as wide-rank3-pl-dark. A failed ASSERT
    // leaves this function only, so the caller's loop still goes on to its next picture.
    void shoot(const QString& state, const Language& l, const Theme& theme, ScreenCheckOptions options = {})
    {
        // The page's own load ends first, else the picture catches it half way.
        ASSERT_TRUE(waitUntil([&] { return pageSettled(); })) << state.toStdString();
        QApplication::processEvents();
        EXPECT_TRUE(screenshotLooksRight(&host->root, u"shell"_s,
            state + u'-' + QString::fromLatin1(l.code) + u'-' + QString::fromLatin1(theme.name), options));
    }
    void reset()
    {
        scope.reset();
        host.reset();
    }
};

} // namespace

TEST_F(ShellGallery, RailModesRanksAndNotices)
{
    // Set before open(), because the scope hands out `sources` as they are when the provider is
    // read.
    sources.clubs = [] {
        return ShellClubs { { VenueOrganisation { u"org1"_s, u"Klub"_s } }, std::nullopt };
    };
    servePoolPage();
    struct Shot {
        const char* state;
        qint64 rank;
        bool enabled;
        QSize size;
        bool drawer;
    };
    // The width picks the rail: wide at 1300, collapsed at 1100, a drawer at 650. The two shots at
    // 650 differ in whether the drawer is open.
    const Shot shots[] = {
        { "wide-rank3", 3, true, { 1300, 820 }, false },
        { "collapsed-rank2", 2, true, { 1100, 720 }, false },
        { "drawer-rank1", 1, true, { 650, 720 }, true },
        { "narrow-rank1", 1, true, { 650, 720 }, false },
        { "disabled-venue", 3, false, { 1300, 760 }, false },
    };
    for (const Language& l : kLanguages)
        for (const Theme& theme : kVenueThemes)
            for (const Shot& shot : shots) {
                // The previous shell goes before the new list is scripted, so it cannot ask for a
                // reply meant for the next one.
                reset();
                server.onRpc(u"lodan_venue_list"_s, venueList(shot.rank, shot.enabled));
                open(l, theme, shot.size);
                VenueShell* view = shell();
                auto* frame = host->root.findChild<CashierFrame*>();
                ASSERT_TRUE(frame) << shot.state;
                ScreenCheckOptions options;
                // narrow-rank1 takes neither branch: its drawer stays shut and there is no handle
                // over the page, so nothing is skipped in its check.
                if (shot.drawer) {
                    frame->openDrawer();
                    // The drawer lies over the page by design.
                    options.skip = { frame->content(), host->root.findChild<QWidget*>(u"quarn_nav_bar"_s),
                        host->root.findChild<QWidget*>(u"quarn_nav_scrim"_s) };
                } else if (frame->mode() != NavRailMode::drawer) {
                    // The handle sits on the rail's edge over the page.
                    options.skip = { host->root.findChild<QWidget*>(u"quarn_nav_handle"_s) };
                }
                shoot(QString::fromLatin1(shot.state), l, theme, options);
                Q_UNUSED(view);
            }
}

TEST_F(ShellGallery, ContactDialogStates)
{
    for (const Language& l : kLanguages)
        for (const Theme& theme : kThemes) {
            // The last three fields both script the sender and say what the dialog must report
            // afterwards. At most one of them is set in a row; with none set nothing is sent, and
            // the picture shows the form as typed.
            struct State {
                const char* name;
                QString text;
                std::optional<SupportSendFailureKind> failure;
                bool hold;
                bool sent;
            };
            const State states[] = {
                { "contact-empty", QString(), std::nullopt, false, false },
                { "contact-short", u"Drukarka"_s, std::nullopt, false, false },
                { "contact-sending", u"Drukarka paragonów nie drukuje od rana."_s, std::nullopt, true,
                    false },
                { "contact-too-many", u"Drukarka paragonów nie drukuje od rana."_s,
                    SupportSendFailureKind::tooMany, false, false },
                { "contact-offline", u"Drukarka paragonów nie drukuje od rana."_s,
                    SupportSendFailureKind::offline, false, false },
                { "contact-other", u"Drukarka paragonów nie drukuje od rana."_s,
                    SupportSendFailureKind::other, false, false },
                { "contact-sent", u"Drukarka paragonów nie drukuje od rana."_s, std::nullopt, false, true },
            };
            for (const State& state : states) {
                reset();
                open(l, theme, { 900, 760 });
                host->show();
                // Receives the suspended send in the contact-sending row and stays null in the
                // others.
                std::coroutine_handle<> held;
                SupportMessageDialog::Sender sender;
                sender.appVersion = []() -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; };
                // The co_await in the body makes this a coroutine even in rows that never reach
                // it, so the exception travels through the task to whoever awaits it and is not
                // thrown out of the call itself. A row with neither hold nor failure finishes at
                // once, as a sent message.
                sender.send = [&](SupportMessage) -> QCoro::Task<void> {
                    if (state.hold)
                        co_await HeldAwait { held };
                    if (state.failure)
                        throw SupportSendFailure(*state.failure);
                };
                sender.email = u"anna.nowak@example.org"_s;
                auto* dialog = new SupportMessageDialog(&host->root, u"org1"_s, u"v1"_s, sender);
                dialog->show();
                dialog->findChild<QPlainTextEdit*>(u"quarn_contact_message"_s)->setPlainText(state.text);
                if (state.failure || state.sent || state.hold)
                    QTest::mouseClick(dialog->findChild<QWidget*>(u"quarn_contact_send"_s), Qt::LeftButton);
                // Each state pictured once the dialog shows it: the send held, failed or done.
                ASSERT_TRUE(waitUntil([&] {
                    return dialog->isSending() == state.hold && dialog->isSent() == state.sent
                        && dialog->failure() == state.failure;
                })) << state.name;
                QApplication::processEvents();
                // Pictures the dialog alone, not the host's root, and so does not go through
                // shoot().
                EXPECT_TRUE(screenshotLooksRight(dialog, u"shell"_s,
                    QString::fromLatin1(state.name) + u'-' + QString::fromLatin1(l.code) + u'-'
                        + QString::fromLatin1(theme.name)));
                // The held send is let go while the dialog still exists, so no coroutine stays
                // suspended after it. exchange() empties the handle first, so it cannot be resumed
                // twice.
                if (held)
                    std::exchange(held, {}).resume();
                // Deleting the dialog also takes it out of its parent, so the next reset() does
                // not delete it again.
                delete dialog;
            }
        }
}
