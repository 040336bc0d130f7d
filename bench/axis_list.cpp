// The firing-line list with 200 visits and 12 ammunition types: the first paint, and a refresh
// answer that changes one visit's total (the controller's state replaced, the list updated). The
// bare baselines of the same run: that refresh with no list watching it, and a plain list view of
// the 200 names painted in the same window.

#include "RunBenchmarks.h"
#include "core/scope/AppScope.h"
#include "core/store/Preferences.h"
#include "core/store/ShotQueueStore.h"
#include "kiosk/AxisProviders.h"
#include "kiosk/QuarnAxisController.h"
#include "kiosk/QuarnAxisStore.h"
#include "kiosk/QuarnAxisView.h"
#include "kit/theme/ThemeContext.h"
#include "l10n/LocalizationScope.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QListView>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// Catalogue, pool answer and bare list all build on these two counts, so the baseline paints as
// many names as the real list has visits.
constexpr int kVisits = 200;
constexpr int kAmmoTypes = 12;

// Builds the pool answer, in which only visit 0 depends on the argument: each of its shot entries
// carries changedTotal. The others get a + i, so visit 5 has 5, 8, 11 and 14 and stays the same
// from one answer to the next.
QJsonObject poolReply(int changedTotal)
{
    QJsonArray visits;
    for (int i = 0; i < kVisits; ++i) {
        QJsonArray shots;
        // Steps by three, so a visit has shots of types 0, 3, 6 and 9 and none of the other eight.
        for (int a = 0; a < kAmmoTypes; a += 3)
            shots.append(QJsonObject {
                { u"ammo_type_id"_s, u"a%1"_s.arg(a) }, { u"total"_s, i == 0 ? changedTotal : a + i } });
        visits.append(
            QJsonObject { { u"visit_id"_s, u"v%1"_s.arg(i) }, { u"first_name"_s, u"Name%1"_s.arg(i) },
                { u"last_name"_s, u"Surname%1"_s.arg(i) }, { u"lane_id"_s, u"l%1"_s.arg(i % 8) },
                { u"lane_name"_s, u"Lane %1"_s.arg(i % 8) }, { u"shots"_s, shots } });
    }
    return QJsonObject { { u"ok"_s, true }, { u"visits"_s, visits } };
}

// The ids must match those in poolReply: lanes l0 to l7 (25 visits each) and types a0 to a11.
QJsonObject catalogReply()
{
    QJsonArray lanes;
    for (int i = 0; i < 8; ++i)
        lanes.append(QJsonObject { { u"id"_s, u"l%1"_s.arg(i) }, { u"name"_s, u"Lane %1"_s.arg(i) } });
    QJsonArray ammo;
    for (int a = 0; a < kAmmoTypes; ++a)
        ammo.append(QJsonObject { { u"id"_s, u"a%1"_s.arg(a) }, { u"name"_s, u"Type %1"_s.arg(a) } });
    return QJsonObject { { u"ok"_s, true }, { u"lanes"_s, lanes }, { u"ammo_types"_s, ammo } };
}

// A controller loaded with the full pool, without a window. The call lambda captures this, so the
// harness must stay in place and outlive the controller's calls.
struct Harness {
    // Declared first because the store's file lies in it; members are destroyed in reverse order,
    // so the folder goes last.
    QTemporaryDir dir;
    std::shared_ptr<QuarnAxisStore> store = std::make_shared<QuarnAxisStore>(
        std::make_shared<ShotQueueStore>(Preferences::openFile(dir.filePath(u"prefs.ini"_s))));
    // Read anew for each pool answer, so raising it before refresh() changes what comes back.
    int total = 1;
    std::shared_ptr<QuarnAxisController> controller;

    Harness()
    {
        QuarnPass pass;
        pass.token = u"tok"_s;
        pass.mode = KioskMode::axis;
        pass.venueName = u"Range"_s;
        // Answers at once, as a fast server would.
        auto call
            = [this](QString function, QJsonObject, std::chrono::milliseconds) -> QCoro::Task<QJsonValue> {
            if (function == u"quarn_catalog"_s)
                co_return catalogReply();
            co_return poolReply(total);
        };
        QuarnAxisController::Options options;
        options.autoStart = false;
        controller = QuarnAxisController::create(
            QuarnRpcClient { call, 15s }, [pass] { return std::optional(pass); }, store,
            [](PassRefusalReason) -> QCoro::Task<void> { co_return; }, options);
        bool done = false;
        // Passes references as parameters instead of capturing them: parameters live in the
        // coroutine's frame, while the temporary lambda is gone after this statement.
        [](QuarnAxisController& c, bool& d) -> QCoro::Task<void> {
            co_await c.loadAxisQueueState();
            co_await c.refreshAxis();
            d = true;
        }(*controller, done);
        // Polls without waiting for events, so no sleep is added to the time refresh() measures in
        // the same way.
        while (!done)
            QCoreApplication::processEvents();
    }
    void refresh()
    {
        bool done = false;
        [](QuarnAxisController& c, bool& d) -> QCoro::Task<void> {
            co_await c.refreshAxis();
            d = true;
        }(*controller, done);
        while (!done)
            QCoreApplication::processEvents();
    }
};

// The window without its list. Each benchmark adds the view afterwards, when texts, theme and
// scope are already attached to root.
struct Window {
    QWidget root;
    AppScope scope;
    Window(std::shared_ptr<QuarnAxisController> controller)
        : scope({ quarnAxisProvider.overrideWithValue(controller) })
    {
        new LocalizationScope(QLocale(QLocale::Polish), LocalizationScope::allCatalogues(), &root);
        kit::setWidgetTheme(&root, kit::cachedLodanTheme(kit::LodanThemeVariant::ciemny, false));
        scope.attach(&root);
        root.resize(600, 1000);
        new QVBoxLayout(&root);
    }
};

void BM_FirstPaint(benchmark::State& state)
{
    Harness harness;
    for (auto _ : state) {
        // Made and destroyed inside the timed loop, so both count; the controller's data was
        // loaded before it.
        Window window(harness.controller);
        window.root.layout()->addWidget(new QuarnAxisView(&window.root));
        window.root.show();
        // Paints at once instead of leaving the paint to the event loop, which does not run here.
        window.root.repaint();
    }
}

void BM_RefreshChangingOneTotal(benchmark::State& state)
{
    Harness harness;
    Window window(harness.controller);
    window.root.layout()->addWidget(new QuarnAxisView(&window.root));
    window.root.show();
    window.root.repaint();
    for (auto _ : state) {
        // Makes each answer differ from the last: the harness loaded 1, so the 50 iterations bring
        // 2 to 51.
        ++harness.total;
        harness.refresh();
        window.root.repaint();
    }
}

// Bare baseline: the same refresh answers with no screen watching the controller.
void BM_BareRefreshNoView(benchmark::State& state)
{
    // Compared with BM_RefreshChangingOneTotal, this lacks both the list's update and the repaint.
    Harness harness;
    for (auto _ : state) {
        ++harness.total;
        harness.refresh();
    }
}

// Bare baseline: a plain list view of the 200 names, made, filled and painted.
void BM_BareListViewFirstPaint(benchmark::State& state)
{
    QStringList names;
    // One arg() fills both markers, giving "Name7 Surname7" for 7.
    for (int i = 0; i < kVisits; ++i)
        names << u"Name%1 Surname%1"_s.arg(i);
    QWidget root;
    root.resize(600, 1000);
    new QVBoxLayout(&root);
    root.show();
    for (auto _ : state) {
        auto* list = new QListView(&root);
        list->setModel(new QStringListModel(names, list));
        root.layout()->addWidget(list);
        // Gives the list its size now; otherwise the layout would wait for the event loop.
        root.layout()->activate();
        list->show();
        root.repaint();
        state.PauseTiming();
        // Takes its model along and leaves the layout empty for the next round, outside the
        // measured time.
        delete list;
        state.ResumeTiming();
    }
}

} // namespace

// Each baseline runs as many iterations as its counterpart: 50 for the refreshes, 10 for the first
// paints.
BENCHMARK(BM_BareRefreshNoView)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_BareListViewFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_FirstPaint)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_RefreshChangingOneTotal)->Unit(benchmark::kMillisecond)->Iterations(50);

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
