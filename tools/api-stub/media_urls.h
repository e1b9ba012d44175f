#pragma once

// Picture and file paths are kept relative in the data ("/media/tours/7.png") and sent as full
// addresses on the host the request came to (always http).

#include "stub_router.h"

#include <QString>

namespace apistub {

// "http://<Host header>", or "http://127.0.0.1" without one.
QString originOf(const StubRequest &request);

// A "/media/..." path as a full address under origin + "/api/v1"; any other text unchanged.
QString absoluteMediaUrl(const QString &path, const QString &origin);

// The same for a JSON value: a text starting with "/media/" is made absolute, anything else is
// returned unchanged.
Json absoluteMedia(Json value, const QString &origin);

} // namespace apistub
