#pragma once

#include "core/network/http_error.h"

#include <QDeadlineTimer>
#include <QPointer>
#include <QTimer>

#include <array>
#include <chrono>
#include <optional>

class QNetworkReply;

// The HTTP client's own connect, send and receive time-outs for one request. Qt's transfer
// time-out cannot tell them apart and reports its expiry like a cancel.
//   connecting: from the start until the connection is up (secure handshake done, or the
//               request head written);
//   sending:    while the body goes out, restarted whenever more of it was written;
//   receiving:  from the whole request having been written (or the first reply data) until the
//               reply is complete, restarted whenever reply data arrives.
// On expiry the reply is aborted on the next turn of the event loop with the phase noted. A zero
// time-out means none for that phase. A deadline, when given, bounds every phase: the request
// ends by then whatever phase it is in (and that phase's time-out is what it reports).
class RequestPhaseClock {
public:
    enum Phase { connecting = 0, sending = 1, receiving = 2 };
    using Timeouts = std::array<std::chrono::milliseconds, 3>; // by Phase

    RequestPhaseClock(QNetworkReply *reply, Timeouts timeouts, bool hasBody,
                      QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever));
    RequestPhaseClock(const RequestPhaseClock &) = delete;
    RequestPhaseClock &operator=(const RequestPhaseClock &) = delete;

    // The phase whose time-out ran out, if one did.
    std::optional<Phase> expired() const { return m_expired; }
    // Whether any part of a reply arrived (Qt may have retried the request since).
    bool replyStarted() const { return m_replyStarted; }
    void stop() { m_timer.stop(); }
    // How long the phase that ran out was given (its time-out, or less when the deadline came first).
    std::chrono::milliseconds expiredAfter() const { return m_armedFor; }

    // The error a request reports when the time-out of `phase` ran out.
    static HttpError timeoutError(Phase phase, std::chrono::milliseconds limit);

private:
    // Moves forward only; entering the current phase again restarts its clock.
    void enter(Phase phase);
    void arm();

    QPointer<QNetworkReply> m_reply;
    Timeouts m_timeouts;
    bool m_hasBody;
    QDeadlineTimer m_deadline;
    QTimer m_timer;
    std::chrono::milliseconds m_armedFor{0};
    Phase m_phase = connecting;
    std::optional<Phase> m_expired;
    bool m_replyStarted = false;
};
