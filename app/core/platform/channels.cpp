/*
 * Builds a PlatformException's what() text from the error code and, when present, its message,
 * e.g. "PlatformException(invalid-reply, No folder ...)". The full error is kept for error().
 */
#include "core/platform/channels.h"

namespace {
std::string describe(const engine::PlatformError &error)
{
    QString text = QStringLiteral("PlatformException(%1").arg(error.code);
    if (!error.message.isEmpty())
        text += QStringLiteral(", ") + error.message;
    text += u')';
    return text.toStdString();
}
} // namespace

PlatformException::PlatformException(engine::PlatformError error)
    : std::runtime_error(describe(error)), m_error(std::move(error))
{
}
