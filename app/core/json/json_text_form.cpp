/*
 * Turns decoded JSON values into display text. appendTextForm walks a value recursively and
 * appends everything to one std::string. It hands reals to realText, which takes the shortest
 * digits that read back as the same double and lays them out in plain or exponent form. textForm
 * and realTextForm convert that text to QString.
 */
#include "core/json/json_read.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace json_read {

namespace {

void appendTextForm(std::string &out, const nlohmann::ordered_json &value);

std::string realText(double value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";

    // Shortest digits that read back as the same double, then laid out the usual way:
    // plain decimal from 1e-6 up to 1e21, exponent form outside.
    char buffer[64];
    // With no precision given, to_chars writes the shortest digits that read back as the same
    // double, for example 42.5 as "4.25e+01".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string scientific(buffer, result.ptr);

    std::string out;
    std::size_t pos = 0;
    if (scientific[pos] == '-') {
        out.push_back('-');
        ++pos;
    }
    const auto ePos = scientific.find('e', pos);
    std::string digits;
    for (std::size_t i = pos; i < ePos; ++i)
        if (scientific[i] != '.')
            digits.push_back(scientific[i]);
    const int exponent = std::atoi(scientific.c_str() + ePos + 1);
    const int k = static_cast<int>(digits.size());
    // For 42.5 the digits are "425", so k=3 and the exponent is 1, giving n=2; the second branch
    // then writes "42.5".
    const int n = exponent + 1; // value = 0.d1d2...dk x 10^n

    // For 42.0 the digits are "42", with k=2 and n=2, so this branch writes "42.0". For 1e21, n is
    // 22, which falls through to exponent form, "1e+21".
    if (k <= n && n <= 21) {
        out += digits;
        out.append(static_cast<std::size_t>(n - k), '0');
        out += ".0";
    } else if (0 < n && n <= 21) {
        out += digits.substr(0, static_cast<std::size_t>(n));
        out.push_back('.');
        out += digits.substr(static_cast<std::size_t>(n));
    } else if (-6 < n && n <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-n), '0');
        out += digits;
    } else {
        const int e = n - 1;
        out.push_back(digits[0]);
        if (k > 1) {
            out.push_back('.');
            out += digits.substr(1);
        }
        out.push_back('e');
        out.push_back(e < 0 ? '-' : '+');
        out += std::to_string(std::abs(e));
    }
    return out;
}

void appendTextForm(std::string &out, const nlohmann::ordered_json &value)
{
    using V = nlohmann::ordered_json::value_t;
    switch (value.type()) {
    case V::null:
        out += "null";
        return;
    case V::boolean:
        out += value.get<bool>() ? "true" : "false";
        return;
    case V::string:
        // Texts are written as they are, without quotes or escapes.
        out += value.get_ref<const std::string &>();
        return;
    case V::number_integer:
        out += std::to_string(value.get<std::int64_t>());
        return;
    case V::number_unsigned:
        out += std::to_string(value.get<std::uint64_t>());
        return;
    case V::number_float:
        out += realText(value.get<double>());
        return;
    case V::array: {
        out.push_back('[');
        bool first = true;
        for (const auto &element : value) {
            if (!first)
                out += ", ";
            first = false;
            appendTextForm(out, element);
        }
        out.push_back(']');
        return;
    }
    case V::object: {
        out.push_back('{');
        bool first = true;
        for (const auto &entry : value.items()) {
            if (!first)
                out += ", ";
            first = false;
            // Keys are unquoted and come in the order received, since the value is an
            // ordered_json.
            out += entry.key();
            out += ": ";
            appendTextForm(out, entry.value());
        }
        out.push_back('}');
        return;
    }
    // Binary and discarded values have no text of their own, so they print like null.
    case V::binary:
    case V::discarded:
        out += "null";
        return;
    }
}

} // namespace

QString textForm(const Json &value)
{
    std::string out;
    appendTextForm(out, value);
    return QString::fromStdString(out);
}

QString realTextForm(double value)
{
    return QString::fromStdString(realText(value));
}

} // namespace json_read
