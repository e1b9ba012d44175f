#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

// Reading the members of the tour record's raw list items, which the API may send in any form.
// A member that should be a text but holds another value is shown by its text form, never
// refused: a title sent as the number 7 reads "7".
namespace raw_item {

using Json = nlohmann::ordered_json;

// Whether the object has the key at all (also with a null value).
bool hasKey(const Json &object, const char *key);

// The member as text: a text is itself, any other value its text form; nothing when the key is
// absent or its value is null.
std::optional<QString> text(const Json &object, const char *key);

// The value's text form in lower case, for the colour, category and icon names the API sends.
QString lowerName(const Json &value);

} // namespace raw_item
