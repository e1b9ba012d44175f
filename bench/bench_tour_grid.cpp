// Scrolling the tours tab through 1,000 tours, their pictures fetched from the stand-in API, beside
// a bare GridView of 1,000 plain rectangles scrolled the same way in the same run: the worst frame
// time and the 99th percentile of the frame times while scrolling, and the process's memory once
// the first 60 tours with their pictures have been shown, beside the bare window's.
//
// Each side runs in a process of its own (this program, started again with --child=tours or
// --child=bare), so that memory figures are the process's own; the stand-in API runs as the
// quillfen-api-stub program, so that drawing its pictures takes no time from the app.
// Needs an X display: run it under xvfb-run.
#include <benchmark/benchmark.h>

#include "api_stub_server.h"
#include "core/di/injection.h"
#include "core/network/dio_client.h"
#include "core/network/network_image_loader.h"
#include "core/network/network_info.h"
#include "core/platform/connectivity_checker.h"
#include "core/platform/secure_key_store.h"
#include "core/theme/design_scale.h"
#include "features/tours/tours_injection.h"
#include "main.h"
#include "stub_store.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

// The catalogue written for the API stub holds this many tours, and runToursChild keeps asking for
// pages until the grid reports this count. The bare harness's model of 1000 is written separately
// in its QML, so changing this does not change the bare side.
constexpr int kTours = 1000;
// Memory is read once the highest index on screen reaches kShownFirst - 1 (59) and every visible
// card shows its picture; the summary line prints this count too.
constexpr int kShownFirst = 60;
// Passed to DesignScale and used to size both windows; both harness QML strings also set 430 by
// 880 themselves, so a change here must be made there as well.
constexpr QSize kWindow{430, 880};
// The scroll duration is extent / kScrollSpeed; for example an extent of 60000 px gives 12000 ms,
// so both sides move at the same rate whatever their content height.
constexpr double kScrollSpeed = 5000; // px/s, the same for both sides

// ---- the child processes --------------------------------------------------------------------

class MemoryKeyStore : public SecureKeyStore {
public:
    // Every read reports no value and writes and removals do nothing, so nothing is kept between
    // runs.
    MemoryKeyStore() : SecureKeyStore(nullptr) {}
    QCoro::Task<std::optional<QString>> read(QString) override { co_return std::nullopt; }
    QCoro::Task<> write(QString, QString) override { co_return; }
    QCoro::Task<> remove(QString) override { co_return; }
};

// Always reports one ethernet link, so the NetworkInfo built on it sees a wired connection on
// every check.
class WiredLink : public ConnectivityChecker {
public:
    WiredLink() : ConnectivityChecker(nullptr) {}
    QCoro::Task<QList<LinkKind>> linkKinds() override { co_return QList<LinkKind>{LinkKind::ethernet}; }
};

// Reads the VmRSS line of /proc/self/status: "VmRSS:   123456 kB" becomes "123456 kB" after mid(6)
// and trimming, and its first word gives 123456. Gives -1 if the file cannot be opened or has no
// such line.
qint64 residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Runs the event loop until the condition holds or the time is up. A real loop rather than
// processEvents() calls: those never delete what deleteLater() was asked to (the grid's cells,
// for one), and a busy loop would take a core from the renderer.
bool waitFor(const std::function<bool()> &condition, int ms)
{
    // A condition that already holds returns at once, without building a loop or timer.
    if (condition())
        return true;
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer poll;
    // The condition is checked only on these 5 ms ticks, so a wait can end up to one tick after
    // the condition first holds.
    poll.setInterval(5);
    bool met = false;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        met = condition();
        // On timeout the loop quits with met false, which is what the caller gets back.
        if (met || clock.elapsed() > ms)
            loop.quit();
    });
    poll.start();
    loop.exec();
    return met;
}

void settle(int ms)
{
    // The condition never holds, so this runs the event loop for about ms (plus up to one tick),
    // letting rendering and deferred deletions go on.
    waitFor([] { return false; }, ms);
}

// Frame intervals while the grid scrolls from its top to its end at kScrollSpeed.
struct FrameStats {
    // Times between consecutive swapped frames, in ms; all stay 0 if fewer than two frames were
    // recorded.
    double worstMs = 0, p99Ms = 0, medianMs = 0;
    int frames = 0;
};

FrameStats scrollAndMeasure(QQuickWindow &window, QObject *harness)
{
    // Shared with the render thread, which may still be drawing a frame once this returns.
    struct Recorder {
        // Allocated in full up front so the render thread only writes into existing slots; frames
        // past 200000 still raise count but are not stored.
        std::vector<qint64> stamps = std::vector<qint64>(200000);
        std::atomic<std::size_t> count{0};
        std::atomic<bool> recording{false};
        QElapsedTimer clock;
    };
    // Held through a shared_ptr that the slot captures, so the buffers outlive this function if
    // the render thread is still inside the slot after the disconnect.
    const auto recorder = std::make_shared<Recorder>();
    recorder->clock.start();
    std::vector<qint64> &stamps = recorder->stamps;
    std::atomic<std::size_t> &count = recorder->count;
    std::atomic<bool> &recording = recorder->recording;
    // frameSwapped comes from the render thread with the threaded render loop.
    const QMetaObject::Connection stamping = QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [recorder] {
        // Frames swapped before startScroll or after the scroll ends are ignored.
        if (!recorder->recording)
            return;
        // fetch_add hands each frame its own slot even if the slot runs on another thread.
        const std::size_t i = recorder->count.fetch_add(1);
        if (i < recorder->stamps.size())
            recorder->stamps[i] = recorder->clock.nsecsElapsed();
    }, Qt::DirectConnection);

    QVariant extentValue;
    // extent() is contentHeight - height, never below 0, so a grid shorter than the window gives a
    // 0 ms scroll.
    QMetaObject::invokeMethod(harness, "extent", Q_RETURN_ARG(QVariant, extentValue));
    const double extent = extentValue.toDouble();
    // Truncated to whole ms: an extent of 44120 px gives 8824 ms.
    const int durationMs = int(extent / kScrollSpeed * 1000);
    recording = true;
    QMetaObject::invokeMethod(harness, "startScroll", Q_ARG(QVariant, durationMs));
    // The harness's NumberAnimation clears scrolling in onFinished; the wait allows the scroll
    // time plus 60 s.
    waitFor([&] { return !harness->property("scrolling").toBool(); }, durationMs + 60000);
    // Recording stops before the disconnect, so a late frame is dropped rather than written.
    recording = false;
    QObject::disconnect(stamping);

    // Caps the count at the buffer size, since count may have passed it.
    const std::size_t n = std::min(count.load(), stamps.size());
    std::vector<double> intervals;
    // n stamps give n - 1 intervals, converted from ns to ms.
    for (std::size_t i = 1; i < n; ++i)
        intervals.push_back((stamps[i] - stamps[i - 1]) / 1e6);
    FrameStats stats;
    // Counts the frames stored, not the intervals between them.
    stats.frames = int(n);
    if (intervals.empty())
        return stats;
    std::sort(intervals.begin(), intervals.end());
    stats.worstMs = intervals.back();
    // The index is the floor of 99% of the count: 500 intervals give index 495, one interval gives
    // index 0; min keeps it inside the vector.
    stats.p99Ms = intervals[std::min(intervals.size() - 1, std::size_t(intervals.size() * 0.99))];
    // With an even count this takes the upper of the two middle values.
    stats.medianMs = intervals[intervals.size() / 2];
    return stats;
}

// The harness around the tours page: scrolling and asking the cards how their pictures are.
const char *kToursHarness = R"(
import QtQuick
import Quillfen
Item {
    id: root
    width: 430; height: 880
    property bool scrolling: false
    property var page: loader.item
    readonly property var grid: page ? find(page, "toursGrid") : null
    Loader { id: loader; anchors.fill: parent; source: Navigator.page("ToursPage") }
    function find(item, name) {
        if (!item) return null
        if (item.objectName === name) return item
        for (let i = 0; i < item.children.length; ++i) { const f = find(item.children[i], name); if (f) return f }
        if (item.contentItem && item.contentItem !== item) { const f = find(item.contentItem, name); if (f) return f }
        return null
    }
    function status() { return page ? page.viewState.status : -1 }
    function tourCount() { return page ? page.viewState.tours.tourCount : 0 }
    function busy() { return page ? page.viewState.loadingMore : true }
    function toEnd() { grid.positionViewAtEnd() }
    function toTop() { grid.positionViewAtBeginning() }
    function scrollBy(dy) { grid.contentY = Math.min(grid.contentY + dy, grid.originY + Math.max(0, grid.contentHeight - grid.height)) }
    function extent() { return Math.max(0, grid.contentHeight - grid.height) }
    function cellSize() { return Qt.size(grid.cellWidth, grid.cellHeight) }
    // The highest index shown, and whether every card on screen shows its picture.
    function lastShown() { return grid.indexAt(grid.width / 2, grid.contentY + grid.height - 2) }
    function picturesShown() {
        const cells = grid.contentItem.children
        for (let i = 0; i < cells.length; ++i) {
            const cell = cells[i]
            if (cell.y + cell.height < grid.contentY || cell.y > grid.contentY + grid.height) continue
            const picture = find(cell, "tourCardPicture")
            if (picture && picture.status === 1) return false
        }
        return true
    }
    NumberAnimation { id: scroll; target: root.grid; property: "contentY"; onFinished: root.scrolling = false }
    function startScroll(ms) {
        grid.positionViewAtBeginning()
        scroll.from = grid.contentY
        scroll.to = grid.originY + extent()
        scroll.duration = ms
        scrolling = true
        scroll.start()
    }
}
)";

// The same window with a bare GridView of plain rectangles, cells of the same size.
const char *kBareHarness = R"(
import QtQuick
Item {
    id: root
    width: 430; height: 880
    property bool scrolling: false
    property real cellW: 200
    property real cellH: 300
    GridView {
        id: grid
        anchors.fill: parent
        model: 1000
        cellWidth: root.cellW
        cellHeight: root.cellH
        delegate: Rectangle { width: root.cellW - 14; height: root.cellH - 14; radius: 20; color: index % 2 ? "#FDBA74" : "#86EFAC" }
    }
    function extent() { return Math.max(0, grid.contentHeight - grid.height) }
    NumberAnimation { id: scroll; target: grid; property: "contentY"; onFinished: root.scrolling = false }
    function startScroll(ms) {
        grid.positionViewAtBeginning()
        scroll.from = grid.contentY
        scroll.to = grid.originY + extent()
        scroll.duration = ms
        scrolling = true
        scroll.start()
    }
}
)";

// Calls a harness QML function that takes no arguments; if the call fails, the QVariant stays
// empty and converts to 0 or false.
QVariant call(QObject *object, const char *method)
{
    QVariant result;
    QMetaObject::invokeMethod(object, method, Q_RETURN_ARG(QVariant, result));
    return result;
}

// A catalogue of kTours tours made from the sample ones, each with a picture of its own.
QString writeCatalogue(const QString &folder)
{
    using Json = nlohmann::ordered_json;
    // The seed's other content is kept as is; only its tours array is replaced.
    Json doc = Json::parse(apistub::StubStore::seedText().toStdString());
    const Json samples = doc["tours"];
    Json tours = Json::array();
    for (int i = 0; i < kTours; ++i) {
        // The samples are reused in turn: with 5 samples, i = 6 copies sample 1.
        Json tour = samples[std::size_t(i) % samples.size()];
        // Id, title suffix, slug and picture path all come from i + 1, so every tour asks for a
        // picture of its own rather than one already fetched.
        tour["id"] = i + 1;
        tour["title"] = tour["title"].get<std::string>() + " " + std::to_string(i + 1);
        tour["slug"] = "tour-" + std::to_string(i + 1);
        tour["featured_image"] = "/media/tours/" + std::to_string(i + 1) + ".png";
        tours.push_back(std::move(tour));
    }
    doc["tours"] = std::move(tours);
    const QString path = folder + QStringLiteral("/catalogue.json");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(QByteArray::fromStdString(doc.dump()));
    return path;
}

// Runs the tours side in this process: starts the API stub, registers test services, loads the
// tours page, reads memory after the first tours, loads every page, scrolls, and prints one JSON
// line. Returns 2 when a step fails.
int runToursChild()
{
    // Holds the catalogue and the picture cache; the folder is removed when this function returns.
    QTemporaryDir folder;
    QProcess stub;
    stub.setProgram(QStringLiteral(QUILLFEN_BUNDLE_DIR "/quillfen-api-stub"));
    stub.setArguments({QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"), writeCatalogue(folder.path())});
    stub.setProcessChannelMode(QProcess::SeparateChannels);
    stub.start();
    // The stub's first line of standard output is taken as the API's base URL, so it is waited for
    // for up to 20 s.
    if (!stub.waitForStarted() || !waitFor([&] { return stub.canReadLine(); }, 20000)) {
        std::fprintf(stderr, "the stand-in API did not start\n");
        return 2;
    }
    const QUrl base(QString::fromUtf8(stub.readLine()).trimmed());

    QQmlEngine engine;
    app::ensureInitialized(&engine, QStringLiteral(QUILLFEN_BUNDLE_DIR));
    DesignScale::instance()->setScreenSize(kWindow);
    // Clears earlier registrations before these test ones; each is a lazy singleton, built on
    // first get(), and _initTours() runs only after all of them.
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
    // The loader is given the temporary folder as its cache folder, through a coroutine that
    // returns it.
    getIt.registerLazySingleton<NetworkImageLoader>([cache] {
        return std::make_shared<NetworkImageLoader>([cache]() -> QCoro::Task<QString> { co_return cache; });
    });
    _initTours();

    QQuickWindow window;
    window.resize(kWindow);
    QQmlComponent component(&engine);
    // The URL names the component for error messages; its text comes from kToursHarness.
    component.setData(kToursHarness, QUrl(QStringLiteral("qrc:/bench/ToursHarness.qml")));
    auto *harness = qobject_cast<QQuickItem *>(component.create());
    if (!harness) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 2;
    }
    harness->setParentItem(window.contentItem());
    window.show();

    // status() returns -1 until the page has loaded; this waits up to 30 s for it to return 4.
    if (!waitFor([&] { return call(harness, "status").toInt() == 4; }, 30000)) {
        std::fprintf(stderr, "the first page did not arrive\n");
        return 2;
    }
    // The first 60 tours, each shown with its picture.
    while (call(harness, "lastShown").toInt() < kShownFirst - 1) {
        // Each step waits until the visible pictures are shown and no page is loading, then
        // scrolls half a window (440 px); lastShown() is -1 where no cell is found, which keeps
        // the loop going.
        waitFor([&] { return call(harness, "picturesShown").toBool() && !call(harness, "busy").toBool(); }, 30000);
        QMetaObject::invokeMethod(harness, "scrollBy", Q_ARG(QVariant, kWindow.height() / 2));
        settle(50);
    }
    // The last half-window scroll may have uncovered cards whose pictures are still loading, so
    // they are waited for, then 500 ms let the frame settle before memory is read.
    waitFor([&] { return call(harness, "picturesShown").toBool(); }, 30000);
    settle(500);
    const qint64 rssAfter60 = residentKilobytes();

    // Every page, then the whole catalogue scrolled through.
    while (call(harness, "tourCount").toInt() < kTours) {
        // Jumps to the end of the grid, then waits up to 30 s for the count to grow with no load
        // pending; if it does not grow, paging stops and loaded stays below kTours.
        QMetaObject::invokeMethod(harness, "toEnd");
        const int before = call(harness, "tourCount").toInt();
        if (!waitFor([&] { return call(harness, "tourCount").toInt() > before && !call(harness, "busy").toBool(); }, 30000))
            break;
    }
    const int loaded = call(harness, "tourCount").toInt();
    QMetaObject::invokeMethod(harness, "toTop");
    settle(500);
    // Reported as cell_w and cell_h so the bare side can use cells of the same size.
    const QSizeF cell = call(harness, "cellSize").toSizeF();
    const FrameStats stats = scrollAndMeasure(window, harness);
    // Memory after the whole catalogue has been scrolled, reported as rss_end_kb.
    const qint64 rssEnd = residentKilobytes();


    stub.terminate();
    stub.waitForFinished(5000);
    // The result must be a single line starting with '{', since runChild takes the first such line
    // of the child's output.
    std::printf("{\"worst_ms\": %.2f, \"p99_ms\": %.2f, \"median_ms\": %.2f, \"frames\": %d, \"rss_kb\": %lld, "
                "\"rss_end_kb\": %lld, \"tours\": %d, \"cell_w\": %.3f, \"cell_h\": %.3f}\n",
                stats.worstMs, stats.p99Ms, stats.medianMs, stats.frames, rssAfter60, rssEnd, loaded,
                cell.width(), cell.height());
    std::fflush(stdout);
    // Runs before the engine and window are destroyed, as locals are destroyed only after the
    // return.
    getIt.reset();
    return 0;
}

int runBareChild(double cellW, double cellH)
{
    // The same toolkit set-up as the tours side (style, fonts, the app's QML types), only the
    // window's content differs.
    QQmlEngine engine;
    // The same start-up call as the tours side, so only the window's content differs.
    app::ensureInitialized(&engine, QStringLiteral(QUILLFEN_BUNDLE_DIR));
    QQuickWindow window;
    window.resize(kWindow);
    QQmlComponent component(&engine);
    component.setData(kBareHarness, QUrl(QStringLiteral("qrc:/bench/BareHarness.qml")));
    // Initial properties replace the QML's cellW and cellH before the grid's bindings take effect.
    auto *harness = qobject_cast<QQuickItem *>(component.createWithInitialProperties(
        {{QStringLiteral("cellW"), cellW}, {QStringLiteral("cellH"), cellH}}));
    if (!harness) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 2;
    }
    harness->setParentItem(window.contentItem());
    window.show();
    // There are no pictures to wait for, so a fixed 1.5 s settle comes before memory is read.
    settle(1500);
    const qint64 rss = residentKilobytes();
    const FrameStats stats = scrollAndMeasure(window, harness);
    // Prints fewer keys than the tours side; report() turns only the keys present into counters.
    std::printf("{\"worst_ms\": %.2f, \"p99_ms\": %.2f, \"median_ms\": %.2f, \"frames\": %d, \"rss_kb\": %lld}\n",
                stats.worstMs, stats.p99Ms, stats.medianMs, stats.frames, rss);
    std::fflush(stdout);
    return 0;
}

// ---- the benchmark --------------------------------------------------------------------------

QString g_self;
// Filled by the two benchmarks under "tours" and "bare"; BM_ScrollBareGrid reads the tours cell
// size from it and main prints the comparison from it.
std::map<std::string, QJsonObject> g_results;

// Starts this program again with the given arguments and waits up to 600 s; gives the first output
// line starting with '{' as JSON, or prints the child's standard error and gives an empty object.
QJsonObject runChild(const QStringList &arguments)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(g_self, arguments);
    child.waitForFinished(600000);
    const QByteArray out = child.readAllStandardOutput();
    for (const QByteArray &line : out.split('\n')) {
        if (line.startsWith('{'))
            return QJsonDocument::fromJson(line).object();
    }
    std::fprintf(stderr, "%s", child.readAllStandardError().constData());
    return {};
}

void report(benchmark::State &state, const QJsonObject &result)
{
    // Every key of the child's JSON becomes a counter of the same name.
    for (const QString &key : result.keys())
        state.counters[key.toStdString()] = result.value(key).toDouble();
}

void BM_ScrollTourGrid(benchmark::State &state)
{
    for (auto _ : state) {
        const QJsonObject result = runChild({QStringLiteral("--child=tours")});
        if (result.isEmpty()) {
            state.SkipWithError("the tours side did not finish");
            return;
        }
        g_results["tours"] = result;
        report(state, result);
    }
}

void BM_ScrollBareGrid(benchmark::State &state)
{
    // Without a tours result, as when a filter runs only this benchmark, cells fall back to 200 by
    // 310.
    const QJsonObject tours = g_results.count("tours") ? g_results["tours"] : QJsonObject();
    const double cellW = tours.value(QStringLiteral("cell_w")).toDouble(200);
    const double cellH = tours.value(QStringLiteral("cell_h")).toDouble(310);
    for (auto _ : state) {
        const QJsonObject result = runChild({QStringLiteral("--child=bare"), QStringLiteral("--cell=%1,%2").arg(cellW).arg(cellH)});
        if (result.isEmpty()) {
            state.SkipWithError("the bare side did not finish");
            return;
        }
        g_results["bare"] = result;
        report(state, result);
    }
}

} // namespace

// Registered first so the tours side has run, and its cell size is known, when the bare side
// starts.
BENCHMARK(BM_ScrollTourGrid)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ScrollBareGrid)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char **argv)
{
    // A child is told apart by its --child= argument before any application object exists, since a
    // child needs a QGuiApplication and the parent only a QCoreApplication.
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "--child=tours") {
            QGuiApplication app(argc, argv);
            return runToursChild();
        }
        if (argument == "--child=bare") {
            QGuiApplication app(argc, argv);
            // The same fallbacks as BM_ScrollBareGrid uses.
            double cellW = 200, cellH = 310;
            for (int j = 1; j < argc; ++j) {
                const QByteArray other(argv[j]);
                if (other.startsWith("--cell=")) {
                    // "--cell=212.5,318" gives 212.5 and 318; a missing part converts to 0.
                    const QList<QByteArray> parts = other.mid(7).split(',');
                    cellW = parts.value(0).toDouble();
                    cellH = parts.value(1).toDouble();
                }
            }
            return runBareChild(cellW, cellH);
        }
    }
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "bench_tour_grid needs an X display: run it under xvfb-run\n");
        return 1;
    }
    // The path of this program, which runChild starts again for each side.
    g_self = QCoreApplication::applicationFilePath();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The comparison is printed only when both sides produced results.
    if (g_results.count("tours") && g_results.count("bare")) {
        const QJsonObject t = g_results["tours"], b = g_results["bare"];
        // Tours over bare for a key, or 0 when the bare value is not positive: p99 values of 25.0
        // and 10.0 give 2.50.
        const auto ratio = [&](const char *key) {
            const double d = b.value(QLatin1String(key)).toDouble();
            return d > 0 ? t.value(QLatin1String(key)).toDouble() / d : 0.0;
        };
        std::printf("Scrolling %d tours with pictures: worst frame %.1f ms, 99th percentile %.1f ms (bare grid %.1f ms, %.1f ms;"
                    " ratios %.2f, %.2f)\n",
                    t.value(QStringLiteral("tours")).toInt(), t.value(QStringLiteral("worst_ms")).toDouble(),
                    t.value(QStringLiteral("p99_ms")).toDouble(), b.value(QStringLiteral("worst_ms")).toDouble(),
                    b.value(QStringLiteral("p99_ms")).toDouble(), ratio("worst_ms"), ratio("p99_ms"));
        // Resident kilobytes divided by 1024: 204800 kB prints as 200.0 MB.
        std::printf("Memory with the first %d tours and their pictures shown: %.1f MB (bare window %.1f MB; ratio %.2f)\n",
                    kShownFirst, t.value(QStringLiteral("rss_kb")).toDouble() / 1024.0,
                    b.value(QStringLiteral("rss_kb")).toDouble() / 1024.0, ratio("rss_kb"));
    }
    benchmark::Shutdown();
    return 0;
}
