#include "features/auth/data/models/customer_model.h"

#include "core/errors/exceptions.h"

#include <limits>
#include <string>

using nlohmann::ordered_json;

namespace {

QString text(const ordered_json &value)
{
    return QString::fromStdString(value.get_ref<const std::string &>());
}

[[noreturn]] void wrongType(const char *key, const char *expected)
{
    throw TypeConversionError(QStringLiteral("customer \"%1\": expected %2").arg(QLatin1String(key), QLatin1String(expected)));
}

// The member, or nullptr when it is absent or null.
const ordered_json *member(const ordered_json &json, const char *key)
{
    const auto it = json.find(key);
    if (it == json.end() || it->is_null())
        return nullptr;
    return &*it;
}

qint64 requiredInteger(const ordered_json &json, const char *key)
{
    const ordered_json *value = member(json, key);
    if (!value || !value->is_number_integer())
        wrongType(key, "an integer");
    if (value->is_number_unsigned()
        && value->get<std::uint64_t>() > std::uint64_t(std::numeric_limits<qint64>::max()))
        wrongType(key, "an integer in range");
    return value->get<qint64>();
}

QString requiredText(const ordered_json &json, const char *key)
{
    const ordered_json *value = member(json, key);
    if (!value || !value->is_string())
        wrongType(key, "text");
    return text(*value);
}

std::optional<QString> optionalText(const ordered_json &json, const char *key)
{
    const ordered_json *value = member(json, key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        wrongType(key, "text or null");
    return text(*value);
}

ordered_json optionalJson(const std::optional<QString> &value)
{
    return value ? ordered_json(value->toStdString()) : ordered_json(nullptr);
}

} // namespace

CustomerModel CustomerModel::fromJson(const ordered_json &json)
{
    if (!json.is_object())
        throw TypeConversionError(QStringLiteral("customer: expected an object"));
    CustomerModel model;
    model.id = requiredInteger(json, "id");
    model.name = requiredText(json, "name");
    model.email = requiredText(json, "email");
    model.phone = optionalText(json, "phone");
    model.country = optionalText(json, "country");
    model.address = optionalText(json, "address");
    model.city = optionalText(json, "city");
    model.dateOfBirth = optionalText(json, "date_of_birth");
    model.gender = optionalText(json, "gender");
    if (const ordered_json *verified = member(json, "email_verified")) {
        if (!verified->is_boolean())
            wrongType("email_verified", "a boolean");
        model.emailVerified = verified->get<bool>();
    } else {
        model.emailVerified = false;
    }
    if (const ordered_json *status = member(json, "status")) {
        if (!status->is_string())
            wrongType("status", "text");
        model.status = text(*status);
    } else {
        model.status = QStringLiteral("pending");
    }
    return model;
}

ordered_json CustomerModel::toJson() const
{
    ordered_json json = ordered_json::object();
    json["id"] = id;
    json["name"] = name.toStdString();
    json["email"] = email.toStdString();
    json["phone"] = optionalJson(phone);
    json["country"] = optionalJson(country);
    json["address"] = optionalJson(address);
    json["city"] = optionalJson(city);
    json["date_of_birth"] = optionalJson(dateOfBirth);
    json["gender"] = optionalJson(gender);
    json["email_verified"] = emailVerified;
    json["status"] = status.toStdString();
    return json;
}
