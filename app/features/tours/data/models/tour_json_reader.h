#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>

// Strict member readers for the tour records. Every mismatch (a missing required member, a
// value of the wrong JSON type, a numeric text that is not a number, a value nested deeper
// than any tour record needs) throws TypeConversionError naming the member, never its value.
namespace tour_json {

using Json = nlohmann::ordered_json;

// The object itself, or a throw when `value` is not a JSON object. `what` names it in the error.
const Json &requireObject(const Json &value, const char *what);

// The member's value, or nullptr when the key is absent or its value is null.
const Json *member(const Json &object, const char *key);

int requiredInt(const Json &object, const char *key);
std::optional<int> optionalInt(const Json &object, const char *key);

QString requiredText(const Json &object, const char *key);
std::optional<QString> optionalText(const Json &object, const char *key);

bool requiredBool(const Json &object, const char *key);

// A JSON number, or a text holding a decimal number ("120.5", " 1e3 ", "-4"; see number_text.h).
double requiredReal(const Json &object, const char *key);
std::optional<double> optionalReal(const Json &object, const char *key);

// Deepest nesting that a tour record may have (its raw lists hold objects with lists of
// objects); anything deeper is refused before it is copied or printed.
constexpr int kMaxNesting = 32;

// Throws when `value` nests lists and objects deeper than kMaxNesting (counted without recursion).
void checkNesting(const Json &value, const char *what);

} // namespace tour_json
