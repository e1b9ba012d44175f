#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// Which picture addresses the app fetches: absolute http or https addresses with a host, nothing
// else. An empty text, a relative path, "file:", "data:", "qrc:", "ftp:" ... is never requested.
namespace image_address {

// The address to fetch, or nothing when the text is not an http or https address. Blanks around
// the text are ignored.
std::optional<QUrl> loadable(const QString &text);

// Whether a redirect from `from` to `to` may be followed: same scheme only (http stays http,
// https stays https), and `to` must itself be loadable.
bool mayRedirect(const QUrl &from, const QUrl &to);

} // namespace image_address
