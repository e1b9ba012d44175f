/*
 * Paints three custom shapes as QQuickPaintedItems: a cut corner, a rounded box with a diagonal
 * gradient and an optional border, and an outlined diamond icon. Each setter stores a value only
 * when it changes, calls update() to schedule a repaint and then emits its notify signal. paint()
 * then rebuilds the whole shape from the current width, height and properties. The geometry comes
 * from static functions (CutCorner::area, DiamondOutlineIcon::outline) that need no item instance.
 */
#include "painted_shapes.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <initializer_list>

// ---- CutCorner ------------------------------------------------------------------------------

CutCorner::CutCorner(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void CutCorner::setCorner(Qt::Corner corner)
{
    if (m_corner == corner)
        return;
    m_corner = corner;
    update();
    emit cornerChanged();
}

void CutCorner::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    update();
    emit colorChanged();
}

QPainterPath CutCorner::area(qreal width, qreal height, Qt::Corner corner)
{
    QPainterPath path;
    // A zero or negative size gives an empty path, so nothing is filled.
    if (width <= 0 || height <= 0)
        return path;
    // The top left one: from the corner along the top edge, back along the quarter ellipse
    // around (width, height) to the left edge.
    path.moveTo(0, 0);
    path.lineTo(width, 0);
    // The 2w x 2h rectangle centres the ellipse on (width, height); the arc starts at 90 degrees,
    // which is (width, 0), and sweeps 90 degrees counter-clockwise to (0, height). For 10 x 10
    // this is a line from (0,0) to (10,0), then an arc to (0,10).
    path.arcTo(QRectF(0, 0, 2 * width, 2 * height), 90, 90);
    path.closeSubpath();
    // The others are its mirror images.
    const bool right = corner == Qt::TopRightCorner || corner == Qt::BottomRightCorner;
    const bool bottom = corner == Qt::BottomLeftCorner || corner == Qt::BottomRightCorner;
    QTransform flip;
    // The scale applies first and then the translation, so x maps to width - x when right and y to
    // height - y when bottom, and the shape stays inside the same box; for TopRightCorner with
    // width 10, (0,0) moves to (10,0).
    flip.translate(right ? width : 0, bottom ? height : 0);
    flip.scale(right ? -1 : 1, bottom ? -1 : 1);
    return flip.map(path);
}

void CutCorner::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    // The fill uses the item's size at paint time.
    painter->fillPath(area(width(), height(), m_corner), m_color);
}

// ---- DiagonalGradientBox --------------------------------------------------------------------

DiagonalGradientBox::DiagonalGradientBox(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

template<typename T>
void DiagonalGradientBox::set(T &member, const T &value)
{
    // One helper serves all five properties: an unchanged value returns early; otherwise it
    // repaints and emits the shared appearanceChanged.
    if (member == value)
        return;
    member = value;
    update();
    emit appearanceChanged();
}

void DiagonalGradientBox::setStartColor(const QColor &color) { set(m_startColor, color); }
void DiagonalGradientBox::setEndColor(const QColor &color) { set(m_endColor, color); }
void DiagonalGradientBox::setRadius(qreal radius) { set(m_radius, radius); }
void DiagonalGradientBox::setBorderWidth(qreal width) { set(m_borderWidth, width); }
void DiagonalGradientBox::setBorderColor(const QColor &color) { set(m_borderColor, color); }

void DiagonalGradientBox::paint(QPainter *painter)
{
    const qreal w = width(), h = height();
    // An item with no area draws nothing.
    if (w <= 0 || h <= 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    // The gradient runs from (0,0) to (w,h) over the full item, whatever the radius or border.
    QLinearGradient gradient(0, 0, w, h);
    gradient.setColorAt(0, m_startColor);
    gradient.setColorAt(1, m_endColor);
    painter->setBrush(gradient);
    // The border's line runs half its width inside the edge, so that all of it lies in the box.
    const bool bordered = m_borderWidth > 0;
    const qreal inset = bordered ? m_borderWidth / 2 : 0;
    painter->setPen(bordered ? QPen(m_borderColor, m_borderWidth) : QPen(Qt::NoPen));
    // The radius is clamped to between 0 and half the shorter side of the full item, so a negative
    // radius draws square corners.
    const qreal r = std::max<qreal>(0, std::min({m_radius, w / 2, h / 2}));
    // For example, w 100, h 40 and a border of 2 give the rect (1,1,98,38), and a radius of 30 is
    // capped at 20, half the height.
    painter->drawRoundedRect(QRectF(inset, inset, w - 2 * inset, h - 2 * inset), r, r);
}

// ---- DiamondOutlineIcon ---------------------------------------------------------------------

DiamondOutlineIcon::DiamondOutlineIcon(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    // The implicit size follows size, so layouts reserve a size x size box.
    setImplicitSize(m_size, m_size);
}

void DiamondOutlineIcon::setSize(qreal size)
{
    if (m_size == size)
        return;
    m_size = size;
    // Kept in step with size so that layouts resize the item with it.
    setImplicitSize(size, size);
    update();
    emit sizeChanged();
}

void DiamondOutlineIcon::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    update();
    emit colorChanged();
}

QPainterPath DiamondOutlineIcon::outline()
{
    // The gem, then its six facets; with the odd-even rule the facets are holes and the lines
    // between them stay filled.
    static const std::initializer_list<std::initializer_list<QPointF>> polygons = {
        {{19, 3}, {5, 3}, {2, 9}, {12, 21}, {22, 9}},                     // the gem
        {{9.62, 8}, {11.12, 5}, {12.88, 5}, {14.38, 8}},                  // top middle
        {{11, 10}, {11, 16.68}, {5.44, 10}},                              // lower left
        {{13, 10}, {18.56, 10}, {13, 16.68}},                             // lower right
        {{19.26, 8}, {16.61, 8}, {15.11, 5}, {17.76, 5}},                 // top right
        {{6.24, 5}, {8.89, 5}, {7.39, 8}, {4.74, 8}},                     // top left
    };
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (const auto &polygon : polygons)
    {
        // Each polygon is closed as its own subpath, so the odd-even rule can cut every facet out
        // of the gem.
        path.addPolygon(QPolygonF(QList<QPointF>(polygon)));
        path.closeSubpath();
    }
    return path;
}

void DiamondOutlineIcon::paint(QPainter *painter)
{
    // A zero or negative size paints nothing.
    if (m_size <= 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    // The outline uses a 24-unit box; for example, a size of 48 scales it by 2, drawn from the
    // item's top left corner.
    painter->scale(m_size / 24, m_size / 24);
    painter->fillPath(outline(), m_color);
}
