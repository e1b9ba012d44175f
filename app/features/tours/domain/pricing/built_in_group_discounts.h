#pragma once

#include <array>
#include <cstdint>
#include <optional>

// The group discounts that apply when a tour has no pricing tiers of its own: 0 % up to 3
// people, 5 % for 4-5, 10 % for 6-9, 15 % from 10. Both pricing panels list these rows and the
// booking price uses them, so they are written down here only.
struct BuiltInGroupDiscount {
    std::int64_t minPersons;
    std::optional<std::int64_t> maxPersons; // none: no upper bound
    double percent;

    bool covers(std::int64_t n) const { return minPersons <= n && (!maxPersons || n <= *maxPersons); }
    // The price per person after this discount.
    double priceFor(double tourPrice) const { return tourPrice * (1.0 - percent / 100.0); }
};

inline constexpr std::array<BuiltInGroupDiscount, 4> kBuiltInGroupDiscounts{{
    {1, 3, 0.0},
    {4, 5, 5.0},
    {6, 9, 10.0},
    {10, std::nullopt, 15.0},
}};
