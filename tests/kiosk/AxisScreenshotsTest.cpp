// Pictures of the firing-line screens for review, in Polish and German at the narrowest and
// widest sizes, each checked for clipped text, overlaps and contrast.

#include "core/scope/AppScope.h"
#include "kiosk/AxisFixture.h"
#include "kiosk/AxisProviders.h"
#include "kiosk/EndWorkAction.h"
#include "kiosk/ForeignEntriesNotice.h"
#include "kiosk/QuarnAxisView.h"
#include "kiosk/QuarnAxisVisitPage.h"
#include "kiosk/QuarnPassController.h"
#include "station/StationProviders.h"
#include "support/KitTestHost.h"
#include "support/MemoryKeyStore.h"
#include "support/ScreenChecks.h"

#include <QDialog>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using namespace axisfx;

// The name ends up in the picture's state label, so the first size in Polish with no visits gives
// "pl-599-empty".
struct Size {
    const char* name;
    QSize size;
};
// The first two sizes differ by a single pixel of width, so a layout that changes between them is
// pictured in both forms.
const Size kSizes[] = { { "599", { 599, 900 } }, { "600", { 600, 900 } }, { "1920", { 1920, 1080 } } };
const char* const kLanguages[] = { "pl", "de" };

// Six visits, v0 to v5, whose rows differ: even ones are on lane l2, odd ones on l1, and the a1
// total grows by ten, so v3 is on l1 with 30. The name of v2 is by far the longest and the
// likeliest to be clipped.
QJsonArray manyVisits()
{
    const QStringList first { u"Łucja"_s, u"Jan"_s, u"Maximilian-Alexander"_s, u"Zofia"_s, u"Piotr"_s,
        u"Ewa"_s };
    const QStringList last { u"Żak"_s, u"Kowalski"_s, u"Schwarzenberg-Wittelsbach"_s, u"Nowak"_s, u"Lis"_s,
        u"Gruszczyńska"_s };
    QJsonArray visits;
    for (int i = 0; i < 6; ++i) {
        QJsonObject visit
            = visitJson(u"v%1"_s.arg(i), i % 2 ? u"l1"_s : u"l2"_s, totals({ { u"a1"_s, 10 * i } }));
        visit.insert(u"first_name"_s, first[i]);
        visit.insert(u"last_name"_s, last[i]);
        // Only v0 and v3 have a section and only v0's is verified, so one list shows all three
        // kinds of row.
        if (i % 3 == 0) {
            visit.insert(u"section_name"_s, u"Bractwo Kurkowe"_s);
            visit.insert(u"section_verified"_s, i == 0);
        }
        visits.append(visit);
    }
    return visits;
}

struct AxisScreenshotsTest : AxisFixture {
    std::unique_ptr<KitTestHost> host;
    std::unique_ptr<AppScope> scope;

    // Call this before building the content, because the content is parented to the new host's
    // root.
    void place(const char* language, QSize size)
    {
        host = std::make_unique<KitTestHost>(
            kit::cachedLodanTheme(kit::LodanThemeVariant::ciemny, false), size);
        host->scope->setLocale(QLocale(QString::fromLatin1(language)));
        // The screen finds the fixture's controller through this override, so the picture shows
        // the state the test has prepared.
        scope = std::make_unique<AppScope>(
            std::vector<ProviderOverride> { quarnAxisProvider.overrideWithValue(controller) });
        scope->attach(&host->root);
    }
    void check(QWidget* content, const QString& screen, const QString& state)
    {
        host->add(content);
        host->show();
        // Showing a widget leaves layout and paint events waiting; without running them the
        // picture could catch an unfinished screen.
        QApplication::processEvents();
        // This is an EXPECT so that a failed picture still reaches the resets below and the
        // remaining sizes are still pictured.
        EXPECT_TRUE(screenshotLooksRight(&host->root, screen, state)) << state.toStdString();
        host.reset();
        scope.reset();
    }
};

} // namespace

TEST_F(AxisScreenshotsTest, ListWhenEmptyWithManyVisitsAndWithMyLane)
{
    serveLanes({});
    start();
    for (const char* language : kLanguages) {
        for (const Size& size : kSizes) {
            place(language, size.size);
            check(new QuarnAxisView(&host->root), u"axis_list"_s, u"%1-%2-empty"_s.arg(language, size.name));
        }
    }

    // The entry has to be stored before the store is made anew, and the store has to be in place
    // before start.
    storeQueue({ shotEntry(u"f1"_s, u"v1"_s, u"a1"_s, 3, u"a:act-9|ven-1"_s) });
    store = makeStore();
    serveLanes(manyVisits());
    // With its reply dropped, the entry added below stays unsent and is part of the picture.
    server.onRpc(u"quarn_shot_add"_s, FakeReply::dropped());
    start();
    ASSERT_TRUE(runTask(controller->addShotEntry(u"v1"_s, u"a1"_s, 2)));
    for (const char* language : kLanguages) {
        for (const Size& size : kSizes) {
            place(language, size.size);
            check(new QuarnAxisView(&host->root), u"axis_list"_s, u"%1-%2-many"_s.arg(language, size.name));
        }
    }

    // Carries on from the state above without a new start. Lane l1 holds v1, v3 and v5.
    controller->setMyLane(u"l1"_s);
    for (const char* language : kLanguages) {
        for (const Size& size : kSizes) {
            place(language, size.size);
            check(
                new QuarnAxisView(&host->root), u"axis_list"_s, u"%1-%2-my_lane"_s.arg(language, size.name));
        }
    }
}

TEST_F(AxisScreenshotsTest, VisitPageWithStuckEntriesAndTheUndoOffer)
{
    serveLanes(manyVisits());
    server.onRpc(u"quarn_shot_add"_s, FakeReply::json(refusal(u"feature_off"_s)));
    start();
    ASSERT_TRUE(runTask(controller->addShotEntry(u"v2"_s, u"a2"_s, 1)));
    // Repeated refusals are what make an entry stuck; after these five flushes the count checked
    // below must be one.
    for (int cycle = 0; cycle < 5; ++cycle)
        runTask(controller->requestQueueFlush());
    ASSERT_EQ(stuckEntryCount(controller->state(), u"v2"_s), 1);
    // From here on replies are dropped and no longer refused, so the second entry stays unsent
    // without joining the stuck one.
    server.onRpc(u"quarn_shot_add"_s, FakeReply::dropped());
    QuarnAxisController::Options options;
    runTask(controller->addShotWithUndo(u"v2"_s, u"a1"_s, 50));
    // Without this check a missing undo offer would still give pictures that pass, only of the
    // wrong screen.
    ASSERT_TRUE(controller->state().undo);
    for (const char* language : kLanguages) {
        for (const Size& size : kSizes) {
            place(language, size.size);
            check(new QuarnAxisVisitPage(u"v2"_s, controller, &host->root), u"axis_visit"_s,
                u"%1-%2-stuck_undo"_s.arg(language, size.name));
        }
    }
}

TEST_F(AxisScreenshotsTest, TheUnsentEntriesNoticeAlone)
{
    // The two entries are stored under different owner keys, and both must count as foreign.
    storeQueue({ shotEntry(u"p1"_s, u"v1"_s, u"a1"_s, 2, u"a:act-7|ven-1"_s),
        shotEntry(u"q1"_s, u"v1"_s, u"a1"_s, 4, u"a:act-8|ven-1"_s) });
    store = makeStore();
    serveLanes(manyVisits());
    start();
    ASSERT_EQ(controller->state().foreignEntries.size(), 2);
    for (const char* language : kLanguages) {
        for (const Size& size : kSizes) {
            place(language, size.size);
            // At the top of the screen's column, as the firing line shows it.
            auto* column = new QWidget(&host->root);
            auto* layout = new QVBoxLayout(column);
            layout->setContentsMargins(16, 12, 16, 0);
            layout->addWidget(new QuarnForeignEntriesNotice(controller, column));
            // The stretch takes up the spare height, so the notice keeps its own height at the
            // top.
            layout->addStretch(1);
            check(column, u"axis_foreign"_s, u"%1-%2"_s.arg(language, size.name));
        }
    }
}

TEST_F(AxisScreenshotsTest, TheEndWorkQuestionsWithAndWithoutUnsentEntries)
{
    serveLanes(manyVisits());
    server.onRpc(u"quarn_shot_add"_s, FakeReply::dropped());
    start();
    auto passes = QuarnPassController::create({ .kiosk = client(),
        .store = std::make_shared<MemoryKeyStore>(),
        .stationEndHook = {},
        .stationRefusalHook = {},
        .clock = {} });
    // Each question is pictured, then answered with its first button (cancel, or "end anyway").
    const auto picture = [&](const QString& state) {
        QDialog* dialog = nullptr;
        // The dialog is opened by a coroutine, so it is waited for until it is visible and its
        // button exists; the click below needs that button.
        ASSERT_TRUE(waitUntil([&] {
            dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            return dialog && dialog->isVisible()
                && dialog->findChild<QPushButton*>(u"quarn-confirm-cancel"_s);
        }));
        drainEvents();
        EXPECT_TRUE(screenshotLooksRight(dialog, u"axis_end_work"_s, state)) << state.toStdString();
        QTest::mouseClick(dialog->findChild<QPushButton*>(u"quarn-confirm-cancel"_s), Qt::LeftButton);
        // The next question may follow at once. Waiting for this dialog to go keeps the next call
        // from picturing it a second time.
        ASSERT_TRUE(waitUntil([&] { return QApplication::activeModalWidget() != dialog; }));
    };
    // Does the work of place and check for a dialog: the scope also needs the pass controller, and
    // one call may meet several questions in a row, named by states in the order they appear.
    const auto ask = [&](const char* language, const Size& size, const QStringList& states) {
        host = std::make_unique<KitTestHost>(
            kit::cachedLodanTheme(kit::LodanThemeVariant::ciemny, false), size.size);
        host->scope->setLocale(QLocale(QString::fromLatin1(language)));
        scope = std::make_unique<AppScope>(std::vector<ProviderOverride> {
            quarnAxisProvider.overrideWithValue(controller), quarnPassProvider.overrideWithValue(passes) });
        scope->attach(&host->root);
        auto* view = host->add(new QuarnAxisView(&host->root));
        host->show();
        // The task runs up to its first question and is then held here while the pictures answer
        // it. Waiting for it first would hang, as nobody would press a button.
        QCoro::Task<void> asking = confirmLeaveQuarnMode(view);
        for (const QString& state : states)
            picture(u"%1-%2-%3"_s.arg(language, size.name, state));
        // The task has to end before the host goes, because it was given the view that the host
        // owns.
        runTask(std::move(asking));
        host.reset();
        scope.reset();
    };
    for (const char* language : kLanguages)
        for (const Size& size : kSizes)
            ask(language, size, { u"nothing_unsent"_s });
    // The dropped reply leaves this entry unsent, so from now on leaving asks twice: the first
    // button of the first question leads on to the second, whose first button cancels.
    ASSERT_TRUE(runTask(controller->addShotEntry(u"v1"_s, u"a1"_s, 2)));
    ASSERT_FALSE(controller->state().ownEntries.isEmpty());
    for (const char* language : kLanguages)
        for (const Size& size : kSizes)
            ask(language, size, { u"unsent"_s, u"end_without_sending"_s });
    // Every round above ended in a cancel, so no pass may have been logged out at the server.
    EXPECT_TRUE(server.requestsTo(FakeBackend::rpcPath(u"quarn_logout"_s)).isEmpty());
}
