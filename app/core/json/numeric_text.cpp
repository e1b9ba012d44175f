#include "core/json/json_read.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

namespace json_read {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::pair<std::size_t, std::size_t> trimmedRange(const std::string &text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return {begin, end};
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// For a number that from_chars found beyond the doubles: whether it lies beyond them towards
// zero (too small: it reads as zero, as the JSON number does) rather than towards infinity.
// `digitsBegin..digitsEnd` holds the digits and the point, `exponentBegin..end` the exponent's
// optional sign and digits (empty when there is no exponent). Only the sign of the power of ten
// of the leading digit matters: every digit string that rounds to zero has it far below 0,
// every one that overflows far above.
bool tooSmall(const std::string &text, std::size_t digitsBegin, std::size_t digitsEnd, std::size_t exponentBegin,
              std::size_t end)
{
    std::size_t point = text.find('.', digitsBegin);
    if (point > digitsEnd)
        point = digitsEnd;
    std::size_t first = digitsBegin; // the first digit that is not 0
    while (first < digitsEnd && (text[first] == '0' || text[first] == '.'))
        ++first;
    if (first == digitsEnd)
        return true;
    const std::int64_t leading = first < point ? std::int64_t(point - first) - 1 : -std::int64_t(first - point);
    // The exponent, saturated far beyond any double's range.
    constexpr std::int64_t kSaturated = std::int64_t(1) << 40;
    std::int64_t exponent = 0;
    bool negativeExponent = false;
    std::size_t i = exponentBegin;
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        negativeExponent = text[i] == '-';
        ++i;
    }
    for (; i < end; ++i)
        exponent = std::min(kSaturated, exponent * 10 + (text[i] - '0'));
    if (negativeExponent)
        exponent = -exponent;
    return leading + exponent < 0;
}

// The integer a real stands for: a whole real is that integer (4.0 is 4), and one beyond the
// 64-bit range reads as the nearest end of it (every double that large is whole: a JSON integer
// too large for 64 bits reaches the readers as such a real). Nothing for a real with a fraction
// (2.5).
std::optional<std::int64_t> integerOfReal(double value)
{
    constexpr double kTwoTo63 = 9223372036854775808.0;
    if (value >= kTwoTo63)
        return std::numeric_limits<std::int64_t>::max();
    if (value <= -kTwoTo63)
        return std::numeric_limits<std::int64_t>::min();
    if (!std::isfinite(value) || std::trunc(value) != value)
        return std::nullopt;
    return static_cast<std::int64_t>(value);
}

// The digits before the point of a text that is an integer written with a fraction of zeros
// only ("2.0", " -17.000 ", "5."), so that it reads exactly, however many digits it has; nothing
// for any other text.
std::optional<std::string> wholePartOfZeroFraction(const std::string &text)
{
    auto [begin, end] = trimmedRange(text);
    const std::size_t point = text.find('.', begin);
    if (point == std::string::npos || point >= end)
        return std::nullopt;
    for (std::size_t i = point + 1; i < end; ++i)
        if (text[i] != '0')
            return std::nullopt;
    return text.substr(begin, point - begin);
}

} // namespace

std::optional<double> parseDecimal(const std::string &text)
{
    auto [begin, end] = trimmedRange(text);
    if (begin == end)
        return std::nullopt;

    // Check the shape first: from_chars alone would also take "inf", "nan" and hex forms.
    bool negative = false;
    std::size_t i = begin;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t numberBegin = i;
    std::size_t digits = 0;
    while (i < end && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < end && text[i] == '.') {
        ++i;
        while (i < end && isDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return std::nullopt;
    const std::size_t digitsEnd = i;
    std::size_t exponentBegin = end;
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        exponentBegin = i;
        if (i < end && (text[i] == '+' || text[i] == '-'))
            ++i;
        std::size_t exponentDigits = 0;
        while (i < end && isDigit(text[i])) {
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return std::nullopt;
    }
    if (i != end)
        return std::nullopt;

    // from_chars does not take a leading '+'; the sign is applied afterwards.
    double value = 0.0;
    const auto result = std::from_chars(text.data() + numberBegin, text.data() + end, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range && result.ptr == text.data() + end) {
        // Too small for a double: zero, as the same JSON number reads. Too large: refused, as
        // the same JSON number makes its whole reply unreadable.
        if (!tooSmall(text, numberBegin, digitsEnd, exponentBegin, end))
            return std::nullopt;
        value = 0.0;
    } else if (result.ec != std::errc() || result.ptr != text.data() + end) {
        return std::nullopt;
    }
    if (!std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<std::int64_t> parseInteger(const std::string &text)
{
    auto [begin, end] = trimmedRange(text);
    if (begin == end)
        return std::nullopt;
    std::size_t i = begin;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        ++i;
    }
    if (i == end)
        return std::nullopt;
    for (std::size_t j = i; j < end; ++j)
        if (!isDigit(text[j]))
            return std::nullopt;
    constexpr auto kLowest = std::numeric_limits<std::int64_t>::min();
    constexpr auto kHighest = std::numeric_limits<std::int64_t>::max();
    std::uint64_t magnitude = 0;
    const auto result = std::from_chars(text.data() + i, text.data() + end, magnitude);
    if (result.ec == std::errc::result_out_of_range) {
        // More than 64 bits hold: the nearest end, as long as the number fits a double at all (a
        // JSON number too large for one makes the whole reply unreadable).
        if (!parseDecimal(text))
            return std::nullopt;
        return negative ? kLowest : kHighest;
    }
    if (result.ec != std::errc() || result.ptr != text.data() + end)
        return std::nullopt;
    constexpr auto maxPositive = static_cast<std::uint64_t>(kHighest);
    if (negative)
        return magnitude > maxPositive ? kLowest : -static_cast<std::int64_t>(magnitude);
    return magnitude > maxPositive ? kHighest : static_cast<std::int64_t>(magnitude);
}

std::optional<double> numberOrNumericText(const Json &value)
{
    if (value.is_number())
        return value.get<double>();
    if (value.is_string())
        return parseDecimal(value.get_ref<const std::string &>());
    return std::nullopt;
}

std::optional<std::int64_t> integerOrIntegerText(const Json &value)
{
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return std::numeric_limits<std::int64_t>::max();
        return static_cast<std::int64_t>(v);
    }
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    if (value.is_number_float())
        return integerOfReal(value.get<double>());
    if (value.is_string()) {
        const std::string &text = value.get_ref<const std::string &>();
        if (const std::optional<std::int64_t> integer = parseInteger(text))
            return integer;
        if (const std::optional<std::string> whole = wholePartOfZeroFraction(text)) {
            if (const std::optional<std::int64_t> integer = parseInteger(*whole))
                return integer;
        }
        // "1e20" and "2.5e1" read as the JSON numbers 1e20 and 2.5e1 do.
        if (const std::optional<double> real = parseDecimal(text))
            return integerOfReal(*real);
    }
    return std::nullopt;
}

} // namespace json_read
