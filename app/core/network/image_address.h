#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// Which picture addresses the app fetches: absolute http or https addresses with a host, nothing
// else. An empty text, a relative path, "file:", "data:", "qrc:", "ftp:" ... is never requested.
namespace image_address {

// The address to fetch, or nothing when the text is not an http or https address. Blanks around
// the text are ignored. The text is read as a browser reads an address written in a page:
// characters that may not stand in an address as they are (a blank, '|', '"', '<', '>', '{', '}',
// '^', '`', a lone '%', letters outside ASCII) are taken and percent-encoded, so "My Photo.jpg" and
// "My%20Photo.jpg" are the same picture.
std::optional<QUrl> loadable(const QString &text);

// Whether a redirect from `from` to `to` may be followed: `to` must itself be loadable, and the
// scheme may stay the same or go from http up to https, never from https down to http.
bool mayRedirect(const QUrl &from, const QUrl &to);

} // namespace image_address
