#pragma once

#include <QString>

#include "engine/engine_export.h"

class QQmlEngine;
class QQuickItem;
class QQuickWindow;

namespace engine {

class ChannelMessenger;

// What the engine hands to the app code when it starts it.
struct AppContext {
    QQmlEngine *qmlEngine = nullptr;    // the one QML engine of the view
    QQuickItem *rootItem = nullptr;     // the view's item; the app places its screens inside it
    QQuickWindow *window = nullptr;     // the window that shows the view
    ChannelMessenger *messenger = nullptr;
    QString bundlePath;                 // folder holding the App library and its assets
};

// The symbol the App library exports; the engine calls it once, on the event loop.
using AppEntryPoint = void (*)(AppContext *context);
inline constexpr const char *kAppEntrySymbol = "QuillfenAppEntry";

} // namespace engine
