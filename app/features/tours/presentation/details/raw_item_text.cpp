#include "features/tours/presentation/details/raw_item_text.h"

#include "features/tours/data/models/json_text_form.h"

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
    if (it == object.end() || it->is_null())
        return std::nullopt;
    return jsonTextForm(*it);
}

QString lowerName(const Json &value)
{
    return jsonTextForm(value).toLower();
}

} // namespace raw_item
