/*
 * Answers the app-directories channel with a folder path. The handler maps the method name to a
 * standard location, asks the system for its writable path, creates the folder when needed and
 * answers its absolute path. An unknown name, an empty system path or a failed creation each
 * becomes a failure result, and nothing is kept between calls.
 */
#include "plugins/app_directories_plugin.h"

#include <QDir>
#include <QStandardPaths>

#include <QCoroTask>

#include <optional>

#include "engine/method_channel.h"
#include "engine/plugin_registry.h"

namespace {

using engine::MethodResult;

// Only the four channel methods map to a location; any other name gives nullopt, which
// directoryFor reports as not-implemented.
std::optional<QStandardPaths::StandardLocation> locationFor(const QString &method)
{
    if (method == QLatin1String("getApplicationSupportDirectory"))
        return QStandardPaths::AppDataLocation;
    if (method == QLatin1String("getApplicationCacheDirectory"))
        return QStandardPaths::CacheLocation;
    if (method == QLatin1String("getTemporaryDirectory"))
        return QStandardPaths::TempLocation;
    if (method == QLatin1String("getApplicationDocumentsDirectory"))
        return QStandardPaths::DocumentsLocation;
    return std::nullopt;
}

MethodResult directoryFor(const QString &method)
{
    const auto location = locationFor(method);
    if (!location)
        return MethodResult::failure(QStringLiteral("not-implemented"), QStringLiteral("Unknown method %1").arg(method));
    const QString path = QStandardPaths::writableLocation(*location);
    if (path.isEmpty()) {
        return MethodResult::failure(QStringLiteral("directory-unavailable"),
                                     QStringLiteral("The system names no folder for %1").arg(method));
    }
    // mkpath also returns true when the folder already exists, so an existing folder passes
    // straight through.
    if (!QDir().mkpath(path)) {
        return MethodResult::failure(QStringLiteral("directory-unavailable"),
                                     QStringLiteral("The folder %1 could not be created").arg(path));
    }
    return MethodResult::success(QDir(path).absolutePath());
}

QCoro::Task<MethodResult> handle(QString method, QVariant arguments)
{
    co_return directoryFor(method);
}

} // namespace

void AppDirectoriesPluginRegisterWithRegistrar(engine::PluginRegistrar *registrar)
{
    registrar->messenger()->setMethodHandler(QStringLiteral("quillfen/app_directories"), &handle);
}
