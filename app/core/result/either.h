#pragma once

#include <type_traits>
#include <utility>
#include <variant>

// A two-branch result: a failure on the left, a value on the right.
template<typename L, typename R>
class Either {
public:
    static Either left(L value) { return Either(std::in_place_index<0>, std::move(value)); }
    static Either right(R value) { return Either(std::in_place_index<1>, std::move(value)); }

    bool isLeft() const { return m_value.index() == 0; }
    bool isRight() const { return m_value.index() == 1; }

    const L &leftValue() const { return std::get<0>(m_value); }
    const R &rightValue() const { return std::get<1>(m_value); }

    // Calls onLeft or onRight with the held value and returns what it returns.
    template<typename FL, typename FR>
    auto fold(FL &&onLeft, FR &&onRight) const
    {
        if (isLeft())
            return std::forward<FL>(onLeft)(leftValue());
        return std::forward<FR>(onRight)(rightValue());
    }

    bool operator==(const Either &) const = default;

private:
    template<std::size_t I, typename V>
    Either(std::in_place_index_t<I> tag, V &&v) : m_value(tag, std::forward<V>(v)) {}

    std::variant<L, R> m_value;
};

// The value of an operation that produces nothing but may fail.
struct Unit {
    bool operator==(const Unit &) const = default;
};
