#pragma once

#include <QUrl>

#include <QCoroTask>

#include "engine/method_channel.h"

enum class OpenMode { platformDefault, externalApplication };

// Opens links in the desktop's handlers. Channel "quillfen/url_opener": "canOpen" {url} -> bool;
// "open" {url, mode: "platformDefault" | "externalApplication"} -> bool.
// Only http and https links (with a host), mailto and tel links are ever handed on; any other
// link (file, javascript, data, ...) cannot be opened and is refused without asking the desktop.
class UrlOpener {
public:
    explicit UrlOpener(engine::ChannelMessenger *messenger);
    virtual ~UrlOpener() = default;

    virtual QCoro::Task<bool> canOpenUrl(QUrl url);
    virtual QCoro::Task<bool> openUrl(QUrl url, OpenMode mode = OpenMode::platformDefault);

    static bool isAllowed(const QUrl &url);

private:
    engine::MethodChannel m_channel;
};
