/*
 * Converts an AuthResponse to and from JSON through the json_read helpers. fromJson requires the
 * customer and the token and takes token_type only when one is present; toJson writes all three
 * back.
 */
#include "features/auth/data/models/auth_response.h"

#include "core/json/json_read.h"

using nlohmann::ordered_json;
using namespace json_read;

AuthResponse AuthResponse::fromJson(const ordered_json &json)
{
    requireObject(json, "auth reply");
    AuthResponse response;
    response.customer = CustomerModel::fromJson(requiredObject(json, "customer"));
    response.token = requiredText(json, "token");
    if (auto tokenType = optionalText(json, "token_type"))
        response.tokenType = std::move(*tokenType);
    return response;
}

ordered_json AuthResponse::toJson() const
{
    ordered_json json = ordered_json::object();
    json["customer"] = customer.toJson();
    json["token"] = token.toStdString();
    json["token_type"] = tokenType.toStdString();
    return json;
}
