#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Numbers sent as text by the API, read the same way whatever the system locale.
namespace number_text {

// A decimal number: optional blanks around it, an optional sign, digits with an optional
// fraction, an optional exponent ("120.5", " -4 ", "1e3", ".5", "5."). Only finite values
// that fit a double; nothing for anything else ("NaN", "Infinity", hex, "1,5", "").
std::optional<double> parseDecimal(const std::string &text);

// A whole number: optional blanks around it, an optional sign and decimal digits; nothing
// for anything else or when it does not fit 64 bits.
std::optional<std::int64_t> parseInteger(const std::string &text);

} // namespace number_text
