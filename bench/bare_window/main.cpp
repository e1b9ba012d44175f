// The yardstick for start-up: a bare Qt Quick Controls (Material) window with one label.
// With QUILLFEN_STARTUP_TRAIL set it marks its stages on stderr the way Quillfen does, so that the
// start-up benchmark can set the two trails side by side.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>

#include <atomic>
#include <chrono>
#include <cstdio>

namespace {

void mark(const char *stage)
{
    static const bool on = qEnvironmentVariableIsSet("QUILLFEN_STARTUP_TRAIL");
    if (!on)
        return;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::fprintf(stderr, "startup-trail: %lld %s\n",
                 static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()), stage);
    std::fflush(stderr);
}

} // namespace

int main(int argc, char *argv[])
{
    mark("main");
    QGuiApplication app(argc, argv);
    mark("application object");
    QQuickStyle::setStyle("Material");
    QQmlApplicationEngine engine;
    mark("qml engine created");
    static std::atomic<bool> swapped{false};
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreated, &app, [](QObject *object) {
        mark("root built");
        if (auto *window = qobject_cast<QQuickWindow *>(object)) {
            QObject::connect(window, &QQuickWindow::frameSwapped, window, [] {
                if (!swapped.exchange(true))
                    mark("first frame");
            }, Qt::DirectConnection);
        }
    });
    engine.loadData(R"(
        import QtQuick
        import QtQuick.Controls.Material
        ApplicationWindow {
            width: 430; height: 880; visible: true; title: "Bare window"
            Label { anchors.centerIn: parent; text: "Hello"; font.pixelSize: 32 }
        }
    )");
    return app.exec();
}
