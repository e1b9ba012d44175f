#pragma once

// Pictures for the stand-in catalogue: small PNG landscapes drawn from a number, so every tour
// has its own image without shipping any files.

#include <QByteArray>

namespace apistub {

// A PNG of width x height pixels; the same seed always gives the same bytes.
QByteArray tourImagePng(int seed, int width = 640, int height = 400);

} // namespace apistub
