#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QUrl>

#include <QCoroTask>

#include <memory>

#include "core/platform/url_opener.h"

// Opens links through the app's URL opener (which hands on only web, mail and telephone links):
// the company's links on the account pages, and the links and files of the private content page.
class LinkLauncher : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Mode { PlatformDefault, ExternalApplication };
    Q_ENUM(Mode)

    using QObject::QObject;

    // Opens the link without asking first whether it can be opened; whether it opened, and any
    // error of the opener, is ignored: the customer sees nothing either way.
    Q_INVOKABLE static void launch(const QUrl &url, int mode = ExternalApplication);
    // Asks the opener whether it can open the link and opens it only then; an error of the opener
    // itself reaches the handler of uncaught errors.
    Q_INVOKABLE static void launchIfOpenable(const QUrl &url, int mode = PlatformDefault);

    // The two as tasks, on a given opener (the invokables use the app's).
    static QCoro::Task<> launchTask(std::shared_ptr<UrlOpener> opener, QUrl url, OpenMode mode);
    static QCoro::Task<> launchIfOpenableTask(std::shared_ptr<UrlOpener> opener, QUrl url, OpenMode mode);
};
