// Cost of one API request through DioClient (request hook with its two key-store reads, send,
// JSON decode) against a bare QNetworkAccessManager GET of the same URL on the same local
// stand-in server. Prints the ratio of the two at the end of the run.
//
// The key store is kept in memory here so that the figure is the client's own cost; the
// keychain's D-Bus round trips are measured separately (BM_DioClientGetKeychain) when a Secret
// Service answers.
#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <QCoroNetworkReply>
#include <QCoroTask>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "api_stub_server.h"
#include "core/network/dio_client.h"
#include "core/platform/secure_key_store.h"
#include "engine/plugin_registry.h"
#include "plugins/secure_storage_plugin.h"

namespace {

// Overrides the three store operations over a std::map; read gives no value for a key never
// written, and removing an absent key does nothing.
class MemoryKeyStore : public SecureKeyStore {
public:
    MemoryKeyStore() : SecureKeyStore(nullptr) {}
    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        const auto it = m_entries.find(key);
        co_return it == m_entries.end() ? std::nullopt : std::optional<QString>(it->second);
    }
    QCoro::Task<> write(QString key, QString value) override
    {
        m_entries[key] = value;
        co_return;
    }
    QCoro::Task<> remove(QString key) override
    {
        m_entries.erase(key);
        co_return;
    }

private:
    std::map<QString, QString> m_entries;
};

// The body the stub serves for /probe in main; both clients fetch it.
const QByteArray kReply = R"({"success":true,"message":"OK","data":{"id":7,"title":"Coastal walk","price":120.0,"tags":["sea","cliffs"],"guide":{"name":"Kim","languages":["en","fr"]}}})";

ApiStubServer *g_stub = nullptr;
engine::ChannelMessenger *g_messenger = nullptr;

// Every 512th iteration (512, 1024, ...) the stub's recorded requests are dropped, so that record
// does not grow with the run's length, and the cost of clearing is paid rarely.
void clearRecordedNowAndThen(std::int64_t iteration)
{
    if (iteration % 512 == 0)
        g_stub->clearRequests();
}

QCoro::Task<int> dioGet(DioClient &client)
{
    const HttpResponse response = co_await client.get(QStringLiteral("/probe"));
    co_return response.statusCode;
}

// The token is written before timing so the request hook finds one on every call, and removed
// afterwards so a keychain store is left as it was; QCoro::waitFor blocks until each coroutine
// finishes.
void runDioClient(benchmark::State &state, std::shared_ptr<SecureKeyStore> store)
{
    QCoro::waitFor(store->write(QStringLiteral("auth_token"), QStringLiteral("bench-token")));
    DioClient client(store);
    client.setBaseUrl(g_stub->baseUrl());
    std::int64_t n = 0;
    for (auto _ : state) {
        const int status = QCoro::waitFor(dioGet(client));
        // A non-200 answer ends the run with an error, which RatioReporter then leaves out of the
        // ratio.
        if (status != 200) {
            state.SkipWithError("unexpected status");
            break;
        }
        clearRecordedNowAndThen(++n);
    }
    QCoro::waitFor(store->remove(QStringLiteral("auth_token")));
}

void BM_DioClientGet(benchmark::State &state)
{
    runDioClient(state, std::make_shared<MemoryKeyStore>());
}

void BM_DioClientGetKeychain(benchmark::State &state)
{
    // A write and a remove of a probe key test whether the keychain answers; any exception marks
    // it unusable, and the benchmark is skipped instead of failing.
    auto store = std::make_shared<SecureKeyStore>(g_messenger);
    bool usable = false;
    try {
        QCoro::waitFor(store->write(QStringLiteral("bench_probe"), QStringLiteral("x")));
        QCoro::waitFor(store->remove(QStringLiteral("bench_probe")));
        usable = true;
    } catch (...) {
    }
    if (!usable) {
        state.SkipWithError("no Secret Service: keychain variant skipped");
        for (auto _ : state) {
        }
        return;
    }
    runDioClient(state, store);
}

// An empty body counts as status 0, so a reply without the JSON fails the 200 check just like a
// wrong status.
QCoro::Task<int> bareGet(QNetworkAccessManager &manager, const QNetworkRequest &request)
{
    QNetworkReply *reply = manager.get(request);
    co_await reply;
    const QByteArray body = reply->readAll();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // deleteLater frees each reply, which the manager would otherwise keep as children across
    // thousands of iterations.
    reply->deleteLater();
    co_return body.isEmpty() ? 0 : status;
}

void BM_BareNetworkAccessManagerGet(benchmark::State &state)
{
    // The manager and the request are built once outside the timed loop, so each iteration costs
    // only a send and a read.
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(g_stub->baseUrl().toString() + QStringLiteral("/probe")));
    request.setRawHeader("Content-Type", "application/json");
    request.setRawHeader("Accept", "application/json");
    request.setRawHeader("Authorization", "Bearer bench-token");
    request.setRawHeader("Accept-Language", "en");
    std::int64_t n = 0;
    for (auto _ : state) {
        const int status = QCoro::waitFor(bareGet(manager, request));
        if (status != 200) {
            state.SkipWithError("unexpected status");
            break;
        }
        clearRecordedNowAndThen(++n);
    }
}

// Keeps the time per iteration of every run so that the ratio can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    // Keeps only successful per-iteration runs, not aggregates. With the microsecond unit set at
    // registration, GetAdjustedRealTime gives microseconds per request, and a later run of the
    // same function overwrites an earlier one.
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (!run.error_occurred && run.run_type == Run::RT_Iteration && run.iterations > 0)
                microsPerRequest[run.run_name.function_name] = run.GetAdjustedRealTime(); // microseconds
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> microsPerRequest; // by function name
};

} // namespace

// Each variant runs for at least two seconds and reports in microseconds, the unit the ratio lines
// assume.
BENCHMARK(BM_BareNetworkAccessManagerGet)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_DioClientGet)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_DioClientGetKeychain)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ApiStubServer stub;
    // Port 0 lets the system choose a free port; both clients take the address from baseUrl.
    if (!stub.listen(0)) {
        std::fprintf(stderr, "the stand-in API cannot listen\n");
        return 1;
    }
    FaultRule probe;
    probe.path = QStringLiteral("/probe");
    probe.action = FaultRule::Status{200, kReply, "application/json"};
    stub.addFault(probe);
    g_stub = &stub;

    // The real secure-storage plug-in, under a throwaway keychain service name.
    engine::ChannelMessenger messenger;
    engine::PluginRegistrar registrar(QStringLiteral("secure_storage"), &messenger);
    SecureStoragePluginRegisterWithService(&registrar, QStringLiteral("QuillfenBench"));
    g_messenger = &messenger;

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto bare = reporter.microsPerRequest.find("BM_BareNetworkAccessManagerGet");
    const auto dio = reporter.microsPerRequest.find("BM_DioClientGet");
    // Printed only when both runs succeeded and the bare time is positive, which rules out
    // dividing by zero; a skipped keychain run leaves its own line out.
    if (bare != reporter.microsPerRequest.end() && dio != reporter.microsPerRequest.end() && bare->second > 0) {
        std::printf("DioClient / bare QNetworkAccessManager, time per request: %.1f us / %.1f us = %.2fx\n",
                    dio->second, bare->second, dio->second / bare->second);
    }
    const auto keychain = reporter.microsPerRequest.find("BM_DioClientGetKeychain");
    if (keychain != reporter.microsPerRequest.end() && bare != reporter.microsPerRequest.end() && bare->second > 0) {
        std::printf("DioClient with the keychain / bare QNetworkAccessManager: %.1f us / %.1f us = %.2fx\n",
                    keychain->second, bare->second, keychain->second / bare->second);
    }
    return 0;
}
