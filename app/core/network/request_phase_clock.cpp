#include "core/network/request_phase_clock.h"

#include <QNetworkReply>

#include <algorithm>

using std::chrono::milliseconds;

RequestPhaseClock::RequestPhaseClock(QNetworkReply *reply, Timeouts timeouts, bool hasBody, QDeadlineTimer deadline)
    : m_reply(reply), m_timeouts(timeouts), m_hasBody(hasBody), m_deadline(deadline)
{
    m_timer.setSingleShot(true);
    // A deadline is a promise to the customer: not up to 5 % late, as a coarse timer may be.
    if (!m_deadline.isForever())
        m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
        m_expired = m_phase;
        // Not from inside the timer's own signal: finishing the reply resumes the request, which
        // destroys this clock.
        QMetaObject::invokeMethod(m_reply, &QNetworkReply::abort, Qt::QueuedConnection);
    });
    const auto connected = [this] { enter(m_hasBody ? sending : receiving); };
    QObject::connect(reply, &QNetworkReply::encrypted, &m_timer, connected);
    QObject::connect(reply, &QNetworkReply::uploadProgress, &m_timer, [this](qint64 sent, qint64 total) {
        if (total > 0 && sent >= total)
            enter(receiving);
        else if (sent > 0)
            enter(sending);
    });
    // Qt reports the request as sent once the head is written, before the body has gone out.
    QObject::connect(reply, &QNetworkReply::requestSent, &m_timer, connected);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &m_timer, [this] {
        m_replyStarted |= m_reply && m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
        enter(receiving);
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &m_timer, [this] {
        m_replyStarted = true;
        enter(receiving);
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, &m_timer, [this](qint64 received) {
        m_replyStarted |= received > 0;
        enter(receiving);
    });
    arm();
}

void RequestPhaseClock::enter(Phase phase)
{
    if (m_expired || phase < m_phase)
        return;
    m_phase = phase;
    arm();
}

void RequestPhaseClock::arm()
{
    milliseconds timeout = m_timeouts[m_phase];
    const bool bounded = !m_deadline.isForever();
    if (bounded) {
        const milliseconds left = std::max(milliseconds(0), milliseconds(m_deadline.remainingTime()));
        timeout = timeout.count() > 0 ? std::min(timeout, left) : left;
    }
    m_armedFor = timeout;
    // Past the deadline already: expire on the next turn (zero is "none" only without a deadline).
    if (timeout.count() > 0 || bounded)
        m_timer.start(timeout);
    else
        m_timer.stop();
}

HttpError RequestPhaseClock::timeoutError(Phase phase, milliseconds limit)
{
    switch (phase) {
    case connecting:
        return HttpError(HttpErrorType::connectionTimeout, std::nullopt,
                         QStringLiteral("The connection was not up within %1 ms").arg(limit.count()));
    case sending:
        return HttpError(HttpErrorType::sendTimeout, std::nullopt,
                         QStringLiteral("Sending the request stalled for %1 ms").arg(limit.count()));
    case receiving:
        break;
    }
    return HttpError(HttpErrorType::receiveTimeout, std::nullopt, QStringLiteral("No reply data for %1 ms").arg(limit.count()));
}
