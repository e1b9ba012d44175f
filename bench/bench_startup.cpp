// Process start to the first frame that shows content, for Quillfen and for a bare Qt Quick
// Controls window measured the same way in the same run. Needs an X display (xvfb-run).
// Both run with the start-up trail turned on (QUILLFEN_STARTUP_TRAIL): the stages each marks on
// its way to the first frame are placed on this program's clock and printed, averaged, after the
// figures, with the process's CPU time up to the first frame on both sides.
#include <benchmark/benchmark.h>

#include "x11_driver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

namespace {

// A frame shows content once the window is no longer one flat colour.
bool showsContent(const QImage &image)
{
    if (image.isNull())
        return false;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            if (image.pixel(x, y) != first)
                return true;
    return false;
}

// The process's CPU time so far (user and system), in ms.
double cpuMs(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    // The fields after the command name, which is in parentheses and may hold blanks.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    return (fields[11].toLongLong() + fields[12].toLongLong()) * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

qint64 monotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// One run: the time to the first frame with content, its CPU time, and the stages the program
// marked (ms from its start, in the order it marked them).
struct Run {
    double ms = -1;
    double cpuMs = -1;
    std::vector<std::pair<QString, double>> stages;
};

Run timeToFirstFrame(const QString &program, const QString &title)
{
    static X11Driver x11;
    QTemporaryDir home;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.path() + "/.config");
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("QUILLFEN_STARTUP_TRAIL", "1");
    process.setProcessEnvironment(env);
    process.setStandardOutputFile(QProcess::nullDevice());
    const QString errors = home.filePath(QStringLiteral("stderr.txt"));
    process.setStandardErrorFile(errors);
    QElapsedTimer clock;
    clock.start();
    const qint64 startNs = monotonicNs();
    process.start(program, {});
    process.waitForStarted();
    Run run;
    while (clock.elapsed() < 20000) {
        if (const auto window = x11.findWindow(title); window && showsContent(x11.grab(*window))) {
            run.ms = clock.nsecsElapsed() / 1e6;
            run.cpuMs = cpuMs(process.processId());
            break;
        }
        QCoreApplication::processEvents();
        QThread::usleep(2000);
    }
    process.kill();
    process.waitForFinished();
    QFile trail(errors);
    if (trail.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : trail.readAll().split('\n')) {
            if (!line.startsWith("startup-trail: "))
                continue;
            const QByteArray rest = line.mid(15);
            const int blank = rest.indexOf(' ');
            const qint64 stamp = rest.left(blank).toLongLong();
            run.stages.emplace_back(QString::fromUtf8(rest.mid(blank + 1)), (stamp - startNs) / 1e6);
        }
    }
    return run;
}

std::map<QString, double> &totals() { static std::map<QString, double> m; return m; }
std::map<QString, double> &cpuTotals() { static std::map<QString, double> m; return m; }
std::map<QString, int> &counts() { static std::map<QString, int> m; return m; }
// Quillfen's stages in the order they were marked, with the sum and count of their times.
struct Stage {
    QString name;
    double total = 0;
    int count = 0;
};
std::map<QString, std::vector<Stage>> &stages() { static std::map<QString, std::vector<Stage>> m; return m; }

void addStages(const QString &program, const Run &run)
{
    std::vector<Stage> &trail = stages()[program];
    for (const auto &[name, ms] : run.stages) {
        auto it = std::find_if(trail.begin(), trail.end(), [&](const Stage &s) { return s.name == name; });
        if (it == trail.end())
            it = trail.insert(trail.end(), Stage{name});
        it->total += ms;
        it->count += 1;
    }
}

void run(benchmark::State &state, const QString &program, const QString &title)
{
    for (auto _ : state) {
        const Run run = timeToFirstFrame(program, title);
        if (run.ms < 0) {
            state.SkipWithError("no frame with content within 20 s");
            return;
        }
        totals()[program] += run.ms;
        cpuTotals()[program] += run.cpuMs;
        counts()[program] += 1;
        addStages(program, run);
        state.SetIterationTime(run.ms / 1000.0);
    }
}

} // namespace

static void BM_Startup_Quillfen(benchmark::State &state)
{
    run(state, QStringLiteral(QUILLFEN_BUNDLE_DIR "/Quillfen"), QStringLiteral("Quillfen"));
}
static void BM_Startup_BareControlsWindow(benchmark::State &state)
{
    run(state, QStringLiteral(QUILLFEN_BARE_WINDOW), QStringLiteral("Bare window"));
}
BENCHMARK(BM_Startup_BareControlsWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Startup_Quillfen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "bench_startup needs an X display: run it under xvfb-run\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    const QString quillfen = QStringLiteral(QUILLFEN_BUNDLE_DIR "/Quillfen"), bare = QStringLiteral(QUILLFEN_BARE_WINDOW);
    if (counts()[quillfen] && counts()[bare]) {
        const double a = totals()[quillfen] / counts()[quillfen], b = totals()[bare] / counts()[bare];
        std::printf("Start-up to first frame: Quillfen %.1f ms, bare Qt Quick Controls window %.1f ms, ratio %.2f\n", a, b, a / b);
        const double ca = cpuTotals()[quillfen] / counts()[quillfen], cb = cpuTotals()[bare] / counts()[bare];
        std::printf("CPU time to first frame: Quillfen %.0f ms, bare window %.0f ms, ratio %.2f\n", ca, cb, cb > 0 ? ca / cb : 0.0);
        const auto printTrail = [](const char *who, const std::vector<Stage> &trail, double seen) {
            if (trail.empty())
                return;
            std::printf("%s start-up trail (mean ms from process start; step from the stage before):\n", who);
            double before = 0;
            for (const Stage &stage : trail) {
                const double at = stage.total / stage.count;
                std::printf("  %-28s %8.1f  %+8.1f\n", qPrintable(stage.name), at, at - before);
                before = at;
            }
            std::printf("  %-28s %8.1f  %+8.1f\n", "frame seen on the display", seen, seen - before);
        };
        printTrail("Quillfen's", stages()[quillfen], a);
        printTrail("The bare window's", stages()[bare], b);
    }
    benchmark::Shutdown();
    return 0;
}
