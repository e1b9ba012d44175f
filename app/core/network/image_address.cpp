#include "core/network/image_address.h"

namespace image_address {

namespace {

bool isWebScheme(const QString &scheme)
{
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

} // namespace

std::optional<QUrl> loadable(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const QUrl url(trimmed, QUrl::StrictMode);
    // QUrl keeps the scheme in lower case.
    if (!url.isValid() || url.isRelative() || !isWebScheme(url.scheme()) || url.host().isEmpty())
        return std::nullopt;
    return url;
}

bool mayRedirect(const QUrl &from, const QUrl &to)
{
    return to.isValid() && !to.isRelative() && to.scheme() == from.scheme() && isWebScheme(to.scheme())
        && !to.host().isEmpty();
}

} // namespace image_address
