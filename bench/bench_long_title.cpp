// A tour card whose title the server sent very long: the time from handing the tours list model a
// first page of one such tour to the real card (TourCard.qml, fed by the model's roles) being laid
// out and drawn, and the process's peak memory. Titles of 20 characters, 1 MB and 5 MB.
// Needs a display: run it under xvfb-run (or with QT_QPA_PLATFORM=offscreen).
#include <benchmark/benchmark.h>

#include "core/theme/design_scale.h"
#include "features/tours/presentation/models/tour_list_model.h"
#include "main.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

const QByteArray kHarness = R"(
import QtQuick
import Quillfen

Item {
    id: root
    property var tours: null
    width: 430; height: 600
    Repeater {
        model: root.tours
        delegate: TourCard { width: 200; height: 320 }
    }
}
)";

qint64 peakResidentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Runs the event loop until the window has drawn a frame after `change`.
void untilDrawn(QQuickWindow &window, const std::function<void()> &change)
{
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    const auto swapped = QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit,
                                          Qt::QueuedConnection);
    change();
    window.update();
    deadline.start(60000);
    loop.exec();
    QObject::disconnect(swapped);
}

struct Harness {
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;

    Harness()
    {
        app::ensureInitialized(&engine, QStringLiteral(QUILLFEN_BUNDLE_DIR));
        DesignScale::instance()->setScreenSize(QSize(430, 880));
        window.resize(430, 600);
        QQmlComponent component(&engine);
        component.setData(kHarness, QUrl(QStringLiteral("qrc:/bench/LongTitleHarness.qml")));
        root.reset(qobject_cast<QQuickItem *>(component.create()));
        if (!root)
            qFatal("%s", qPrintable(component.errorString()));
        root->setParentItem(window.contentItem());
        window.show();
        untilDrawn(window, [] {});
        // A first card, so that fonts and the scene graph are ready before anything is timed.
        TourEntity tour;
        tour.title = QStringLiteral("Gavia Pass Classic");
        TourListModel model;
        untilDrawn(window, [&] {
            model.reset({tour});
            root->setProperty("tours", QVariant::fromValue(static_cast<QObject *>(&model)));
        });
        untilDrawn(window, [&] { root->setProperty("tours", QVariant()); });
    }
};

// Made after the application object and gone before it.
Harness *theHarness = nullptr;

Harness &harness()
{
    return *theHarness;
}

void BM_CardWithLongTitle(benchmark::State &state)
{
    Harness &h = harness();
    TourEntity tour;
    tour.id = 1;
    tour.price = 80;
    tour.durationDays = 3;
    tour.difficultyLevel = QStringLiteral("hard");
    const QString piece = QStringLiteral("Passo dello Stelvio ");
    while (tour.title.size() < state.range(0))
        tour.title += piece;
    tour.title.truncate(state.range(0));

    for (auto _ : state) {
        TourListModel model;
        QElapsedTimer clock;
        clock.start();
        untilDrawn(h.window, [&] {
            model.reset({tour});
            h.root->setProperty("tours", QVariant::fromValue(static_cast<QObject *>(&model)));
        });
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        untilDrawn(h.window, [&] { h.root->setProperty("tours", QVariant()); });
    }
    state.counters["peak_rss_mb"] = double(peakResidentKilobytes()) / 1024.0;
}

} // namespace

BENCHMARK(BM_CardWithLongTitle)->Arg(20)->Arg(1 << 20)->Arg(5 << 20)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    auto harness = std::make_unique<Harness>();
    theHarness = harness.get();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    theHarness = nullptr;
    return 0;
}
