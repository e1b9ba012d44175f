#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// How the tour grid is laid out for the width it has (logical pixels, not design-scaled).
struct TourGridLayout {
    Q_GADGET
    QML_VALUE_TYPE(tourGridLayout)
    Q_PROPERTY(int columns MEMBER columns CONSTANT)
    Q_PROPERTY(qreal padding MEMBER padding CONSTANT)
    Q_PROPERTY(qreal aspectRatio MEMBER aspectRatio CONSTANT)
    Q_PROPERTY(qreal spacing MEMBER spacing CONSTANT)
public:
    int columns = 1;
    qreal padding = 12;      // on all four sides
    qreal aspectRatio = 1.1; // cell width / cell height
    qreal spacing = 14;      // between cells, both ways

    bool operator==(const TourGridLayout &) const = default;

    //   above 1200      4 columns, padding 24, ratio 0.7
    //   above 900       3 columns, padding 20, ratio 0.68
    //   above 600       3 columns, padding 18, ratio 0.66
    //   400 up to 600   2 columns, padding 16, ratio 0.65
    //   below 400       1 column,  padding 12, ratio 1.1
    static TourGridLayout forWidth(qreal availableWidth);
};
