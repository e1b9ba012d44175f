#pragma once

#include <QObject>

#include <QCoroTask>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <variant>

#include "core/runtime/guarded_zone.h"

// Tells listeners that a state holder has a new state.
class BlocBase : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    bool isClosed() const { return m_closed; }

signals:
    void stateChanged();
    void closed();

protected:
    bool m_closed = false;
};

namespace bloc_detail {
template<typename T, typename V>
struct VariantIndex;
template<typename T, typename... Ts>
struct VariantIndex<T, std::variant<Ts...>> {
    static constexpr std::size_t value = [] {
        constexpr bool matches[] = {std::is_same_v<T, Ts>...};
        for (std::size_t i = 0; i < sizeof...(Ts); ++i)
            if (matches[i])
                return i;
        return sizeof...(Ts);
    }();
    static_assert(value < sizeof...(Ts), "the type is not an alternative of the variant");
};
} // namespace bloc_detail

// A state holder: events go in, states come out.
//  - add() starts the event's handler at once; handlers of several events run concurrently
//    and interleave at their waits.
//  - emitState() passes on only a state different from the current one, and nothing after close().
//  - A running handler keeps the holder alive when it is owned by a shared_ptr.
template<typename Event, typename State>
class Bloc : public BlocBase, public std::enable_shared_from_this<Bloc<Event, State>> {
public:
    explicit Bloc(State initial) : m_state(std::move(initial)) {}

    const State &state() const { return m_state; }

    template<typename S>
    bool stateIs() const { return std::holds_alternative<S>(m_state); }

    void add(Event event)
    {
        if (m_closed) {
            std::fprintf(stderr, "Cannot add new events after calling close\n");
            return;
        }
        const auto it = m_handlers.find(event.index());
        if (it == m_handlers.end()) {
            std::fprintf(stderr, "No handler registered for event %zu\n", event.index());
            return;
        }
        guarded_zone::spawn(run(this->weak_from_this().lock(), it->second, std::move(event)));
    }

    void close()
    {
        if (m_closed)
            return;
        m_closed = true;
        emit closed();
    }

protected:
    template<typename E, typename Handler>
    void on(Handler handler)
    {
        m_handlers[bloc_detail::VariantIndex<E, Event>::value] =
            [handler = std::move(handler)](Event event) -> QCoro::Task<> {
                return handler(std::get<E>(std::move(event)));
            };
    }

    void emitState(State next)
    {
        if (m_closed || next == m_state)
            return;
        m_state = std::move(next);
        emit stateChanged();
    }

private:
    using Dispatch = std::function<QCoro::Task<>(Event)>;

    static QCoro::Task<> run(std::shared_ptr<Bloc> keepAlive, Dispatch dispatch, Event event)
    {
        co_await dispatch(std::move(event));
    }

    State m_state;
    std::map<std::size_t, Dispatch> m_handlers;
};
