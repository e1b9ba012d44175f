/*
 * Answers the url_opener channel: canOpen checks a URL, and open hands a checked URL to the
 * desktop. Both methods read the url argument through urlArgument and apply the same canOpen rule.
 * As a result, open never asks the desktop about a link that canOpen refuses.
 */
#include "plugins/url_opener_plugin.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>
#include <QVariantMap>

#include <QCoroTask>

#include "engine/method_channel.h"
#include "engine/plugin_registry.h"

namespace {

using engine::MethodResult;

// Accepts a QUrl, or a string parsed in strict mode; anything else gives an empty QUrl, which
// canOpen rejects as invalid.
QUrl urlArgument(const QVariant &arguments)
{
    const QVariant url = arguments.toMap().value(QStringLiteral("url"));
    if (url.typeId() == QMetaType::QUrl)
        return url.toUrl();
    if (url.typeId() == QMetaType::QString)
        return QUrl(url.toString(), QUrl::StrictMode);
    return {};
}

bool canOpen(const QUrl &url)
{
    if (!url.isValid() || url.isRelative())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    if (scheme == QLatin1String("mailto") || scheme == QLatin1String("tel"))
        return !url.path().isEmpty();
    return false;
}

QCoro::Task<MethodResult> handle(QString method, QVariant arguments)
{
    if (method == QLatin1String("canOpen"))
        co_return MethodResult::success(canOpen(urlArgument(arguments)));
    if (method == QLatin1String("open")) {
        const QUrl url = urlArgument(arguments);
        if (!canOpen(url))
            co_return MethodResult::success(false);
        // The desktop's handlers live in the GUI layer; a program without one cannot open links.
        if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            co_return MethodResult::success(false);
        co_return MethodResult::success(QDesktopServices::openUrl(url));
    }
    co_return MethodResult::failure(QStringLiteral("not-implemented"), QStringLiteral("Unknown method %1").arg(method));
}

} // namespace

void UrlOpenerPluginRegisterWithRegistrar(engine::PluginRegistrar *registrar)
{
    registrar->messenger()->setMethodHandler(QStringLiteral("quillfen/url_opener"), &handle);
}
