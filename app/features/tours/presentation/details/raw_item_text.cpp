/*
 * Readers that accept any JSON shape: a value that is not an object has no keys and yields no
 * text, rather than throwing.
 */
#include "features/tours/presentation/details/raw_item_text.h"

#include "core/json/json_read.h"

namespace raw_item {

bool hasKey(const Json &object, const char *key)
{
    return object.is_object() && object.contains(key);
}

std::optional<QString> text(const Json &object, const char *key)
{
    if (!object.is_object())
        return std::nullopt;
    const auto it = object.find(key);
    // Null counts as absent here, unlike in hasKey.
    if (it == object.end() || it->is_null())
        return std::nullopt;
    return json_read::textForm(*it);
}

QString lowerName(const Json &value)
{
    return json_read::textForm(value).toLower();
}

} // namespace raw_item
