#pragma once

#include <QLibrary>
#include <QQuickItem>
#include <QObject>
#include <QPointer>
#include <QString>

#include <map>
#include <memory>

#include "engine/app_context.h"
#include "engine/engine_export.h"
#include "engine/method_channel.h"
#include "engine/plugin_registry.h"

class QQmlEngine;
class QQuickItem;
class QQuickWindow;

namespace engine {

// Where the engine finds the app code and its assets.
struct ENGINE_EXPORT EngineProject {
    QString bundlePath;   // defaults to the program's own folder
    QString libraryName;  // defaults to "App"

    static EngineProject defaultProject();
};

// Owns the QML engine and the view in which the app code draws, the messenger that carries
// its channel calls, and the plug-in registrars. Creating it loads the App library; the app's
// entry runs on the next turn of the event loop, once the window has set the controller up.
class ENGINE_EXPORT EngineViewController : public QObject, public PluginRegistry {
    Q_OBJECT
public:
    explicit EngineViewController(EngineProject project = EngineProject::defaultProject(), QObject *parent = nullptr);
    ~EngineViewController() override;

    PluginRegistrar *registrarForPlugin(const QString &pluginName) override;

    // Places the view into the window's content; the view fills it.
    void attachToWindow(QQuickWindow *window);

    ChannelMessenger *messenger() { return &m_messenger; }
    QQmlEngine *qmlEngine() const { return m_qmlEngine.get(); }
    QQuickItem *view() const { return m_view; }
    bool appLoaded() const { return m_entry != nullptr; }
    const QString &loadError() const { return m_loadError; }

signals:
    void appStarted();

private:
    void runApp();

    EngineProject m_project;
    ChannelMessenger m_messenger;
    std::unique_ptr<QQmlEngine> m_qmlEngine;
    QPointer<QQuickItem> m_view;
    QPointer<QQuickWindow> m_window;
    std::map<QString, std::unique_ptr<PluginRegistrar>> m_registrars;
    QLibrary m_library;
    AppEntryPoint m_entry = nullptr;
    AppContext m_context;
    QString m_loadError;
};

} // namespace engine
