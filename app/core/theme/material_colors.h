#pragma once

#include <QRgb>

// Named colours of the standard material palette that screens use beside the theme's own:
// the primary shades (green, orange, red, blue, purple, amber) and the lighter and darker
// shades that the tour screens draw with. Presenters use these; QML reads them through the
// MaterialColors singleton (material_colors_singleton.h), so this header needs no QML.
namespace material_colors {
constexpr QRgb green = 0xFF4CAF50;
constexpr QRgb green700 = 0xFF388E3C;
constexpr QRgb orange = 0xFFFF9800;
constexpr QRgb orange50 = 0xFFFFF3E0;
constexpr QRgb orange100 = 0xFFFFE0B2;
constexpr QRgb red = 0xFFF44336;
constexpr QRgb red50 = 0xFFFFEBEE;
constexpr QRgb red700 = 0xFFD32F2F;
constexpr QRgb blue = 0xFF2196F3;
constexpr QRgb purple = 0xFF9C27B0;
constexpr QRgb amber = 0xFFFFC107;
constexpr QRgb grey = 0xFF9E9E9E;
constexpr QRgb grey50 = 0xFFFAFAFA;
constexpr QRgb grey200 = 0xFFEEEEEE;
constexpr QRgb grey300 = 0xFFE0E0E0;
constexpr QRgb grey400 = 0xFFBDBDBD;
constexpr QRgb grey500 = 0xFF9E9E9E;
constexpr QRgb grey600 = 0xFF757575;
constexpr QRgb grey700 = 0xFF616161;
constexpr QRgb grey800 = 0xFF424242;
constexpr QRgb black87 = 0xDE000000; // black at 87 %
} // namespace material_colors
