/*
 * Draws soft shadows as shared nine-patch pictures. patch works out, from the surface's geometry,
 * the picture's border, how far it reaches beyond the surface, and an image URL that carries the
 * ramp extent and the colour. The image provider hands the URL's id to render, which parses it
 * back and draws the square picture pixel by pixel. Surfaces whose patches have the same extent
 * and colour get the same URL, and so one picture.
 */
#include "core/widgets/soft_shadow_patch.h"

#include <QtMath>

#include <algorithm>

namespace {

// GLSL's smoothstep(0, edge, x).
double ramp(double edge, double x)
{
    // edge is positive here, because render rejects any extent that is not.
    const double t = std::clamp(x / edge, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

} // namespace

ShadowPatch SoftShadowPatch::patch(qreal width, qreal height, qreal blur, qreal radius, const QColor &color)
{
    ShadowPatch result;
    // The negated comparisons also reject NaN; the default result has fits false and an empty
    // source.
    if (!(blur > 0) || !(width > 0) || !(height > 0) || color.alpha() == 0)
        return result;
    // The effect's geometry: its corner radius is held to half the surface plus the blur, it reaches
    // blur + corner beyond each edge, and each ramp is (1 - spread)^2 * blur + 2 * corner long.
    const qreal corner = std::max<qreal>(0, std::min(radius + blur, std::min(width, height) / 2 + blur));
    const qreal outset = blur + corner;
    const qreal extent = (1 - kSpread) * (1 - kSpread) * blur + 2 * corner;
    const int border = qCeil(extent);
    result.outset = outset;
    result.border = border;
    result.fits = width + 2 * outset >= 2 * border + 1 && height + 2 * outset >= 2 * border + 1;
    // The leading '#' of the colour name is dropped, since it would start a URL fragment; render
    // adds it back.
    result.source = QUrl(QStringLiteral("image://%1/%2/%3")
                             .arg(QLatin1String(kProviderId), QString::number(extent, 'f', 3),
                                  color.name(QColor::HexArgb).mid(1)));
    return result;
}

QImage SoftShadowPatch::render(const QString &id)
{
    const QStringList parts = id.split(QLatin1Char('/'));
    // Any other count of parts, for example from an extra slash, gives a null image.
    if (parts.size() != 2)
        return {};
    bool extentOk = false;
    const double extent = parts[0].toDouble(&extentOk);
    const QColor color = QColor::fromString(QLatin1Char('#') + parts[1]);
    if (!extentOk || !(extent > 0) || extent > 4096 || !color.isValid())
        return {};
    const int border = qCeil(extent);
    // The side is odd, so there is exactly one middle row and column to stretch.
    const int side = 2 * border + 1;
    // Each pixel's darkness at its centre, from the nearest edge on each axis.
    std::vector<double> across(side);
    for (int i = 0; i < side; ++i)
        across[i] = ramp(extent, std::min(i, side - 1 - i) + 0.5);
    const double spread = kSpread / 2;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < side; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < side; ++x) {
            // Products below half of kSpread (0.05) become transparent, and the rest is rescaled,
            // so full darkness still reaches 1.
            const double level = std::clamp((across[x] * across[y] - spread) / (1 - 2 * spread), 0.0, 1.0);
            const double alpha = color.alphaF() * level * level;
            // Each colour channel is scaled by alpha to match the premultiplied format.
            line[x] = qRgba(qRound(color.redF() * alpha * 255), qRound(color.greenF() * alpha * 255),
                            qRound(color.blueF() * alpha * 255), qRound(alpha * 255));
        }
    }
    return image;
}

QImage SoftShadowImageProvider::requestImage(const QString &id, QSize *size, const QSize &)
{
    const QImage image = SoftShadowPatch::render(id);
    // The requested size is ignored; the picture always comes at its own size.
    if (size)
        *size = image.size();
    return image;
}
