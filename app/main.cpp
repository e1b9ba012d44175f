#include "main.h"

#include "core/di/injection.h"
#include "core/localization/localization.h"
#include "core/navigation/navigator.h"
#include "core/platform/preferences_store.h"
#include "core/runtime/app_assets.h"
#include "core/runtime/guarded_zone.h"
#include "core/theme/app_theme.h"
#include "core/theme/design_scale.h"
#include "core/widgets/input_mode.h"
#include "core/widgets/soft_shadow_patch.h"
#include "engine/startup_trail.h"

#include <QFont>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>

extern void qml_register_types_Quillfen();

namespace app {

namespace {
engine::AppContext g_context;
}

const engine::AppContext &context() { return g_context; }
void setContext(const engine::AppContext &context) { g_context = context; }

void ensureInitialized(QQmlEngine *engine, const QString &bundlePath, bool splashFontsOnly)
{
    static bool typesRegistered = false;
    if (!typesRegistered) {
        qml_register_types_Quillfen();
        // Our own controls style; what it does not provide comes from Material.
        QQuickStyle::setStyle(QStringLiteral("Quillfen.Style"));
        // The app has one look: light, whatever the desktop's appearance.
        qputenv("QT_QUICK_CONTROLS_MATERIAL_THEME", "Light");
        // The brand colours reach popups too, which do not inherit the shell's attached values.
        qputenv("QT_QUICK_CONTROLS_MATERIAL_PRIMARY", "#F97316");
        qputenv("QT_QUICK_CONTROLS_MATERIAL_ACCENT", "#F97316");
        typesRegistered = true;
    }
    // Watches the input from the start, so that the first key press already counts.
    InputMode::instance();
    AppAssets::instance()->setRoot(bundlePath);
    AppTheme::loadFonts(bundlePath, splashFontsOnly ? AppTheme::FontSet::Splash : AppTheme::FontSet::All);
    QFont font(AppTheme::kFontFamily);
    font.setPixelSize(14);
    QGuiApplication::setFont(font);
    if (engine) {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        if (!engine->imageProvider(QLatin1String(SoftShadowPatch::kProviderId)))
            engine->addImageProvider(QLatin1String(SoftShadowPatch::kProviderId), new SoftShadowImageProvider);
        Localization::instance()->attachEngine(engine);
    }
}

void loadRemainingFonts(const QString &bundlePath)
{
    AppTheme::loadFonts(bundlePath, AppTheme::FontSet::AllButSplash);
}

namespace {

// The fonts the splash does not draw with are registered once its first frame is on screen, or
// after a second when no frame comes (a window that is not shown): in any case long before the
// splash gives way to another screen.
void loadRemainingFontsAfterFirstFrame(QQuickWindow *window, const QString &bundlePath)
{
    auto connection = std::make_shared<QMetaObject::Connection>();
    auto done = std::make_shared<bool>(false);
    const auto load = [connection, done, bundlePath] {
        QObject::disconnect(*connection);
        if (*done)
            return;
        *done = true;
        loadRemainingFonts(bundlePath);
        engine::startup_trail::mark("remaining fonts loaded");
    };
    if (window)
        *connection = QObject::connect(window, &QQuickWindow::frameSwapped, QCoreApplication::instance(), load,
                                       Qt::QueuedConnection);
    QTimer::singleShot(1000, QCoreApplication::instance(), load);
}

} // namespace

void installErrorHook(QQmlEngine *engine)
{
    // The toolkit's own dump of each error, then one line naming its type.
    engine->setOutputWarningsToStandardError(false);
    QObject::connect(engine, &QQmlEngine::warnings, engine, [](const QList<QQmlError> &errors) {
        for (const QQmlError &error : errors) {
            std::fprintf(stderr, "%s\n", qPrintable(error.toString()));
            std::fprintf(stderr, "QQmlError: %s\n", qPrintable(error.description()));
        }
        std::fflush(stderr);
    });
}

QCoro::Task<> main()
{
    const engine::AppContext ctx = g_context;
    // 1. The toolkit.
    ensureInitialized(ctx.qmlEngine, ctx.bundlePath, /*splashFontsOnly=*/true);
    engine::startup_trail::mark("toolkit ready");
    // 2. The languages: the saved choice, else the system's. The preferences are loaded once,
    //    here, and the same store is registered by init.
    const std::shared_ptr<PreferencesStore> preferences = co_await PreferencesStore::getInstance(ctx.messenger);
    engine::startup_trail::mark("preferences read");
    co_await Localization::instance()->initialize(ctx.bundlePath, preferences);
    engine::startup_trail::mark("languages read");
    // 3. The services.
    co_await init(ctx.messenger, preferences);
    engine::startup_trail::mark("services registered");
    // 4. The toolkit's error hook.
    installErrorHook(ctx.qmlEngine);
    // 5-6. The root, inside the guarded zone.
    try {
        MyApp().build(ctx.qmlEngine, ctx.rootItem);
    } catch (...) {
        guarded_zone::reportUnhandledException(std::current_exception());
    }
    engine::startup_trail::mark("root built");
    engine::startup_trail::markNextFrame(ctx.window, "first frame");
    loadRemainingFontsAfterFirstFrame(ctx.window, ctx.bundlePath);
}

} // namespace app

QUrl MyApp::defaultHome()
{
    return Navigator::page(QStringLiteral("SplashPage"));
}

QQuickItem *MyApp::build(QQmlEngine *engine, QQuickItem *parent, const QUrl &home) const
{
    // Design-size scaling follows the view's size.
    DesignScale *scale = DesignScale::instance();
    const auto track = [scale, parent] { scale->setScreenSize(parent->size()); };
    track();
    QObject::connect(parent, &QQuickItem::widthChanged, scale, track);
    QObject::connect(parent, &QQuickItem::heightChanged, scale, track);

    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/qt/qml/Quillfen/Main.qml")));
    ::engine::startup_trail::mark("shell compiled");
    QObject *object = component.createWithInitialProperties({{QStringLiteral("home"), home}});
    auto *shell = qobject_cast<QQuickItem *>(object);
    if (!shell) {
        for (const QQmlError &error : component.errors())
            std::fprintf(stderr, "%s\n", qPrintable(error.toString()));
        delete object;
        return nullptr;
    }
    shell->setParent(parent);
    shell->setParentItem(parent);
    const auto fit = [shell, parent] { shell->setSize(parent->size()); };
    fit();
    QObject::connect(parent, &QQuickItem::widthChanged, shell, fit);
    QObject::connect(parent, &QQuickItem::heightChanged, shell, fit);
    if (QWindow *window = parent->window())
        window->setTitle(shell->property("title").toString());
    return shell;
}

extern "C" Q_DECL_EXPORT void QuillfenAppEntry(engine::AppContext *context)
{
    app::setContext(*context);
    guarded_zone::spawn(app::main());
}
