#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QRgb>

// Named colours of the standard material palette that screens use beside the theme's own:
// the primary shades (green, orange, red, blue, purple, amber) and the lighter and darker
// shades that the tour screens draw with.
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

// The same colours for QML: MaterialColors.grey600 and so on.
class MaterialColors : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor green READ green CONSTANT)
    Q_PROPERTY(QColor green700 READ green700 CONSTANT)
    Q_PROPERTY(QColor orange READ orange CONSTANT)
    Q_PROPERTY(QColor orange50 READ orange50 CONSTANT)
    Q_PROPERTY(QColor orange100 READ orange100 CONSTANT)
    Q_PROPERTY(QColor red READ red CONSTANT)
    Q_PROPERTY(QColor red50 READ red50 CONSTANT)
    Q_PROPERTY(QColor red700 READ red700 CONSTANT)
    Q_PROPERTY(QColor blue READ blue CONSTANT)
    Q_PROPERTY(QColor purple READ purple CONSTANT)
    Q_PROPERTY(QColor amber READ amber CONSTANT)
    Q_PROPERTY(QColor grey50 READ grey50 CONSTANT)
    Q_PROPERTY(QColor grey200 READ grey200 CONSTANT)
    Q_PROPERTY(QColor grey300 READ grey300 CONSTANT)
    Q_PROPERTY(QColor grey400 READ grey400 CONSTANT)
    Q_PROPERTY(QColor grey500 READ grey500 CONSTANT)
    Q_PROPERTY(QColor grey600 READ grey600 CONSTANT)
    Q_PROPERTY(QColor grey700 READ grey700 CONSTANT)
    Q_PROPERTY(QColor grey800 READ grey800 CONSTANT)
    Q_PROPERTY(QColor black87 READ black87 CONSTANT)

public:
    using QObject::QObject;

    static QColor green() { return QColor::fromRgba(material_colors::green); }
    static QColor green700() { return QColor::fromRgba(material_colors::green700); }
    static QColor orange() { return QColor::fromRgba(material_colors::orange); }
    static QColor orange50() { return QColor::fromRgba(material_colors::orange50); }
    static QColor orange100() { return QColor::fromRgba(material_colors::orange100); }
    static QColor red() { return QColor::fromRgba(material_colors::red); }
    static QColor red50() { return QColor::fromRgba(material_colors::red50); }
    static QColor red700() { return QColor::fromRgba(material_colors::red700); }
    static QColor blue() { return QColor::fromRgba(material_colors::blue); }
    static QColor purple() { return QColor::fromRgba(material_colors::purple); }
    static QColor amber() { return QColor::fromRgba(material_colors::amber); }
    static QColor grey50() { return QColor::fromRgba(material_colors::grey50); }
    static QColor grey200() { return QColor::fromRgba(material_colors::grey200); }
    static QColor grey300() { return QColor::fromRgba(material_colors::grey300); }
    static QColor grey400() { return QColor::fromRgba(material_colors::grey400); }
    static QColor grey500() { return QColor::fromRgba(material_colors::grey500); }
    static QColor grey600() { return QColor::fromRgba(material_colors::grey600); }
    static QColor grey700() { return QColor::fromRgba(material_colors::grey700); }
    static QColor grey800() { return QColor::fromRgba(material_colors::grey800); }
    static QColor black87() { return QColor::fromRgba(material_colors::black87); }

    // The colour at this share of full opacity (0.1 for 10 %), its red, green and blue kept.
    Q_INVOKABLE static QColor withOpacity(const QColor &color, qreal opacity)
    {
        QColor result = color;
        result.setAlphaF(float(qBound(0.0, opacity, 1.0)));
        return result;
    }
};
