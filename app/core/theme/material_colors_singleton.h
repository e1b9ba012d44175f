/*
 * Gives QML the material_colors constants as constant QColor properties of a singleton, plus a
 * helper that sets a colour's opacity. Each getter converts its QRgb with QColor::fromRgba, so the
 * alpha byte is kept, which matters for black87. The getters and withOpacity are static, so C++
 * code such as Theme can call them without an instance.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>

#include "core/theme/material_colors.h"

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

    // Each getter builds a new QColor from the shared constant, so the QML value and the C++
    // constant always agree.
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
    // black87 keeps its partial alpha only because fromRgba reads the top byte; QColor::fromRgb
    // would drop it.
    static QColor black87() { return QColor::fromRgba(material_colors::black87); }

    // The colour at this share of full opacity (0.1 for 10 %), its red, green and blue kept.
    Q_INVOKABLE static QColor withOpacity(const QColor &color, qreal opacity)
    {
        // Works on a copy, so the caller's colour is left unchanged.
        QColor result = color;
        // Opacity is held to 0..1 first, so 1.5 gives fully opaque and -0.2 fully transparent. The
        // colour's own alpha is replaced, not multiplied: black87 with 0.5 ends at alpha 0.5, not
        // 0.435.
        result.setAlphaF(float(qBound(0.0, opacity, 1.0)));
        return result;
    }
};
