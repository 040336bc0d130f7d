// A busy day at the cash desk: the pool of 500 visits with bills, over the tests' loopback backend.
// First paint: a new pool view from its first answer to a rendered window. Refresh: the 5 s load
// answering with one visit changed, the view updated and the changed part repainted (and, as the
// worst case, the whole window rendered again). The bare baselines of the same run: the loopback
// call alone with the same answer, and a plain list view of the 500 names painted, and repainted
// after one name changed.
// The biggest day, 2 000 visits: the refresh with one visit changed, with the longest time the UI
// thread's loop was kept from running (max_gap_ms), against a bare refresh of the same answer over
// the same loopback into a plain table model and view, measured the same way.
#include "RunBenchmarks.h"
#include "cashier/PoolView.h"
#include "core/backend/BackendClient.h"
#include "core/rpc/RpcClient.h"
#include "core/rpc/RpcProviders.h"
#include "core/scope/AppScope.h"
#include "kit/theme/ThemeContext.h"
#include "l10n/LocalizationScope.h"
#include "support/FakeBackend.h"
#include "support/TaskRunner.h"

#include <QApplication>
#include <QEventLoop>
#include <QHeaderView>
#include <QImage>
#include <QJsonArray>
#include <QListView>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QTableView>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

QJsonObject poolReply(int count, int changed = -1)
{
    QJsonArray visits;
    for (int i = 0; i < count; ++i) {
        const char* state = i % 5 == 0 ? "left" : "present";
        const qint64 due = i == changed ? 99900 : (i % 3) * 2500;
        visits.append(QJsonObject { { u"visit_id"_s, u"v%1"_s.arg(i) }, { u"first_name"_s, u"Jan"_s },
            { u"last_name"_s, u"Kowalski-%1"_s.arg(i) }, { u"state"_s, QString::fromLatin1(state) },
            { u"lane_name"_s, u"Oś %1"_s.arg(1 + i % 12) }, { u"visit_date"_s, u"2026-12-31"_s },
            { u"created_at"_s, u"2026-12-31T09:15:00Z"_s },
            { u"shots"_s,
                QJsonArray { QJsonObject { { u"ammo_type_id"_s, u"9mm"_s }, { u"total"_s, i % 90 } } } },
            { u"bill"_s,
                QJsonObject { { u"state"_s, u"open"_s }, { u"total_cents"_s, due + 1000 },
                    { u"paid_cents"_s, 1000 }, { u"due_cents"_s, due } } } });
    }
    return QJsonObject { { u"visits"_s, visits } };
}

struct PoolBench {
    FakeBackend server;
    std::shared_ptr<BackendClient> backend = BackendClient::create(server.url(), u"publishable"_s);
    AppScope scope { { appRpcClientProvider.overrideWithValue(std::make_shared<const RpcClient>(backend)) } };
    QWidget window;
    int visits;

    explicit PoolBench(int visits = 500)
        : visits(visits)
    {
        scope.attach(&window);
        new LocalizationScope(QLocale(QLocale::Polish), LocalizationScope::allCatalogues(), &window);
        kit::setWidgetTheme(&window, kit::cachedLodanTheme(kit::LodanThemeVariant::ciemny, false));
        new QVBoxLayout(&window);
        window.resize(1400, 900);
        window.show();
        server.onRpc(u"lodan_venue_pool"_s, poolReply(visits));
        server.onRpc(u"lodan_venue_report_zorar"_s, QJsonObject {});
        server.onRpc(u"lodan_venue_chain_status"_s, QJsonObject {});
        server.onRpc(u"lodan_venue_pending_shots_list"_s, QJsonObject {});
    }

    VenuePoolView* makeView()
    {
        auto* view = new VenuePoolView({ .orgId = u"org1"_s,
                                           .venueId = u"venue1"_s,
                                           .catalog = {},
                                           .labelsOnly = false,
                                           .ownerReload = {},
                                           .poolPeriod = std::chrono::hours(1),
                                           .figuresPeriod = std::chrono::hours(1),
                                           .ownerPeriod = std::chrono::hours(1),
                                           .billPeriod = std::chrono::hours(1) },
            &window);
        window.layout()->addWidget(view);
        return view;
    }

    static void waitForVisits(VenuePoolView* view)
    {
        while (!view->controller()->state().visits)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
};

void BM_PoolFirstPaint(benchmark::State& state)
{
    PoolBench bench;
    QImage canvas(bench.window.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        VenuePoolView* view = bench.makeView();
        PoolBench::waitForVisits(view);
        QApplication::processEvents();
        bench.window.render(&canvas);
        benchmark::DoNotOptimize(canvas.bits());
        state.PauseTiming();
        delete view;
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PoolFirstPaint)->Unit(benchmark::kMillisecond);

void refreshOneVisitChanged(benchmark::State& state, bool renderWhole, int visits = 500)
{
    PoolBench bench(visits);
    VenuePoolView* view = bench.makeView();
    PoolBench::waitForVisits(view);
    QApplication::processEvents();
    QImage canvas(bench.window.size(), QImage::Format_ARGB32_Premultiplied);
    int round = 0;
    qint64 maxGapNs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench.server.onRpc(u"lodan_venue_pool"_s, poolReply(visits, ++round % 17));
        state.ResumeTiming();
        const LoopGapMeter meter(maxGapNs);
        runTask(view->controller()->loadPool());
        QApplication::processEvents();
        if (renderWhole) {
            bench.window.render(&canvas);
            benchmark::DoNotOptimize(canvas.bits());
        }
    }
    state.counters["max_gap_ms"] = double(maxGapNs) / 1e6;
}

void BM_PoolRefreshOneVisitChanged(benchmark::State& state)
{
    refreshOneVisitChanged(state, false);
}
BENCHMARK(BM_PoolRefreshOneVisitChanged)->Unit(benchmark::kMillisecond);

void BM_PoolRefreshOneVisitChangedWholeWindowRendered(benchmark::State& state)
{
    refreshOneVisitChanged(state, true);
}
BENCHMARK(BM_PoolRefreshOneVisitChangedWholeWindowRendered)->Unit(benchmark::kMillisecond);

void BM_PoolRefresh2000OneVisitChanged(benchmark::State& state)
{
    refreshOneVisitChanged(state, false, 2000);
}
BENCHMARK(BM_PoolRefresh2000OneVisitChanged)->Unit(benchmark::kMillisecond);

// Bare baseline: the same refresh of 2 000 visits done with plain Qt: the same loopback call and
// answer, each visit's name, state, lane and amount due put into a table model where they changed,
// the table view repainted.
void BM_BarePoolRefresh2000(benchmark::State& state)
{
    PoolBench bench(2000);
    auto* model = new QStandardItemModel(2000, 4, &bench.window);
    auto* table = new QTableView(&bench.window);
    table->verticalHeader()->setDefaultSectionSize(36);
    table->setModel(model);
    bench.window.layout()->addWidget(table);
    const QJsonObject parameters { { u"p_org"_s, u"org1"_s }, { u"p_venue"_s, u"venue1"_s },
        { u"p_include_left"_s, true } };
    const auto refresh = [&] {
        const QJsonValue reply
            = runTask(callOrgRpc(&bench.window, u"org1"_s, u"lodan_venue_pool"_s, parameters));
        const QJsonArray visits = reply.toObject().value(u"visits"_s).toArray();
        for (int row = 0; row < visits.size(); ++row) {
            const QJsonObject visit = visits.at(row).toObject();
            const QJsonObject bill = visit.value(u"bill"_s).toObject();
            const QVariant cells[]
                = { visit.value(u"last_name"_s).toString() + u' ' + visit.value(u"first_name"_s).toString(),
                      visit.value(u"state"_s).toString(), visit.value(u"lane_name"_s).toString(),
                      bill.value(u"due_cents"_s).toInteger() };
            for (int column = 0; column < 4; ++column) {
                const QModelIndex index = model->index(row, column);
                if (index.data() != cells[column])
                    model->setData(index, cells[column]);
            }
        }
        QApplication::processEvents();
    };
    refresh();
    int round = 0;
    qint64 maxGapNs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench.server.onRpc(u"lodan_venue_pool"_s, poolReply(2000, ++round % 17));
        state.ResumeTiming();
        const LoopGapMeter meter(maxGapNs);
        refresh();
    }
    state.counters["max_gap_ms"] = double(maxGapNs) / 1e6;
}
BENCHMARK(BM_BarePoolRefresh2000)->Unit(benchmark::kMillisecond);

void BM_PoolRefreshUnchanged(benchmark::State& state)
{
    PoolBench bench;
    VenuePoolView* view = bench.makeView();
    PoolBench::waitForVisits(view);
    for (auto _ : state) {
        runTask(view->controller()->loadPool());
        QApplication::processEvents();
    }
}
BENCHMARK(BM_PoolRefreshUnchanged)->Unit(benchmark::kMillisecond);

// Bare baseline: the same answer over the same loopback, not read.
void BM_BarePoolCall(benchmark::State& state)
{
    PoolBench bench;
    const QJsonObject parameters { { u"p_org"_s, u"org1"_s }, { u"p_venue"_s, u"venue1"_s },
        { u"p_include_left"_s, true } };
    for (auto _ : state) {
        const QJsonValue reply
            = runTask(callOrgRpc(&bench.window, u"org1"_s, u"lodan_venue_pool"_s, parameters));
        benchmark::DoNotOptimize(reply);
    }
}
BENCHMARK(BM_BarePoolCall)->Unit(benchmark::kMillisecond);

QStringList poolNames(int changed = -1)
{
    QStringList names;
    for (int i = 0; i < 500; ++i)
        names << (i == changed ? u"Kowalski-%1 Anna"_s : u"Kowalski-%1 Jan"_s).arg(i);
    return names;
}

// Bare baseline: a plain list view of the 500 names, made, filled and rendered in the same window.
void BM_BareListViewFirstPaint(benchmark::State& state)
{
    PoolBench bench;
    QImage canvas(bench.window.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        auto* list = new QListView(&bench.window);
        list->setUniformItemSizes(true);
        list->setModel(new QStringListModel(poolNames(), list));
        bench.window.layout()->addWidget(list);
        QApplication::processEvents();
        bench.window.render(&canvas);
        benchmark::DoNotOptimize(canvas.bits());
        state.PauseTiming();
        delete list;
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareListViewFirstPaint)->Unit(benchmark::kMillisecond);

// Bare baseline: one name of the plain list changed and repainted.
void BM_BareListViewOneRowChanged(benchmark::State& state)
{
    PoolBench bench;
    auto* list = new QListView(&bench.window);
    list->setUniformItemSizes(true);
    auto* model = new QStringListModel(poolNames(), list);
    list->setModel(model);
    bench.window.layout()->addWidget(list);
    QApplication::processEvents();
    int round = 0;
    for (auto _ : state) {
        const int row = ++round % 17;
        model->setData(model->index(row), poolNames(row).at(row));
        QApplication::processEvents();
    }
}
BENCHMARK(BM_BareListViewOneRowChanged)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
