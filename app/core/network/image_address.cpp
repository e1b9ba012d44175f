#include "core/network/image_address.h"

namespace image_address {

namespace {

bool isWebScheme(const QString &scheme)
{
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool isFetchable(const QUrl &url)
{
    // QUrl keeps the scheme in lower case.
    return url.isValid() && !url.isRelative() && isWebScheme(url.scheme()) && !url.host().isEmpty();
}

} // namespace

std::optional<QUrl> loadable(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // Tolerant reading takes what a browser takes; the encoded form, read again strictly, is what
    // goes on the wire and names the cache entry.
    const QUrl tolerant(trimmed, QUrl::TolerantMode);
    if (!tolerant.isValid())
        return std::nullopt;
    const QUrl url = QUrl::fromEncoded(tolerant.toEncoded(QUrl::FullyEncoded), QUrl::StrictMode);
    if (!isFetchable(url))
        return std::nullopt;
    return url;
}

bool mayRedirect(const QUrl &from, const QUrl &to)
{
    if (!isFetchable(to))
        return false;
    return to.scheme() == from.scheme()
        || (from.scheme() == QLatin1String("http") && to.scheme() == QLatin1String("https"));
}

} // namespace image_address
