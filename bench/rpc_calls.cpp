// Sequential server calls to the loopback FakeBackend. BM_RpcCalls runs the whole client road
// (request building, HTTP, reply classification, JSON decoding); BM_RawSocketCalls sends the same
// bytes over a bare keep-alive socket to the same server. The difference per call is the client's
// own overhead.

#include "RunBenchmarks.h"
#include "core/backend/BackendClient.h"
#include "support/FakeBackend.h"
#include "support/TaskRunner.h"

#include <QApplication>
#include <QCoroAbstractSocket>
#include <QJsonDocument>
#include <QTcpSocket>

#include <benchmark/benchmark.h>

namespace {

using namespace Qt::StringLiterals;

// Both benchmarks make this many calls per iteration, and multiply iterations by it for the item
// count and the time per call.
constexpr int kCalls = 1000;

const QJsonObject kReply { { u"ok"_s, true },
    { u"visit"_s, QJsonObject { { u"id"_s, u"v-1"_s }, { u"lane"_s, 3 } } }, { u"due_cents"_s, 12345 } };
const QJsonObject kParameters { { u"p_org"_s, u"org-1"_s }, { u"p_visit"_s, u"v-1"_s }, { u"p_n"_s, 2 } };

// The coroutine takes the shared_ptr by value, so its frame keeps the client alive across each
// suspension. Awaiting inside the loop means a call starts only after the reply to the one before
// has arrived.
QCoro::Task<void> rpcCalls(std::shared_ptr<BackendClient> client)
{
    for (int i = 0; i < kCalls; ++i) {
        const QJsonValue reply = co_await client->rpc(u"lodan_venue_bill_get"_s, kParameters);
        benchmark::DoNotOptimize(reply);
    }
}

QCoro::Task<void> rawCalls(QUrl url)
{
    QTcpSocket socket;
    socket.connectToHost(url.host(), quint16(url.port()));
    co_await qCoro(socket).waitForConnected();
    const QByteArray body = QJsonDocument(kParameters).toJson(QJsonDocument::Compact);
    // Content-Length counts the bytes of the compact body, and the request is built once, outside
    // the loop, so that building it is not charged to each call.
    const QByteArray request
        = "POST /rest/v1/rpc/lodan_venue_bill_get HTTP/1.1\r\nHost: " + url.host().toLatin1()
        + "\r\nContent-Type: application/json\r\napikey: k\r\nAuthorization: Bearer k\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    for (int i = 0; i < kCalls; ++i) {
        socket.write(request);
        QByteArray received;
        // -1 means the header's end has not been seen yet. Once it has, needed is the full reply
        // size: with the blank line at 100 and a Content-Length of 70, 100 + 4 + 70 = 174 bytes.
        // The 16 skips "Content-Length: ", which is matched with exactly this spelling.
        qsizetype needed = -1;
        while (needed < 0 || received.size() < needed) {
            co_await qCoro(socket).waitForReadyRead(-1);
            received += socket.readAll();
            const qsizetype end = received.indexOf("\r\n\r\n");
            if (needed < 0 && end >= 0) {
                const qsizetype at = received.indexOf("Content-Length: ");
                needed = end + 4 + received.mid(at + 16, received.indexOf("\r\n", at) - at - 16).toLongLong();
            }
        }
        benchmark::DoNotOptimize(received);
    }
}

void BM_RpcCalls(benchmark::State& state)
{
    FakeBackend server;
    server.onRpc(u"lodan_venue_bill_get"_s, kReply);
    auto client = BackendClient::create(server.url(), u"sb_publishable_bench"_s);
    for (auto _ : state)
        runTask(rpcCalls(client));
    state.SetItemsProcessed(state.iterations() * kCalls);
    // An inverted rate is elapsed time divided by calls, in seconds: 2 iterations lasting 0.2 s
    // give 0.2 / 2000 = 0.0001, which is 100 microseconds.
    state.counters["us_per_call"] = benchmark::Counter(double(state.iterations()) * kCalls,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
// Waiting for the socket uses hardly any CPU time, so the rate has to be taken from the wall
// clock.
BENCHMARK(BM_RpcCalls)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_RawSocketCalls(benchmark::State& state)
{
    FakeBackend server;
    server.onRpc(u"lodan_venue_bill_get"_s, kReply);
    // Each iteration opens a new connection, whose cost is spread over its 1000 calls.
    for (auto _ : state)
        runTask(rawCalls(server.url()));
    state.SetItemsProcessed(state.iterations() * kCalls);
    state.counters["us_per_call"] = benchmark::Counter(double(state.iterations()) * kCalls,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_RawSocketCalls)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
