// The visit book tab with 20 000 loaded rows, in a themed window 1366 × 768, beside bare baselines
// measured in the same run:
// - a keystroke in the search field, with what it repaints; bare: the same keystroke
//   in a line edit above a plain QTableView over the same records;
// - a further page of 100 rows after 19 900, from the click to the painted window; bare: the same
//   page fetched from the same loopback backend, read and appended to a plain model;
// - the heap in use (malloc's count, so that freed pages do not blur it) of the tab holding the
//   20 000 rows; bare: the same records read into a plain model shown in a QTableView.
#include "RunBenchmarks.h"
#include "book/BookRecords.h"
#include "book/BookTableModel.h"
#include "book/VenueBookTab.h"
#include "core/backend/BackendClient.h"
#include "core/rpc/RpcProviders.h"
#include "core/scope/AppScope.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/LodanSearchField.h"
#include "l10n/LocalizationScope.h"
#include "support/FakeBackend.h"
#include "support/WaitUntil.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <malloc.h>

using namespace Qt::StringLiterals;

namespace {

// Generated visit records are measured twice, once in the real tab and once in a plain Qt view, so
// that both figures of a pair rest on the same JSON. The records are registered as replies of a
// fake backend before a tab window is built, or read straight into the bare model. The tab loads
// through the event loop, so its benchmarks wait for the expected row count before they act on it.
// Set-up that would blur a time runs before the loop or with the clock paused, and the heap pair
// reports a counter taken while the window is still alive.
constexpr int kRows = 20'000;
constexpr int kPage = 100;
const QSize kWindow { 1366, 768 };

// The fields depend on i alone, with different cycles, so a row is the same in each run and
// neighbours differ. Row 15 is "left", on a permit, on lane T8, with 4015 cents in total, of which
// 2000 cash and 2015 card. The id holds i itself, so separate ranges share no id.
QJsonObject entry(int i)
{
    QJsonObject row { { "visit_id", u"v%1"_s.arg(i) }, { "visit_date", "2026-03-10" },
        { "created_at", "2026-03-10T09:15:00+01:00" }, { "exit_at", "2026-03-10T11:40:00+01:00" },
        { "state", i % 4 == 0 ? "present" : "left" }, { "first_name", "Łucja" },
        { "last_name", u"Żółkiewska-%1"_s.arg(i) },
        { "address", u"ul. Długa %1, 80-831 Gdańsk"_s.arg(i % 300) },
        { "basis", i % 3 == 0 ? "permit" : "supervised" }, { "permit_number", u"PL-%1"_s.arg(100000 + i) },
        { "permit_issuer", "KWP Gdańsk" }, { "lane_short", u"T%1"_s.arg(1 + i % 8) },
        { "bill_state", "paid" }, { "total_cents", 4000 + i % 9000 }, { "due_cents", i % 7 == 0 ? 1500 : 0 },
        { "method", i % 2 ? "card" : "mixed" }, { "cash_cents", 2000 }, { "card_cents", 2000 + i % 9000 },
        { "instructor", QJsonObject { { "first_name", "Ola" }, { "last_name", "Wiśniewska" } } },
        { "tags", QJsonArray { QJsonObject { { "id", "t1" }, { "name", "Klub" }, { "color", "blue" } } } } };
    // Four rows in five lack this key altogether, so reading the records also meets the absent
    // field.
    if (i % 5 == 0)
        row.insert("section_name", "Pistolet");
    return row;
}

// Covers first up to first + count - 1. The total stays at kRows whatever the count, so a first
// page of 19 900 rows still announces 20 000.
QJsonObject page(int first, int count)
{
    QJsonArray rows;
    for (int i = first; i < first + count; ++i)
        rows.append(entry(i));
    return QJsonObject { { "total", kRows }, { "rows", rows } };
}

// Counts the bytes in allocated blocks, so the difference of two calls is what was allocated in
// between and is still held. Both calls belong to glibc.
size_t heapInUse()
{
    malloc_trim(0);
    return mallinfo2().uordblks;
}

// A plain model over the records: the text of a cell is made when it is asked for.
class BareModel : public QAbstractTableModel {
public:
    // Filled directly only while no view is attached. Once one is, new rows go through append(),
    // which tells the view about them.
    QList<VenueBookRow> rows;
    int rowCount(const QModelIndex& = {}) const override { return int(rows.size()); }
    int columnCount(const QModelIndex& = {}) const override { return 10; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // The other roles get an empty value, so the view falls back on its own font, colours and
        // alignment.
        if (role != Qt::DisplayRole)
            return {};
        const VenueBookRow& r = rows[index.row()];
        switch (index.column()) {
        case 0:
            return r.visitDate;
        case 3:
            return r.lastName + u' ' + r.firstName;
        case 4:
            return r.permitNumber;
        case 7:
            return QString::number(r.totalCents);
        default:
            return r.state;
        }
    }
    void append(QList<VenueBookRow> more)
    {
        // The last index is inclusive: 100 rows after 19 900 are announced as 19900 to 19999. At
        // least one row must be passed, or the last index would fall before the first.
        beginInsertRows({}, int(rows.size()), int(rows.size() + more.size() - 1));
        rows << more;
        endInsertRows();
    }
};

// A window with the scopes the tab needs, over the loopback backend.
struct TabWindow {
    FakeBackend& server;
    AppScope scope;
    // Declared after the scope and so destroyed before it: the tab, a child of this window, is
    // gone before the scope it was given. The backend is only referenced and must outlive the
    // whole struct.
    QWidget window;
    VenueBookTab* tab = nullptr;

    explicit TabWindow(FakeBackend& backend)
        : server(backend)
        , scope({ appRpcClientProvider.overrideWithValue(
              std::make_shared<const RpcClient>(BackendClient::create(backend.url(), u"publishable"_s))) })
    {
        // The scope, the catalogues and the theme are set on the window first, so they are in
        // place when the tab's constructor runs.
        scope.attach(&window);
        new LocalizationScope(QLocale(u"pl"_s), LocalizationScope::allCatalogues(), &window);
        kit::setWidgetTheme(&window, kit::cachedLodanTheme(kit::LodanThemeVariant::ciemny, false));
        window.resize(kWindow);
        auto* layout = new QVBoxLayout(&window);
        tab = new VenueBookTab({ u"org1"_s, u"Klub"_s, std::nullopt }, u"venue1"_s, u"Range"_s, &window);
        layout->addWidget(tab);
        window.show();
    }
    // The count is that of all rows held so far, not of the last page: after a further page of 100
    // the caller waits for 20 000. A load still under way does not count as done, even with the
    // right number of rows.
    bool waitRows(int count)
    {
        return waitUntil([&] {
            const auto& s = tab->controller()->state();
            return s.page && s.page->rows.size() == count && !s.loading;
        });
    }
    QLineEdit* search() const
    {
        // Looked up by object name, so a change of that name in the tab has to be made here too.
        return tab->findChild<kit::LodanSearchField*>(u"venue-book-search-field"_s)->lineEdit();
    }
};

// Must run before the TabWindow is built, whose first load asks for these replies. The
// further-page benchmark registers the list again afterwards and relies on the later reply being
// the one given.
void serveBook(FakeBackend& server, int firstPageRows)
{
    server.onRpc(u"lodan_venue_chain_status"_s, QJsonObject {});
    server.onRpc(u"lodan_venue_book_list"_s, page(0, firstPageRows));
}

// Keystrokes in the field, each with what it sets off and the repaint of what it changed (the
// event loop runs until nothing is left to do). Apart from the timing: a repaint of the whole
// window, for the cost of a full frame of the same screen.
void keystrokes(benchmark::State& state, QLineEdit* field, QWidget* window)
{
    int n = 0;
    for (auto _ : state) {
        // Even turns type K and odd turns delete it, so a field that starts empty switches between
        // one letter and none and never grows. The 40 iterations make 20 of each.
        QTest::keyClick(field, n++ % 2 ? Qt::Key_Backspace : Qt::Key_K);
        QApplication::processEvents();
    }
    QElapsedTimer clock;
    clock.start();
    constexpr int kFrames = 10;
    // repaint() paints at once, whereas ten calls of update() would be merged into one. 50 000 000
    // ns for the ten frames gives 5 ms a frame.
    for (int i = 0; i < kFrames; ++i)
        window->repaint();
    state.counters["full_frame_ms"] = double(clock.nsecsElapsed()) / 1e6 / kFrames;
}

void BM_SearchKeystroke20000(benchmark::State& state)
{
    FakeBackend server;
    serveBook(server, kRows);
    TabWindow w(server);
    if (!w.waitRows(kRows))
        return state.SkipWithError("the book did not load");
    // What loading left pending, the focus change and a first full paint are done before the loop,
    // so the first timed key does not pay for them.
    QApplication::processEvents();
    QLineEdit* field = w.search();
    field->setFocus();
    w.window.repaint();
    keystrokes(state, field, &w.window);
}
BENCHMARK(BM_SearchKeystroke20000)->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_BareSearchKeystroke20000(benchmark::State& state)
{
    // Declared before the window, so the view inside the window is destroyed while its model still
    // exists.
    BareModel model;
    model.rows = readBookPage(page(0, kRows)).rows;
    QWidget window;
    window.resize(kWindow);
    auto* layout = new QVBoxLayout(&window);
    // Nothing connects this field to the view, so a key here costs only the edit and its repaint,
    // without any search.
    auto* field = new QLineEdit;
    auto* view = new QTableView;
    view->setModel(&model);
    layout->addWidget(field);
    layout->addWidget(view);
    window.show();
    QApplication::processEvents();
    field->setFocus();
    window.repaint();
    keystrokes(state, field, &window);
}
BENCHMARK(BM_BareSearchKeystroke20000)->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_MorePageAt19900(benchmark::State& state)
{
    FakeBackend server;
    const QJsonObject more = page(kRows - kPage, kPage);
    for (auto _ : state) {
        state.PauseTiming();
        serveBook(server, kRows - kPage);
        // A new window for each pass, since the click uses up the one page that is left.
        auto w = std::make_unique<TabWindow>(server);
        if (!w->waitRows(kRows - kPage))
            return state.SkipWithError("the book did not load");
        // Swapped only after the first load is complete. Any earlier, that load could receive
        // these 100 rows and the wait for 19 900 would fail.
        server.onRpc(u"lodan_venue_book_list"_s, more);
        QApplication::processEvents();
        w->window.repaint();
        auto* button = w->tab->findChild<QPushButton*>(u"venue-book-more"_s);
        state.ResumeTiming();

        QTest::mouseClick(button, Qt::LeftButton);
        // The result is not looked at here: if the rows do not arrive, the row count check below
        // ends the benchmark with an error.
        w->waitRows(kRows);
        QApplication::processEvents();
        w->window.repaint();

        state.PauseTiming();
        if (w->tab->tableModel()->rowCount() != kRows)
            return state.SkipWithError("the page was not shown");
        // The window with its 20 000 rows is taken down while the clock is paused, so no pass pays
        // for the one before.
        w.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MorePageAt19900)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_BareMorePageAt19900(benchmark::State& state)
{
    FakeBackend server;
    server.onRpc(u"lodan_venue_book_list"_s, page(kRows - kPage, kPage));
    QNetworkAccessManager network;
    for (auto _ : state) {
        state.PauseTiming();
        BareModel model;
        model.rows = readBookPage(page(0, kRows - kPage)).rows;
        QTableView view;
        view.setModel(&model);
        view.resize(kWindow);
        view.show();
        QApplication::processEvents();
        view.repaint();
        state.ResumeTiming();

        QNetworkRequest request(
            server.url().resolved(QUrl(FakeBackend::rpcPath(u"lodan_venue_book_list"_s))));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        QNetworkReply* reply = network.post(request, QByteArray("{}"));
        // The body is read only once the reply has finished, so the parser gets the whole document
        // and not a first part of it.
        waitUntil([&] { return reply->isFinished(); });
        model.append(readBookPage(QJsonDocument::fromJson(reply->readAll()).object()).rows);
        // The manager does not delete finished replies by itself; without this they would pile up
        // over the passes.
        reply->deleteLater();
        QApplication::processEvents();
        view.repaint();

        state.PauseTiming();
        if (model.rowCount() != kRows)
            return state.SkipWithError("the bare page was not read");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareMorePageAt19900)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_HeapOfALoadedBook20000(benchmark::State& state)
{
    FakeBackend server;
    serveBook(server, kRows);
    double mb = 0;
    for (auto _ : state) {
        // Taken after the replies were registered, so the backend's own 20 000 rows are not
        // charged to the tab.
        const size_t before = heapInUse();
        {
            TabWindow w(server);
            if (!w.waitRows(kRows))
                return state.SkipWithError("the book did not load");
            QApplication::processEvents();
            w.window.repaint();
            // Read inside the block, before the window is destroyed, and after a paint, so that
            // what painting allocates and keeps is included. 52 000 000 bytes are reported as 52.
            mb = double(heapInUse() - before) / 1e6;
        }
        QApplication::processEvents();
    }
    state.counters["heap_mb"] = mb;
}
BENCHMARK(BM_HeapOfALoadedBook20000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BareHeapOfTheSameRows20000(benchmark::State& state)
{
    const QByteArray reply = QJsonDocument(page(0, kRows)).toJson(QJsonDocument::Compact);
    double mb = 0;
    for (auto _ : state) {
        const size_t before = heapInUse();
        {
            BareModel model;
            // The parsed document is a temporary that is freed at the end of this statement, and
            // the text was made before the first count, so neither adds to the figure.
            model.rows = readBookPage(QJsonDocument::fromJson(reply).object()).rows;
            QTableView view;
            view.setModel(&model);
            view.resize(kWindow);
            view.show();
            QApplication::processEvents();
            view.repaint();
            mb = double(heapInUse() - before) / 1e6;
        }
        QApplication::processEvents();
    }
    state.counters["heap_mb"] = mb;
}
BENCHMARK(BM_BareHeapOfTheSameRows20000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
