#pragma once

#include <QObject>
#include <QQmlEngine>

#include <QCoroTask>

// The place of an update check, run once after the main page's first frame. It checks nothing yet.
class VersionCheckService : public QObject {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit VersionCheckService(QObject *parent = nullptr) : QObject(parent) {}

    QCoro::Task<> checkForUpdates(QObject *context);
    // Starts checkForUpdates without waiting for it.
    Q_INVOKABLE void start(QObject *context);
};
