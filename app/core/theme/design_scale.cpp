/*
 * Keeps one DesignScale, created on first use and parented to the application; a new non-empty
 * screen size is stored and signals a change in all the scale factors at once.
 */
#include "core/theme/design_scale.h"

#include <QCoreApplication>

DesignScale *DesignScale::instance()
{
    static DesignScale *self = [] {
        auto *s = new DesignScale(QCoreApplication::instance());
        QJSEngine::setObjectOwnership(s, QJSEngine::CppOwnership);
        return s;
    }();
    return self;
}

void DesignScale::setScreenSize(QSizeF size)
{
    if (size.isEmpty() || size == m_size)
        return;
    m_size = size;
    emit scaleChanged();
}
