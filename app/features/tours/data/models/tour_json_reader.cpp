/*
 * Reads typed members out of a tour JSON object, throwing TypeConversionError through fail when a
 * member is missing, of the wrong kind or out of range. member is the shared lookup, so null
 * counts as absent for every reader: optional readers return nullopt, required readers throw.
 */
#include "features/tours/data/models/tour_json_reader.h"

#include "core/errors/exceptions.h"
#include "core/format/number_text.h"

#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace tour_json {

namespace {

[[noreturn]] void fail(const char *key, const char *expected)
{
    // The message holds only the key and the expected kind, e.g. Tour member "price": expected a
    // number.
    throw TypeConversionError(std::string("Tour member \"") + key + "\": expected " + expected);
}

} // namespace

const Json &requireObject(const Json &value, const char *what)
{
    if (!value.is_object())
        fail(what, "an object");
    return value;
}

const Json *member(const Json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

namespace {

int toInt(const Json &value, const char *key)
{
    // Tested first because nlohmann also reports unsigned numbers as integers; 3000000000 fails
    // here instead of wrapping. A real such as 3.0 is neither and fails as "an integer".
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            fail(key, "an integer in range");
        return static_cast<int>(v);
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            fail(key, "an integer in range");
        return static_cast<int>(v);
    }
    fail(key, "an integer");
}

double toReal(const Json &value, const char *key)
{
    // Any JSON number, integer or real, converts directly; a text goes through
    // number_text::parseDecimal, so "abc" fails as "a numeric text" and true fails as "a number".
    if (value.is_number())
        return value.get<double>();
    if (value.is_string()) {
        if (const auto parsed = number_text::parseDecimal(value.get_ref<const std::string &>()))
            return *parsed;
        fail(key, "a numeric text");
    }
    fail(key, "a number");
}

} // namespace

int requiredInt(const Json &object, const char *key)
{
    const Json *value = member(object, key);
    if (!value)
        fail(key, "an integer");
    return toInt(*value, key);
}

std::optional<int> optionalInt(const Json &object, const char *key)
{
    const Json *value = member(object, key);
    if (!value)
        return std::nullopt;
    return toInt(*value, key);
}

QString requiredText(const Json &object, const char *key)
{
    const Json *value = member(object, key);
    // A missing, null or non-text member all give the same error.
    if (!value || !value->is_string())
        fail(key, "a text");
    return QString::fromStdString(value->get_ref<const std::string &>());
}

std::optional<QString> optionalText(const Json &object, const char *key)
{
    const Json *value = member(object, key);
    if (!value)
        return std::nullopt;
    // Null gives nullopt, but a present number such as 5 throws instead of being converted.
    if (!value->is_string())
        fail(key, "a text");
    return QString::fromStdString(value->get_ref<const std::string &>());
}

bool requiredBool(const Json &object, const char *key)
{
    const Json *value = member(object, key);
    if (!value || !value->is_boolean())
        fail(key, "true or false");
    return value->get<bool>();
}

double requiredReal(const Json &object, const char *key)
{
    const Json *value = member(object, key);
    if (!value)
        fail(key, "a number");
    return toReal(*value, key);
}

std::optional<double> optionalReal(const Json &object, const char *key)
{
    const Json *value = member(object, key);
    if (!value)
        return std::nullopt;
    return toReal(*value, key);
}

void checkNesting(const Json &value, const char *what)
{
    // An explicit stack of (node, depth) replaces recursion, so deep input cannot exhaust the call
    // stack; the root starts at depth 0.
    std::vector<std::pair<const Json *, int>> pending{{&value, 0}};
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        if (!node->is_structured())
            continue;
        // A structured value at depth 32 throws, so 32 levels of nested lists and objects pass and
        // the 33rd fails; scalars are skipped at any depth.
        if (depth >= kMaxNesting)
            fail(what, "less deeply nested values");
        for (const auto &child : *node)
            if (child.is_structured())
                pending.emplace_back(&child, depth + 1);
    }
}

} // namespace tour_json
