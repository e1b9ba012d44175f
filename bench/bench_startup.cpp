// Process start to the first frame that shows content, for Quillfen and for a bare Qt Quick
// Controls window measured the same way in the same run. Needs an X display (xvfb-run).
#include <benchmark/benchmark.h>

#include "x11_driver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <chrono>
#include <cstdio>
#include <map>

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

double timeToFirstFrame(const QString &program, const QString &title)
{
    static X11Driver x11;
    QTemporaryDir home;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.path() + "/.config");
    env.insert("QT_QPA_PLATFORM", "xcb");
    process.setProcessEnvironment(env);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    process.start(program, {});
    process.waitForStarted();
    double ms = -1;
    while (clock.elapsed() < 20000) {
        if (const auto window = x11.findWindow(title); window && showsContent(x11.grab(*window))) {
            ms = clock.nsecsElapsed() / 1e6;
            break;
        }
        QCoreApplication::processEvents();
        QThread::usleep(2000);
    }
    process.kill();
    process.waitForFinished();
    return ms;
}

std::map<QString, double> &totals() { static std::map<QString, double> m; return m; }
std::map<QString, int> &counts() { static std::map<QString, int> m; return m; }

void run(benchmark::State &state, const QString &program, const QString &title)
{
    for (auto _ : state) {
        const double ms = timeToFirstFrame(program, title);
        if (ms < 0) {
            state.SkipWithError("no frame with content within 20 s");
            return;
        }
        totals()[program] += ms;
        counts()[program] += 1;
        state.SetIterationTime(ms / 1000.0);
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
    }
    benchmark::Shutdown();
    return 0;
}
