/*
 * Sets up the view controller. It creates the QML engine and a root item, loads the App library
 * from the bundle folder, looks up its entry symbol, and schedules that entry for the next
 * event-loop turn. Between construction and that turn the window calls attachToWindow and plug-ins
 * fetch registrars. Because of that, runApp can hand the app a context holding the window and a
 * messenger that already carries the handlers.
 */
#include "engine/engine_view_controller.h"
#include "engine/startup_trail.h"

#include <QCoreApplication>
#include <QDir>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>

namespace engine {

EngineProject EngineProject::defaultProject()
{
    return {QCoreApplication::applicationDirPath(), QStringLiteral("App")};
}

EngineViewController::EngineViewController(EngineProject project, QObject *parent)
    : QObject(parent), m_project(std::move(project)), m_qmlEngine(std::make_unique<QQmlEngine>())
{
    if (m_project.bundlePath.isEmpty())
        m_project.bundlePath = QCoreApplication::applicationDirPath();
    if (m_project.libraryName.isEmpty())
        m_project.libraryName = QStringLiteral("App");

    startup_trail::mark("qml engine created");
    m_view = new QQuickItem;
    m_view->setObjectName(QStringLiteral("engineView"));
    // The view has no parent QObject; with C++ ownership the QML engine won't delete it, and the
    // destructor does.
    QQmlEngine::setObjectOwnership(m_view, QQmlEngine::CppOwnership);

    m_library.setFileName(QDir(m_project.bundlePath).filePath(m_project.libraryName));
    const bool loaded = m_library.load();
    startup_trail::mark("app library loaded");
    if (loaded)
        m_entry = reinterpret_cast<AppEntryPoint>(m_library.resolve(kAppEntrySymbol));
    // On failure no entry is scheduled. appLoaded() stays false, and loadError() distinguishes a
    // library that failed to load from one that lacks the entry symbol.
    if (!m_entry) {
        m_loadError = m_library.isLoaded() ? QStringLiteral("%1 has no entry point").arg(m_library.fileName())
                                           : m_library.errorString();
        std::fprintf(stderr, "Could not start the app: %s\n", qPrintable(m_loadError));
        return;
    }
    // Like a real engine, the app's code starts asynchronously: by then the window has
    // made the controller its content and registered the plug-ins.
    QTimer::singleShot(0, this, &EngineViewController::runApp);
}

EngineViewController::~EngineViewController()
{
    delete m_view;
    // The QML engine goes before the library whose types it may still reference;
    // the library itself stays loaded until the process ends.
    m_qmlEngine.reset();
}

PluginRegistrar *EngineViewController::registrarForPlugin(const QString &pluginName)
{
    // operator[] inserts an empty slot for a new name, so each name gets one registrar, created on
    // first request and returned unchanged afterwards.
    auto &slot = m_registrars[pluginName];
    if (!slot)
        slot = std::make_unique<PluginRegistrar>(pluginName, &m_messenger);
    return slot.get();
}

void EngineViewController::attachToWindow(QQuickWindow *window)
{
    m_window = window;
    if (!window)
        return;
    QQuickItem *content = window->contentItem();
    m_view->setParentItem(content);
    const auto fit = [this, content] { m_view->setSize(content->size()); };
    fit();
    // The view is the context of these connections, so they end when the view is destroyed.
    connect(content, &QQuickItem::widthChanged, m_view, fit);
    connect(content, &QQuickItem::heightChanged, m_view, fit);
}

void EngineViewController::runApp()
{
    m_context.qmlEngine = m_qmlEngine.get();
    m_context.rootItem = m_view;
    m_context.window = m_window;
    m_context.messenger = &m_messenger;
    m_context.bundlePath = m_project.bundlePath;
    startup_trail::mark("app entry");
    m_entry(&m_context);
    emit appStarted();
}

} // namespace engine
