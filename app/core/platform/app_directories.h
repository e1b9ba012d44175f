/*
 * Declares a wrapper that fetches application folders from the host over a method channel. Each
 * public call names one channel method and shares the private path helper for the call and its
 * checks.
 */
#pragma once

#include <QString>

#include <QCoroTask>

#include "engine/method_channel.h"

// Application folders. Channel "quillfen/app_directories": "getApplicationSupportDirectory",
// "getApplicationCacheDirectory", "getTemporaryDirectory", "getApplicationDocumentsDirectory" -> path.
class AppDirectories {
public:
    explicit AppDirectories(engine::ChannelMessenger *messenger);

    QCoro::Task<QString> applicationSupportDirectory();
    QCoro::Task<QString> applicationCacheDirectory();
    QCoro::Task<QString> temporaryDirectory();

private:
    QCoro::Task<QString> path(QString method);
    engine::MethodChannel m_channel;
};
