#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QUrl>

#include <coroutine>
#include <deque>
#include <memory>

// Lets at most `limitPerHost` requests to one host (scheme, host and port) be on the network at
// once; the others wait in line, first come first served, before anything is sent for them.
//
// Qt's access manager opens at most six connections per host and keeps further requests in a
// queue of its own, where their time limits already run: a request that waits there behind
// stalled ones can run out of time before it is ever sent. Requests that wait here instead are
// handed to Qt only when a connection is theirs, so every limit counts from the moment they go out.
//
// A request holds its place through a `Turn`, which it co_awaits:
//
//   HostRequestQueue::Turn turn(queue, url, tag);
//   const bool mine = co_await turn.wait();   // false: cancelled (or the queue went) first
//   ... send, await the reply ...
//   // the turn ends with the Turn object: the next request in line goes on the next turn of
//   // the event loop (so a reply aborted just now has told the HTTP layer first)
//
// `cancel(tag)` takes a waiting request out of the line without ever giving it a turn; it
// resumes at once with false. Everything runs on one thread's event loop.
class HostRequestQueue {
    struct State;

public:
    explicit HostRequestQueue(int limitPerHost);
    ~HostRequestQueue();
    HostRequestQueue(const HostRequestQueue &) = delete;
    HostRequestQueue &operator=(const HostRequestQueue &) = delete;

    class Turn {
    public:
        Turn(HostRequestQueue &queue, const QUrl &url, quint64 tag);
        ~Turn();
        Turn(const Turn &) = delete;
        Turn &operator=(const Turn &) = delete;

        // What the request co_awaits: true once the turn is its own, false when it was taken
        // out of the line (or the queue went) first.
        struct Awaiter {
            Turn *turn;
            bool await_ready() { return turn->ready(); }
            void await_suspend(std::coroutine_handle<> waiting) { turn->suspend(waiting); }
            bool await_resume() const { return turn->m_granted; }
        };
        Awaiter wait() { return Awaiter{this}; }

    private:
        friend class HostRequestQueue;
        bool ready();
        void suspend(std::coroutine_handle<> waiting);

        std::weak_ptr<State> m_state;
        QString m_host;
        quint64 m_tag;
        std::coroutine_handle<> m_waiting;
        bool m_queued = false;
        bool m_granted = false;
    };

    // The waiting requests with this tag leave the line without a turn.
    void cancel(quint64 tag);
    // Every waiting request leaves the line without a turn.
    void cancelAll();

    // Requests that hold a turn now, and requests waiting for one (all hosts).
    int sending() const;
    int waiting() const;

    // The key that tells hosts apart: scheme, host and port (the scheme's default when absent).
    static QString hostKey(const QUrl &url);

private:
    static void schedulePump(const std::shared_ptr<State> &state);
    static void pump(const std::shared_ptr<State> &state);
    static void resumeWithout(std::deque<Turn *> turns);

    std::shared_ptr<State> m_state;
};
