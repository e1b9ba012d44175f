/*
 * Works out the logo's size and image box from its layout style, and names each style as a string.
 */
#include "core/widgets/app_logo.h"

QString AppLogoStyle::toString(Value style)
{
    switch (style) {
    case IconOnly: return QStringLiteral("AppLogoStyle.iconOnly");
    case Horizontal: return QStringLiteral("AppLogoStyle.horizontal");
    case Vertical: return QStringLiteral("AppLogoStyle.vertical");
    }
    return {};
}

qreal AppLogoGeometry::resolvedSize(int style, qreal explicitSize, qreal widthScale)
{
    if (explicitSize > 0)
        return explicitSize;
    // For example, Horizontal with no explicit size and a widthScale of 1.5 gives 80 * 1.5 = 120.
    return (style == AppLogoStyle::IconOnly ? 60.0 : 80.0) * widthScale;
}

QSizeF AppLogoGeometry::imageBox(int style, qreal s)
{
    switch (style) {
    case AppLogoStyle::Vertical: return {s, s / 2};
    case AppLogoStyle::Horizontal: return {0.6 * s, 0.6 * s};
    // IconOnly, and any int that is not a known style, gets a square of the full size.
    default: return {s, s};
    }
}
