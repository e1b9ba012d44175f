/*
 * Holds a single process-wide AppAssets, parented to the application and kept under C++ ownership
 * so the JS engine never deletes it. It resolves bundle-relative paths against the root set
 * through setRoot.
 */
#include "core/runtime/app_assets.h"

#include <QCoreApplication>
#include <QDir>

AppAssets *AppAssets::instance()
{
    static AppAssets *self = [] {
        auto *a = new AppAssets(QCoreApplication::instance());
        QJSEngine::setObjectOwnership(a, QJSEngine::CppOwnership);
        return a;
    }();
    return self;
}

QString AppAssets::path(const QString &relativePath) const
{
    return QDir(m_root).filePath(relativePath);
}

QUrl AppAssets::url(const QString &relativePath) const
{
    return QUrl::fromLocalFile(path(relativePath));
}
