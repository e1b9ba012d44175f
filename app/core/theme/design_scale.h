#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QSizeF>

// Scales the sizes of the 375 x 812 design to the window: lengths across by the width factor (sw),
// lengths down by the height factor (sh), text by the width factor (sp) and radii by the smaller
// factor (sr). In split-screen mode a window lower than 700 is scaled as if it were 700 high.
class DesignScale : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(qreal sw READ scaleWidth NOTIFY scaleChanged)
    Q_PROPERTY(qreal sh READ scaleHeight NOTIFY scaleChanged)
    Q_PROPERTY(qreal sp READ scaleText NOTIFY scaleChanged)
    Q_PROPERTY(qreal sr READ scaleRadius NOTIFY scaleChanged)
    Q_PROPERTY(qreal screenWidth READ screenWidth NOTIFY scaleChanged)
    Q_PROPERTY(qreal screenHeight READ screenHeight NOTIFY scaleChanged)

public:
    static constexpr QSizeF kDesignSize{375, 812};
    static constexpr qreal kSplitScreenMinHeight = 700;

    static DesignScale *instance();
    static DesignScale *create(QQmlEngine *, QJSEngine *) { return instance(); }

    void setScreenSize(QSizeF size);

    qreal scaleWidth() const { return m_size.width() / kDesignSize.width(); }
    qreal scaleHeight() const { return qMax(m_size.height(), kSplitScreenMinHeight) / kDesignSize.height(); }
    qreal scaleText() const { return scaleWidth(); }
    qreal scaleRadius() const { return qMin(scaleWidth(), scaleHeight()); }
    qreal screenWidth() const { return m_size.width(); }
    qreal screenHeight() const { return m_size.height(); }

signals:
    void scaleChanged();

private:
    explicit DesignScale(QObject *parent) : QObject(parent) {}
    QSizeF m_size = kDesignSize;
};
