#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QUrl>

// The app's soft shadow as one small picture stretched around the surface (a nine-patch), shared
// by every surface with the same blur, corners and colour: one texture for a whole grid of cards
// instead of an effect per card.
//
// The shadow is the one of Qt5Compat's RectangularGlow with spread 0.1 and corner radius
// radius + blur: its darkness at a point is the product of two ramps, one across the nearest
// vertical edge and one across the nearest horizontal edge, each `extent` pixels long. Along an
// edge, away from the corners, it only changes across the edge, so stretching the picture's middle
// row and column gives the same pixels as the effect, as long as the surface is at least one
// picture wide and high (`fits`). A smaller surface keeps the effect.
struct ShadowPatch {
    Q_GADGET
    Q_PROPERTY(bool fits MEMBER fits CONSTANT)
    Q_PROPERTY(QUrl source MEMBER source CONSTANT)
    Q_PROPERTY(qreal outset MEMBER outset CONSTANT)
    Q_PROPERTY(int border MEMBER border CONSTANT)
public:
    bool fits = false;
    QUrl source;        // image://softshadow/...
    qreal outset = 0;   // how far the shadow reaches beyond each edge of the surface
    int border = 0;     // the picture's corner size: the picture is 2 * border + 1 square
    bool operator==(const ShadowPatch &) const = default;
};

class SoftShadowPatch : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static constexpr const char *kProviderId = "softshadow";
    static constexpr qreal kSpread = 0.1;

    using QObject::QObject;

    // The nine-patch of a shadow of `blur` around a width x height surface with corners of `radius`.
    Q_INVOKABLE static ShadowPatch patch(qreal width, qreal height, qreal blur, qreal radius, const QColor &color);

    // The picture for an id "<extent>/<#aarrggbb>" (premultiplied), or a null image.
    static QImage render(const QString &id);
};

class SoftShadowImageProvider : public QQuickImageProvider {
public:
    SoftShadowImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};
