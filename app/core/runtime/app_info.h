#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

// What the build says about the App: its version, from the CMake project's VERSION.
class AppInfo : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString version READ version CONSTANT)

public:
    using QObject::QObject;

    // "1.1.0"
    static QString version();
};
