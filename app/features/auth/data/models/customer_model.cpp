/*
 * Reads and writes a CustomerModel as JSON. fromJson checks each member's type through the
 * json_read helpers and fills in defaults. toJson writes every member, using null for each
 * optional text that is absent.
 */
#include "features/auth/data/models/customer_model.h"

#include "core/json/json_read.h"

using nlohmann::ordered_json;
using namespace json_read;

namespace {

ordered_json optionalJson(const std::optional<QString> &value)
{
    // An empty optional becomes JSON null rather than a missing key, so toJson always writes every
    // member.
    return value ? ordered_json(value->toStdString()) : ordered_json(nullptr);
}

} // namespace

CustomerModel CustomerModel::fromJson(const ordered_json &json)
{
    requireObject(json, "customer");
    CustomerModel model;
    // Required members throw when they are absent or of the wrong type; the optional ones just
    // give nullopt.
    model.id = requiredInt64(json, "id");
    model.name = requiredText(json, "name");
    model.email = requiredText(json, "email");
    model.phone = optionalText(json, "phone");
    model.country = optionalText(json, "country");
    model.address = optionalText(json, "address");
    model.city = optionalText(json, "city");
    model.dateOfBirth = optionalText(json, "date_of_birth");
    model.gender = optionalText(json, "gender");
    // A null or absent "email_verified" gives false, and a null or absent "status" gives
    // "pending".
    model.emailVerified = optionalBool(json, "email_verified").value_or(false);
    model.status = optionalText(json, "status").value_or(QStringLiteral("pending"));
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
