// Switching the program off and on at a venue, from the venue shell over the loopback backend: the
// settings tab saves the switch, the shell reloads its venues and shows the switched-off notice on
// the other tabs, whose button leads back to the settings.
#include "core/backend/BackendClient.h"
#include "core/rpc/RpcClient.h"
#include "core/rpc/RpcProviders.h"
#include "core/scope/AppScope.h"
#include "kit/venue/LodanActionNote.h"
#include "kit/venue/LodanAlertBox.h"
#include "kit/venue/LodanSwitchRow.h"
#include "shell/venue/VenueShell.h"
#include "support/FakeBackend.h"
#include "support/KitTestHost.h"
#include "support/WaitUntil.h"

#include <QApplication>
#include <QDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QJsonObject venueList(bool enabled)
{
    const QJsonObject venue { { u"venue_id"_s, u"v1"_s }, { u"name"_s, u"Range"_s }, { u"is_home"_s, true },
        { u"enabled"_s, enabled }, { u"quarn"_s, QJsonObject { { u"mode"_s, u"write"_s } } } };
    return { { u"rank"_s, 3 }, { u"venues"_s, QJsonArray { venue } } };
}

struct VenueSettingsFlow : ::testing::Test {
    FakeBackend server;
    AppScope scope { { appRpcClientProvider.overrideWithValue(
        std::make_shared<const RpcClient>(BackendClient::create(server.url(), u"publishable"_s))) } };
    KitTestHost host { kit::cachedLodanTheme(kit::LodanThemeVariant::ciemny, false), { 1280, 900 } };
    std::optional<VenueShellModel> model;
    VenueShell* shell = nullptr;

    VenueSettingsFlow() { scope.attach(&host.root); }

    void open()
    {
        VenueShellRequest request;
        request.orgId = u"o1"_s;
        request.organisation = { u"o1"_s, u"Club"_s };
        request.allowedTabs = QSet<VenueShellTab>(allVenueShellTabs().begin(), allVenueShellTabs().end());
        request.pageFrame = [this](const VenueShellModel& shown, QWidget* content) {
            model = shown;
            auto* frame = new QWidget;
            (new QVBoxLayout(frame))->addWidget(content);
            return frame;
        };
        shell = host.add(static_cast<VenueShell*>(buildVenueShell(request, &host.root)));
        host.show();
    }
    QString content() const { return shell->content() ? shell->content()->objectName() : QString(); }
    template<class W = QWidget> W* find(const QString& key) const { return host.root.findChild<W*>(key); }
    void selectTab(VenueShellTab tab) { model->selectTab(int(model->tabs.indexOf(tab))); }
    void tap(QWidget* widget) const
    {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }
    QList<FakeRequest> calls(const QString& function) const
    {
        return server.requestsTo(FakeBackend::rpcPath(function));
    }
};

} // namespace

TEST_F(VenueSettingsFlow, SwitchingTheProgramOffShowsTheNoticeElsewhereAndItsButtonLeadsBackToSwitchItOn)
{
    server.onRpc(u"lodan_venue_list"_s, venueList(true));
    server.onRpc(u"lodan_venue_settings_get"_s,
        QJsonObject { { u"effective"_s, QJsonObject { { u"enabled"_s, true } } } });
    server.onRpc(u"lodan_venue_schedule_settings_get"_s, QJsonObject {});
    server.onRpc(u"lodan_venue_settings_save"_s, QJsonValue());
    open();
    ASSERT_TRUE(waitUntil([&] { return model.has_value(); }));
    selectTab(VenueShellTab::settings);
    ASSERT_EQ(content(), u"venue-settings-tab-v1"_s);
    ASSERT_TRUE(waitUntil([&] { return find(u"venue-set-enabled"_s) != nullptr; }));
    // The schedule's settings sit at the bottom of the same tab.
    EXPECT_TRUE(waitUntil([&] { return find(u"venue-sch-settings-v1"_s) && find(u"sch-settings"_s); }));

    // Off: the question first, then the save, then the shell's reload.
    server.onRpc(u"lodan_venue_list"_s, venueList(false));
    tap(find(u"venue-set-enabled"_s));
    QDialog* question = openDialog();
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(calls(u"lodan_venue_settings_save"_s).isEmpty());
    clickChild(question, "lodan-confirm-ok");
    ASSERT_TRUE(waitUntil([&] { return !find<kit::LodanSwitchRow>(u"venue-set-enabled"_s)->value(); }));
    EXPECT_EQ(server.lastRpc(u"lodan_venue_settings_save"_s).json(),
        QJsonDocument::fromJson(R"({"p_org": "o1", "p_venue": "v1", "p_settings": {"enabled": false}})")
            .object());
    ASSERT_TRUE(waitUntil([&] { return calls(u"lodan_venue_list"_s).size() == 2; }));
    ASSERT_TRUE(waitUntil([&] { return find<kit::LodanSwitchRow>(u"venue-set-enabled"_s)->isEnabled(); }));
    // The settings tab itself stays, with the outcome.
    EXPECT_EQ(content(), u"venue-settings-tab-v1"_s);
    EXPECT_EQ(find<kit::LodanActionNote>(u"lodan-action-note"_s)->controller()->value()->text,
        u"Program turned off."_s);

    // Every other tab shows the notice, with the way back for a manager.
    selectTab(VenueShellTab::pool);
    ASSERT_EQ(content(), u"venue-disabled"_s);
    auto* toSettings = shell->content()->findChild<QPushButton*>(u"venue-disabled-settings"_s);
    ASSERT_NE(toSettings, nullptr);
    selectTab(VenueShellTab::schedule);
    EXPECT_EQ(content(), u"venue-disabled"_s);
    tap(shell->content()->findChild<QPushButton*>(u"venue-disabled-settings"_s));
    ASSERT_EQ(content(), u"venue-settings-tab-v1"_s);

    // On again without a question; the other tabs show their pages once more.
    server.onRpc(u"lodan_venue_settings_get"_s,
        QJsonObject { { u"effective"_s, QJsonObject { { u"enabled"_s, false } } } });
    ASSERT_TRUE(waitUntil([&] { return find(u"venue-set-enabled"_s) != nullptr; }));
    server.onRpc(u"lodan_venue_list"_s, venueList(true));
    tap(find(u"venue-set-enabled"_s));
    ASSERT_TRUE(waitUntil([&] { return calls(u"lodan_venue_list"_s).size() == 3; }));
    EXPECT_FALSE(QApplication::activeModalWidget());
    EXPECT_EQ(server.lastRpc(u"lodan_venue_settings_save"_s).json().value(u"p_settings"_s).toObject(),
        (QJsonObject { { u"enabled"_s, true } }));
    ASSERT_TRUE(waitUntil([&] { return find<kit::LodanSwitchRow>(u"venue-set-enabled"_s)->isEnabled(); }));
    selectTab(VenueShellTab::pool);
    EXPECT_EQ(content(), u"venue-pool-v1"_s);
}
