#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <memory>

#include "engine/method_channel.h"

// The URL opener's channel answered by the test: records every call ("canOpen" or "open", the
// link as sent, the mode) and answers what the test sets. Install it on the messenger that the
// app's UrlOpener talks through.
class RecordingUrlChannel : public QObject {
    Q_OBJECT
    // [{method, url, mode}] in order; mode is empty for "canOpen".
    Q_PROPERTY(QVariantList calls READ callList NOTIFY changed)

public:
    struct Call {
        QString method;
        QString url;
        QString mode;
        bool operator==(const Call &) const = default;
    };

    void install(engine::ChannelMessenger &messenger);

    const QList<Call> &calls() const { return m_state->calls; }
    QVariantList callList() const;

    // The answer to "canOpen" and to "open"; a failing channel answers a platform error to both.
    Q_INVOKABLE void setCanOpen(bool canOpen) { m_state->canOpen = canOpen; }
    Q_INVOKABLE void setOpens(bool opens) { m_state->opens = opens; }
    Q_INVOKABLE void setFailing(bool failing) { m_state->failing = failing; }
    // Forgets the calls and answers yes to everything again.
    Q_INVOKABLE void reset();

signals:
    void changed();

private:
    struct State {
        QList<Call> calls;
        bool canOpen = true;
        bool opens = true;
        bool failing = false;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};
