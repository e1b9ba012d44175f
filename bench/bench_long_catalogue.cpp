// A catalogue reply whose first tour has a title, a category name and a short description of
// 5 MB each (a reply of about 15.7 MB), beside the stand-in's own catalogue, in the same run: the
// tours tab (ToursPage.qml, its state holder, the list model its grid binds to and the real
// cards) loads the first page and is then reloaded as F5 does. For each side:
//   - the longest time the UI thread went without coming back to its event loop while the reply
//     was awaited, read and shown (from the request until the first card is drawn), and the same
//     for the reload;
//   - the time from the reload until the first card is drawn;
//   - the process's peak resident memory.
// Each side runs in a process of its own (this program again, with --child and the data file),
// so that the peaks are the side's own; the stand-in API runs as the
// quillfen-api-stub program, so that writing the reply takes no time from the app.
//
// BM_Steps times the steps of the long side one by one on this thread, to show where the time
// goes: decoding the body, reading the tours, presenting the cards.
// Needs an X display: run it under xvfb-run.
#include <benchmark/benchmark.h>

#include "core/di/injection.h"
#include "core/network/dio_client.h"
#include "core/network/network_image_loader.h"
#include "core/network/network_info.h"
#include "core/platform/connectivity_checker.h"
#include "core/platform/secure_key_store.h"
#include "core/theme/design_scale.h"
#include "features/tours/data/models/tour_reply_reader.h"
#include "features/tours/presentation/models/tour_list_model.h"
#include "features/tours/tours_injection.h"
#include "main.h"
#include "stub_store.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>

namespace {

using Json = nlohmann::ordered_json;

constexpr QSize kWindow{430, 880};
constexpr std::size_t kLongText = 5u << 20; // 5 MB

class MemoryKeyStore : public SecureKeyStore {
public:
    MemoryKeyStore() : SecureKeyStore(nullptr) {}
    QCoro::Task<std::optional<QString>> read(QString) override { co_return std::nullopt; }
    QCoro::Task<> write(QString, QString) override { co_return; }
    QCoro::Task<> remove(QString) override { co_return; }
};

class WiredLink : public ConnectivityChecker {
public:
    WiredLink() : ConnectivityChecker(nullptr) {}
    QCoro::Task<QList<LinkKind>> linkKinds() override { co_return QList<LinkKind>{LinkKind::ethernet}; }
};

qint64 statusKilobytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Runs the event loop until the condition holds or the time is up.
bool waitFor(const std::function<bool()> &condition, int ms)
{
    if (condition())
        return true;
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(5);
    bool met = false;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        met = condition();
        if (met || clock.elapsed() > ms)
            loop.quit();
    });
    poll.start();
    loop.exec();
    return met;
}

// The longest time between two turns of the UI thread's event loop while it runs: a precise
// timer asks to run every millisecond, so any gap beyond that is time the thread spent elsewhere.
class HoldMonitor {
public:
    HoldMonitor()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_longest = std::max(m_longest, now - m_last);
            m_last = now;
        });
    }
    void start()
    {
        m_longest = 0;
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }
    double stopMs()
    {
        m_timer.stop();
        const qint64 now = m_clock.nsecsElapsed();
        return double(std::max(m_longest, now - m_last)) / 1e6;
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

std::string longText(const std::string &piece)
{
    std::string text;
    text.reserve(kLongText + piece.size());
    while (text.size() < kLongText)
        text += piece;
    text.resize(kLongText);
    return text;
}

// The stand-in's seed with, on the long side, the first tour's three texts made 5 MB long.
Json catalogue(bool withLongTexts)
{
    Json doc = Json::parse(apistub::StubStore::seedText().toStdString());
    if (withLongTexts) {
        Json &tour = doc["tours"][0];
        tour["title"] = longText("Passo dello Stelvio ");
        tour["category"]["name"] = longText("Road Cycling ");
        tour["short_description"] = longText("Forty-eight hairpins and a long descent. ");
    }
    return doc;
}

const char *kToursHarness = R"(
import QtQuick
import Quillfen
Item {
    id: root
    width: 430; height: 880
    property var page: loader.item
    Loader { id: loader; anchors.fill: parent; source: Navigator.page("ToursPage") }
    function find(item, name) {
        if (!item) return null
        if (item.objectName === name) return item
        for (let i = 0; i < item.children.length; ++i) { const f = find(item.children[i], name); if (f) return f }
        if (item.contentItem && item.contentItem !== item) { const f = find(item.contentItem, name); if (f) return f }
        return null
    }
    function status() { return page ? page.viewState.status : -1 }
    // Found once, so that asking after the first card costs the UI thread next to nothing.
    property Item grid: null
    function locateGrid() { grid = find(page, "toursGrid"); return grid !== null }
    // The first card's title as the card shows it, once the card is in the grid; "" before.
    function firstCardTitle() {
        if (!grid || !grid.visible) return ""
        const cell = grid.itemAtIndex(0)
        if (!cell || !cell.card) return ""
        const title = find(cell.card, "tourTitle")
        return title ? title.text : ""
    }
    function refresh() { page.viewState.refresh() }
}
)";

// POST to the stand-in's control routes (at the server root).
bool control(QNetworkAccessManager &network, const QUrl &base, const QString &path, const QByteArray &body)
{
    QUrl url = base;
    url.setPath(path);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    std::unique_ptr<QNetworkReply> reply(network.post(request, body));
    waitFor([&] { return reply->isFinished(); }, 30000);
    return reply->error() == QNetworkReply::NoError;
}

// The stand-in's data file for one side; written by the parent process, so that making it
// counts in no side's memory.
bool writeCatalogue(const QString &path, bool withLongTexts)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(QByteArray::fromStdString(catalogue(withLongTexts).dump())) > 0;
}

int runChild(const QString &dataPath)
{
    QTemporaryDir folder;
    QProcess stub;
    stub.setProgram(QStringLiteral(QUILLFEN_BUNDLE_DIR "/quillfen-api-stub"));
    stub.setArguments({QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"), dataPath});
    stub.setProcessChannelMode(QProcess::SeparateChannels);
    stub.start();
    if (!stub.waitForStarted() || !waitFor([&] { return stub.canReadLine(); }, 60000)) {
        std::fprintf(stderr, "the stand-in API did not start\n");
        return 2;
    }
    const QUrl base(QString::fromUtf8(stub.readLine()).trimmed());
    // The first reply waits until the page is up and drawn, so that what is measured is the
    // reply, not the making of the page.
    QNetworkAccessManager network;
    if (!control(network, base, QStringLiteral("/_stub/faults"),
                 R"({"method": "GET", "path": "/tours", "times": 1, "action": {"type": "delay", "ms": 4000}})")) {
        std::fprintf(stderr, "the stand-in API took no fault\n");
        return 2;
    }

    QQmlEngine engine;
    app::ensureInitialized(&engine, QStringLiteral(QUILLFEN_BUNDLE_DIR));
    DesignScale::instance()->setScreenSize(kWindow);
    getIt.reset();
    getIt.registerLazySingleton<SecureKeyStore>([] { return std::make_shared<MemoryKeyStore>(); });
    getIt.registerLazySingleton<ConnectivityChecker>([] { return std::make_shared<WiredLink>(); });
    getIt.registerLazySingleton<DioClient>([base] {
        auto client = std::make_shared<DioClient>(getIt.get<SecureKeyStore>());
        client->setBaseUrl(base);
        return client;
    });
    getIt.registerLazySingleton<NetworkInfo>([] { return std::make_shared<NetworkInfo>(getIt.get<ConnectivityChecker>()); });
    const QString cache = folder.path();
    getIt.registerLazySingleton<NetworkImageLoader>([cache] {
        return std::make_shared<NetworkImageLoader>([cache]() -> QCoro::Task<QString> { co_return cache; });
    });
    _initTours();

    QQuickWindow window;
    window.resize(kWindow);
    QQmlComponent component(&engine);
    component.setData(kToursHarness, QUrl(QStringLiteral("qrc:/bench/LongCatalogueHarness.qml")));
    auto *harness = qobject_cast<QQuickItem *>(component.create());
    if (!harness) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 2;
    }
    harness->setParentItem(window.contentItem());
    const auto call = [harness](const char *method) {
        QVariant result;
        QMetaObject::invokeMethod(harness, method, Q_RETURN_ARG(QVariant, result));
        return result;
    };
    bool drawn = false;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&drawn] { drawn = true; }, Qt::QueuedConnection);
    window.show();
    // The page is up (loading) and on screen.
    waitFor([&] { return drawn && call("status").toInt() == 1; }, 60000);
    if (!call("locateGrid").toBool()) {
        std::fprintf(stderr, "the page has no grid\n");
        return 2;
    }

    HoldMonitor monitor;
    QElapsedTimer clock;
    monitor.start();
    clock.start();
    const auto firstCardShown = [&] {
        if (call("firstCardTitle").toString().isEmpty())
            return false;
        drawn = false;
        return waitFor([&] { return drawn; }, 60000);
    };
    if (!waitFor(firstCardShown, 120000)) {
        std::fprintf(stderr, "the first page did not show (status %d)\n", call("status").toInt());
        return 2;
    }
    const double loadHoldMs = monitor.stopMs();
    const QString shownTitle = call("firstCardTitle").toString();

    // F5.
    monitor.start();
    clock.restart();
    call("refresh");
    waitFor([&] { return call("status").toInt() != 4; }, 60000);
    if (!waitFor(firstCardShown, 120000)) {
        std::fprintf(stderr, "the reloaded page did not show\n");
        return 2;
    }
    const double refreshMs = double(clock.nsecsElapsed()) / 1e6;
    const double refreshHoldMs = monitor.stopMs();

    const qint64 peak = statusKilobytes("VmHWM:");
    stub.terminate();
    stub.waitForFinished(10000);
    std::printf("{\"load_hold_ms\": %.1f, \"refresh_hold_ms\": %.1f, \"refresh_ms\": %.1f, \"peak_kb\": %lld, "
                "\"title_chars\": %lld}\n",
                loadHoldMs, refreshHoldMs, refreshMs, peak, static_cast<long long>(shownTitle.size()));
    std::fflush(stdout);
    getIt.reset();
    return 0;
}

// ---- the benchmark --------------------------------------------------------------------------

QString g_self;
std::map<std::string, QJsonObject> g_results;

QJsonObject runChildProcess(const QString &side)
{
    QTemporaryDir folder;
    const QString dataPath = folder.filePath(QStringLiteral("catalogue.json"));
    if (!writeCatalogue(dataPath, side == QLatin1String("long")))
        return {};
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(g_self, {QStringLiteral("--child"), dataPath});
    child.waitForFinished(600000);
    const QByteArray out = child.readAllStandardOutput();
    for (const QByteArray &line : out.split('\n')) {
        if (line.startsWith('{'))
            return QJsonDocument::fromJson(line).object();
    }
    std::fprintf(stderr, "%s", child.readAllStandardError().constData());
    return {};
}

void BM_TabWithCatalogue(benchmark::State &state)
{
    const QString side = state.range(0) ? QStringLiteral("long") : QStringLiteral("normal");
    for (auto _ : state) {
        const QJsonObject result = runChildProcess(side);
        if (result.isEmpty()) {
            state.SkipWithError("the child did not finish");
            return;
        }
        g_results[side.toStdString()] = result;
        for (const QString &key : result.keys())
            state.counters[key.toStdString()] = result.value(key).toDouble();
    }
}

// The long side's steps, one at a time, on this thread.
void BM_Steps(benchmark::State &state)
{
    const Json doc = catalogue(true);
    Json reply = {{"success", true}, {"data", {{"tours", Json::array()}, {"pagination", {{"current_page", 1}}}}}};
    // The first page as the list route sends it: the summary members of the first 15 tours.
    static const char *const kSummary[] = {"id", "title", "slug", "short_description", "price", "original_price",
                                           "duration_days", "duration_hours", "difficulty_level", "tour_type",
                                           "max_participants", "min_age", "distance_km", "elevation_gain",
                                           "is_featured", "featured_image", "average_rating", "total_bookings",
                                           "category"};
    for (std::size_t i = 0; i < 15 && i < doc["tours"].size(); ++i) {
        Json summary = Json::object();
        for (const char *key : kSummary) {
            if (doc["tours"][i].contains(key))
                summary[key] = doc["tours"][i][key];
        }
        reply["data"]["tours"].push_back(std::move(summary));
    }
    const QByteArray body = QByteArray::fromStdString(reply.dump());
    double parseMs = 0, readMs = 0, presentMs = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const Json parsed = Json::parse(body.cbegin(), body.cend());
        parseMs = double(clock.nsecsElapsed()) / 1e6;
        clock.restart();
        const QList<TourModel> models = readToursReply(parsed);
        readMs = double(clock.nsecsElapsed()) / 1e6;
        QList<TourEntity> tours(models.cbegin(), models.cend());
        clock.restart();
        TourListModel model;
        model.reset(tours);
        presentMs = double(clock.nsecsElapsed()) / 1e6;
    }
    state.counters["body_mb"] = double(body.size()) / (1 << 20);
    state.counters["parse_ms"] = parseMs;
    state.counters["read_ms"] = readMs;
    state.counters["present_ms"] = presentMs;
}

} // namespace

BENCHMARK(BM_Steps)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TabWithCatalogue)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char **argv)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (QByteArray(argv[i]) == "--child") {
            QGuiApplication app(argc, argv);
            return runChild(QString::fromLocal8Bit(argv[i + 1]));
        }
    }
    QGuiApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "bench_long_catalogue needs an X display: run it under xvfb-run\n");
        return 1;
    }
    g_self = QCoreApplication::applicationFilePath();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (g_results.count("normal") && g_results.count("long")) {
        const QJsonObject n = g_results["normal"], l = g_results["long"];
        const auto value = [](const QJsonObject &o, const char *key) { return o.value(QLatin1String(key)).toDouble(); };
        std::printf("Longest hold of the UI thread: first load %.1f ms, F5 %.1f ms (normal catalogue %.1f ms, %.1f ms)\n",
                    value(l, "load_hold_ms"), value(l, "refresh_hold_ms"), value(n, "load_hold_ms"),
                    value(n, "refresh_hold_ms"));
        std::printf("F5 to the first card drawn: %.1f ms (normal catalogue %.1f ms)\n", value(l, "refresh_ms"),
                    value(n, "refresh_ms"));
        const double ratio = value(n, "peak_kb") > 0 ? value(l, "peak_kb") / value(n, "peak_kb") : 0.0;
        std::printf("Peak memory: %.1f MB (normal catalogue %.1f MB; ratio %.2f)\n", value(l, "peak_kb") / 1024.0,
                    value(n, "peak_kb") / 1024.0, ratio);
        std::printf("First card's title as shown: %.0f characters\n", value(l, "title_chars"));
    }
    benchmark::Shutdown();
    return 0;
}
