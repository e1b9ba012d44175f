#include "core/network/host_request_queue.h"

#include <QMetaObject>

#include <algorithm>

struct HostRequestQueue::State {
    struct Host {
        int sending = 0;            // requests that hold a turn
        std::deque<Turn *> line;    // requests waiting for one, in arrival order
    };

    explicit State(int limitPerHost) : limit(std::max(1, limitPerHost)) {}

    const int limit;
    QHash<QString, Host> hosts;
    bool pumpScheduled = false;
    // Receives the queued calls that give out turns; they go with the queue.
    QObject context;

    // Forgets a host that has nothing sending and nothing waiting.
    void tidy(const QString &key)
    {
        const auto it = hosts.find(key);
        if (it != hosts.end() && it->sending == 0 && it->line.empty())
            hosts.erase(it);
    }
};

HostRequestQueue::HostRequestQueue(int limitPerHost) : m_state(std::make_shared<State>(limitPerHost)) {}

HostRequestQueue::~HostRequestQueue()
{
    cancelAll();
}

QString HostRequestQueue::hostKey(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    const int defaultPort = scheme == QLatin1String("https") ? 443 : 80;
    return scheme + QLatin1String("://") + url.host(QUrl::FullyEncoded).toLower() + QLatin1Char(':')
        + QString::number(url.port(defaultPort));
}

HostRequestQueue::Turn::Turn(HostRequestQueue &queue, const QUrl &url, quint64 tag)
    : m_state(queue.m_state), m_host(hostKey(url)), m_tag(tag)
{
}

HostRequestQueue::Turn::~Turn()
{
    const std::shared_ptr<State> state = m_state.lock();
    if (!state)
        return;
    const auto it = state->hosts.find(m_host);
    if (it == state->hosts.end())
        return;
    if (m_queued) {
        // The request went away while it waited (its coroutine was destroyed).
        std::erase(it->line, this);
        m_queued = false;
    }
    if (m_granted) {
        m_granted = false;
        --it->sending;
        if (!it->line.empty())
            schedulePump(state);
    }
    state->tidy(m_host);
}

bool HostRequestQueue::Turn::ready()
{
    const std::shared_ptr<State> state = m_state.lock();
    if (!state)
        return true; // no queue: no turn
    State::Host &host = state->hosts[m_host];
    // Nobody may pass the ones already waiting.
    if (host.line.empty() && host.sending < state->limit) {
        ++host.sending;
        m_granted = true;
        return true;
    }
    return false;
}

void HostRequestQueue::Turn::suspend(std::coroutine_handle<> waiting)
{
    // ready() has just found the queue and made the host's entry.
    const std::shared_ptr<State> state = m_state.lock();
    m_waiting = waiting;
    m_queued = true;
    state->hosts[m_host].line.push_back(this);
}

void HostRequestQueue::schedulePump(const std::shared_ptr<State> &state)
{
    if (state->pumpScheduled)
        return;
    state->pumpScheduled = true;
    QMetaObject::invokeMethod(
        &state->context,
        [weak = std::weak_ptr<State>(state)] {
            if (const std::shared_ptr<State> alive = weak.lock())
                pump(alive);
        },
        Qt::QueuedConnection);
}

void HostRequestQueue::pump(const std::shared_ptr<State> &state)
{
    state->pumpScheduled = false;
    // One turn at a time, looking again after each: the request resumed runs until it has been
    // sent, and on the way may end, or make other requests wait or leave.
    for (;;) {
        Turn *next = nullptr;
        for (auto it = state->hosts.begin(); it != state->hosts.end(); ++it) {
            if (!it->line.empty() && it->sending < state->limit) {
                next = it->line.front();
                it->line.pop_front();
                ++it->sending;
                break;
            }
        }
        if (!next)
            return;
        next->m_queued = false;
        next->m_granted = true;
        next->m_waiting.resume();
    }
}

void HostRequestQueue::resumeWithout(std::deque<Turn *> turns)
{
    // Each belongs to another suspended request, and none of them is in a line any more: a request
    // resumed here cannot reach the others.
    for (Turn *turn : turns) {
        turn->m_queued = false;
        turn->m_granted = false;
        turn->m_waiting.resume();
    }
}

void HostRequestQueue::cancel(quint64 tag)
{
    std::deque<Turn *> cancelled;
    for (auto it = m_state->hosts.begin(); it != m_state->hosts.end(); ++it) {
        std::erase_if(it->line, [tag, &cancelled](Turn *turn) {
            if (turn->m_tag != tag)
                return false;
            cancelled.push_back(turn);
            return true;
        });
    }
    for (const QString &key : m_state->hosts.keys())
        m_state->tidy(key);
    resumeWithout(std::move(cancelled));
}

void HostRequestQueue::cancelAll()
{
    std::deque<Turn *> cancelled;
    for (auto it = m_state->hosts.begin(); it != m_state->hosts.end(); ++it) {
        cancelled.insert(cancelled.end(), it->line.begin(), it->line.end());
        it->line.clear();
    }
    for (const QString &key : m_state->hosts.keys())
        m_state->tidy(key);
    resumeWithout(std::move(cancelled));
}

int HostRequestQueue::sending() const
{
    int count = 0;
    for (const State::Host &host : std::as_const(m_state->hosts))
        count += host.sending;
    return count;
}

int HostRequestQueue::waiting() const
{
    int count = 0;
    for (const State::Host &host : std::as_const(m_state->hosts))
        count += int(host.line.size());
    return count;
}
