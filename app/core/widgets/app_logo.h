#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QSizeF>
#include <QString>

// The logo's layouts.
namespace AppLogoStyle {
Q_NAMESPACE
QML_ELEMENT
enum Value { IconOnly, Horizontal, Vertical };
Q_ENUM_NS(Value)

// "AppLogoStyle.iconOnly", "AppLogoStyle.horizontal", "AppLogoStyle.vertical".
QString toString(Value style);
} // namespace AppLogoStyle

// Sizes of the logo: an explicit size is used as given; the default (60 for the image alone,
// 80 otherwise) is scaled by the screen's width factor.
class AppLogoGeometry : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // explicitSize <= 0 means "none given".
    Q_INVOKABLE static qreal resolvedSize(int style, qreal explicitSize, qreal widthScale);
    Q_INVOKABLE static QSizeF imageBox(int style, qreal resolvedSize);
};
