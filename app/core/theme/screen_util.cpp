/*
 * Keeps one ScreenUtil, created on first use and parented to the application; setScreenSize
 * ignores empty or repeated sizes, and otherwise stores the size and emits scaleChanged.
 */
#include "core/theme/screen_util.h"

#include <QCoreApplication>

ScreenUtil *ScreenUtil::instance()
{
    static ScreenUtil *self = [] {
        auto *s = new ScreenUtil(QCoreApplication::instance());
        QJSEngine::setObjectOwnership(s, QJSEngine::CppOwnership);
        return s;
    }();
    return self;
}

void ScreenUtil::setScreenSize(QSizeF size)
{
    if (size.isEmpty() || size == m_size)
        return;
    m_size = size;
    emit scaleChanged();
}
