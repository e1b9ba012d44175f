#pragma once

#include <QColor>
#include <QPainterPath>
#include <QQmlEngine>
#include <QQuickPaintedItem>

// The few shapes the screens draw beyond rectangles and icons, painted with QPainter. Qt Quick
// draws a painted item the same way on every scene graph backend (a picture on the OpenGL one,
// the painter itself on the software one), and rebuilding its node when a view lends the item to
// another row or takes it off the window is safe on both. QtQuick.Shapes is not used: on Qt 6.4's
// software backend a Shape whose node is rebuilt at the old node's address writes through a null
// pointer (docs/architecture.md, "Qt 6.4 facts").
//
// Each shape is drawn in the item's own coordinates, whatever the layout direction: mirroring
// moves an item, it never turns its drawing.

// The area outside one corner's rounding, filled in `color`: the whole item is one corner square
// (width x height are the rounding's radii), and the filled part lies between the chosen corner
// and the quarter ellipse around the opposite one. CornerCuts.qml lays four of them over a picture.
class CutCorner : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Qt::Corner corner READ corner WRITE setCorner NOTIFY cornerChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    explicit CutCorner(QQuickItem *parent = nullptr);

    Qt::Corner corner() const { return m_corner; }
    void setCorner(Qt::Corner corner);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);

    // The filled area in a width x height square at the given corner.
    static QPainterPath area(qreal width, qreal height, Qt::Corner corner);

    void paint(QPainter *painter) override;

signals:
    void cornerChanged();
    void colorChanged();

private:
    Qt::Corner m_corner = Qt::TopLeftCorner;
    QColor m_color = Qt::white;
};

// A box with rounded corners filled with a diagonal gradient (top left to bottom right) and an
// optional border drawn inside its edge: the tinted boxes of the tour details page, the tour
// card's placeholder, the help page's contact card and the onboarding badges (a radius of half
// the side makes a circle). Its children lie over it.
class DiagonalGradientBox : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor startColor READ startColor WRITE setStartColor NOTIFY appearanceChanged)
    Q_PROPERTY(QColor endColor READ endColor WRITE setEndColor NOTIFY appearanceChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY appearanceChanged)
    Q_PROPERTY(qreal borderWidth READ borderWidth WRITE setBorderWidth NOTIFY appearanceChanged)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor NOTIFY appearanceChanged)

public:
    explicit DiagonalGradientBox(QQuickItem *parent = nullptr);

    QColor startColor() const { return m_startColor; }
    void setStartColor(const QColor &color);
    QColor endColor() const { return m_endColor; }
    void setEndColor(const QColor &color);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    qreal borderWidth() const { return m_borderWidth; }
    void setBorderWidth(qreal width);
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor &color);

    void paint(QPainter *painter) override;

signals:
    void appearanceChanged();

private:
    template<typename T>
    void set(T &member, const T &value);

    QColor m_startColor = Qt::transparent;
    QColor m_endColor = Qt::transparent;
    qreal m_radius = 0;
    qreal m_borderWidth = 0;
    QColor m_borderColor = Qt::transparent;
};

// The outlined diamond (a gem seen from the side), which the bundled icon font has only filled:
// drawn from its 24 x 24 outline at `size`, in `color`, from the item's top left corner.
class DiamondOutlineIcon : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal size READ size WRITE setSize NOTIFY sizeChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    explicit DiamondOutlineIcon(QQuickItem *parent = nullptr);

    qreal size() const { return m_size; }
    void setSize(qreal size);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);

    // The outline in its 24 x 24 box, filled odd-even: the gem with its facets left open.
    static QPainterPath outline();

    void paint(QPainter *painter) override;

signals:
    void sizeChanged();
    void colorChanged();

private:
    qreal m_size = 24;
    QColor m_color = Qt::black;
};
