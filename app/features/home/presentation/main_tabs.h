#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

// The main page's tabs: whether a tab's page has been built into the app yet.
class MainTabs : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE static bool hasPage(const QString &typeName);
};
