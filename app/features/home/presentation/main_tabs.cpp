/*
 * Tells whether the page file that Navigator names for a type is built into the app's resources.
 */
#include "features/home/presentation/main_tabs.h"

#include "core/navigation/navigator.h"

#include <QFile>

bool MainTabs::hasPage(const QString &typeName)
{
    const QUrl url = Navigator::page(typeName);
    // The ':' prefix turns the page URL's path into a resource file path.
    return QFile::exists(QLatin1Char(':') + url.path());
}
