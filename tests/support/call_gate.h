#pragma once

#include <coroutine>
#include <utility>

// Holds a call until the test releases it; resumes the waiting call synchronously.
class Gate {
public:
    struct Awaiter {
        Gate *gate;
        bool await_ready() const noexcept { return gate->m_open; }
        void await_suspend(std::coroutine_handle<> waiter) noexcept { gate->m_waiter = waiter; }
        void await_resume() const noexcept {}
    };
    Awaiter wait() { return Awaiter{this}; }
    bool isOpen() const { return m_open; }
    void open()
    {
        m_open = true;
        if (auto waiter = std::exchange(m_waiter, nullptr))
            waiter.resume();
    }

private:
    bool m_open = false;
    std::coroutine_handle<> m_waiter;
};
