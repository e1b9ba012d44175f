// The yardstick for start-up: a bare Qt Quick Controls (Material) window with one label.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle("Material");
    QQmlApplicationEngine engine;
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
