#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QUrl>

#include "engine/app_context.h"

class QQmlEngine;
class QQuickItem;

namespace app {

// The app's entry: prepares the toolkit, the languages and the services, installs the error
// reporters, then starts the root.
QCoro::Task<> main();

// The context the engine started the app with.
const engine::AppContext &context();
void setContext(const engine::AppContext &context);

// Steps of start-up that tests run on their own. With splashFontsOnly, only the fonts the splash
// screen draws with are registered; the others are left to loadRemainingFonts.
void ensureInitialized(QQmlEngine *engine, const QString &bundlePath, bool splashFontsOnly = false);
void loadRemainingFonts(const QString &bundlePath);
void installErrorHook(QQmlEngine *engine);

} // namespace app

// The root of the screen tree.
class MyApp {
public:
    // Builds the shell inside parent with `home` as the first screen; returns the shell item.
    QQuickItem *build(QQmlEngine *engine, QQuickItem *parent, const QUrl &home = defaultHome()) const;
    static QUrl defaultHome();
};
