/*
 * Returns the version text fixed at build time by the QUILLFEN_VERSION macro.
 */
#include "core/runtime/app_info.h"

QString AppInfo::version()
{
    return QStringLiteral(QUILLFEN_VERSION);
}
