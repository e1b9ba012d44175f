#include "core/json/json_read.h"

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
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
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
    // Out of range (beyond the doubles, either way) is not a usable number either.
    if (result.ec != std::errc() || result.ptr != text.data() + end)
        return std::nullopt;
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
    std::uint64_t magnitude = 0;
    const auto result = std::from_chars(text.data() + i, text.data() + end, magnitude);
    if (result.ec != std::errc() || result.ptr != text.data() + end)
        return std::nullopt;
    constexpr auto maxPositive = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (negative) {
        if (magnitude > maxPositive + 1)
            return std::nullopt;
        return magnitude == maxPositive + 1 ? std::numeric_limits<std::int64_t>::min()
                                            : -static_cast<std::int64_t>(magnitude);
    }
    if (magnitude > maxPositive)
        return std::nullopt;
    return static_cast<std::int64_t>(magnitude);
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
    if (value.is_string())
        return parseInteger(value.get_ref<const std::string &>());
    return std::nullopt;
}

} // namespace json_read
