/*
 * Implements the strict member readers. Each public reader first looks the member up through
 * member(), where an absent key and a null value are the same thing. A converter then checks the
 * JSON type and the range, and throws TypeConversionError through fail() on any mismatch. The
 * required readers go through present(), which throws when the member is missing. The optional
 * readers return std::nullopt instead, but still throw when the member is present with the wrong
 * type.
 */
#include "core/json/json_read.h"

#include "core/errors/exceptions.h"

#include <limits>
#include <string>

namespace json_read {

namespace {

// The message names the member and what it should have been, never the value it had.
[[noreturn]] void fail(const char *key, const char *expected)
{
    throw TypeConversionError(std::string("JSON member \"") + key + "\": expected " + expected);
}

// Non-negative values held as unsigned are checked only against the top of Int, since they cannot
// be below its bottom; signed values are checked against both ends. For int, 3000000000 fails as
// "an integer in range", and 5.0 is neither kind, so it fails as "an integer".
template<typename Int>
Int toInteger(const Json &value, const char *key)
{
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<Int>::max()))
            fail(key, "an integer in range");
        return static_cast<Int>(v);
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v < std::numeric_limits<Int>::min() || v > std::numeric_limits<Int>::max())
            fail(key, "an integer in range");
        return static_cast<Int>(v);
    }
    // Reached for reals, texts, booleans, lists and objects; fail never returns, so no value is
    // needed after it.
    fail(key, "an integer");
}

// Any JSON number, integer or real, becomes a double. A text must pass parseDecimal: "12.50" gives
// 12.5, while "abc" fails as "a numeric text", so the message tells a bad text apart from a wrong
// type.
double toReal(const Json &value, const char *key)
{
    if (value.is_number())
        return value.get<double>();
    if (value.is_string()) {
        if (const auto parsed = parseDecimal(value.get_ref<const std::string &>()))
            return *parsed;
        fail(key, "a numeric text");
    }
    fail(key, "a number");
}

QString toText(const Json &value, const char *key)
{
    if (!value.is_string())
        fail(key, "a text");
    // The std::string is taken as UTF-8.
    return QString::fromStdString(value.get_ref<const std::string &>());
}

bool toBool(const Json &value, const char *key)
{
    if (!value.is_boolean())
        fail(key, "true or false");
    return value.get<bool>();
}

// The member, or a throw naming what it should have been when it is absent or null.
const Json &present(const Json &object, const char *key, const char *expected)
{
    const Json *value = member(object, key);
    if (!value)
        fail(key, expected);
    return *value;
}

} // namespace

// `what` stands in the message where a key would, so a whole reply can be named as well as a
// member.
const Json &requireObject(const Json &value, const char *what)
{
    if (!value.is_object())
        fail(what, "an object");
    return value;
}

// Never throws: a value that is not an object has no members, so it gives nullptr, and a key whose
// value is null reads as absent.
const Json *member(const Json &object, const char *key)
{
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

const Json &requiredObject(const Json &object, const char *key)
{
    // An absent or null member and one of another type both throw "an object", the first through
    // present and the second through requireObject.
    return requireObject(present(object, key, "an object"), key);
}

const Json *optionalList(const Json &object, const char *key)
{
    const Json *value = member(object, key);
    // A null list gives nullptr like an absent one; only a present non-list value throws.
    if (value && !value->is_array())
        fail(key, "a list");
    return value;
}

int requiredInt(const Json &object, const char *key)
{
    return toInteger<int>(present(object, key, "an integer"), key);
}

std::optional<int> optionalInt(const Json &object, const char *key)
{
    const Json *value = member(object, key);
    if (!value)
        return std::nullopt;
    // Absent gives std::nullopt, but a present value of the wrong type or out of range still
    // throws.
    return toInteger<int>(*value, key);
}

std::int64_t requiredInt64(const Json &object, const char *key)
{
    return toInteger<std::int64_t>(present(object, key, "an integer"), key);
}

std::optional<std::int64_t> optionalInt64(const Json &object, const char *key)
{
    const Json *value = member(object, key);
    if (!value)
        return std::nullopt;
    return toInteger<std::int64_t>(*value, key);
}

QString requiredText(const Json &object, const char *key)
{
    return toText(present(object, key, "a text"), key);
}

std::optional<QString> optionalText(const Json &object, const char *key)
{
    const Json *value = member(object, key);
    if (!value)
        return std::nullopt;
    return toText(*value, key);
}

bool requiredBool(const Json &object, const char *key)
{
    return toBool(present(object, key, "true or false"), key);
}

std::optional<bool> optionalBool(const Json &object, const char *key)
{
    const Json *value = member(object, key);
    if (!value)
        return std::nullopt;
    return toBool(*value, key);
}

double requiredReal(const Json &object, const char *key)
{
    return toReal(present(object, key, "a number"), key);
}

std::optional<double> optionalReal(const Json &object, const char *key)
{
    const Json *value = member(object, key);
    if (!value)
        return std::nullopt;
    return toReal(*value, key);
}

} // namespace json_read
