#pragma once

#include <QCoroTask>

#include <exception>
#include <optional>
#include <utility>

#include "core/platform/channels.h"

// QCoro::waitFor does not hand on an exception thrown by the task (it would wait for ever), so
// the tests wait for a task that catches and keeps it.
template<typename T>
struct Outcome {
    std::optional<T> value;
    std::exception_ptr error;

    // The platform error the task ended with; nullopt when it returned or threw something else.
    std::optional<engine::PlatformError> platformError() const
    {
        if (!error)
            return std::nullopt;
        try {
            std::rethrow_exception(error);
        } catch (const PlatformException &e) {
            return e.error();
        } catch (...) {
            return std::nullopt;
        }
    }
};

struct Done {};

template<typename T>
QCoro::Task<Outcome<T>> settle(QCoro::Task<T> task)
{
    Outcome<T> outcome;
    try {
        outcome.value = co_await std::move(task);
    } catch (...) {
        outcome.error = std::current_exception();
    }
    co_return outcome;
}

inline QCoro::Task<Outcome<Done>> settle(QCoro::Task<> task)
{
    Outcome<Done> outcome;
    try {
        co_await std::move(task);
        outcome.value = Done{};
    } catch (...) {
        outcome.error = std::current_exception();
    }
    co_return outcome;
}

template<typename T>
auto outcomeOf(QCoro::Task<T> task)
{
    return QCoro::waitFor(settle(std::move(task)));
}
