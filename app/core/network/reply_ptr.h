#pragma once

#include <QNetworkReply>

#include <memory>

// Ends a reply's transfer when it is still running, then lets the reply go.
//
// The reply's signal connections are left alone: QNetworkReply::abort() emits finished() (which
// resumes the request waiting on it, and so may run this deleter) before it tells the HTTP layer,
// through one of those connections, to drop the request. Cut them and the request keeps its
// connection open for good, and Qt opens at most six per host.
struct ReplyDeleter {
    void operator()(QNetworkReply *reply) const
    {
        if (!reply)
            return;
        if (!reply->isFinished())
            reply->abort();
        reply->deleteLater();
    }
};

// A reply owned by the request that sent it.
using ReplyPtr = std::unique_ptr<QNetworkReply, ReplyDeleter>;
