#include "features/auth/data/models/auth_response.h"

#include "core/errors/exceptions.h"

#include <string>

using nlohmann::ordered_json;

AuthResponse AuthResponse::fromJson(const ordered_json &json)
{
    if (!json.is_object())
        throw TypeConversionError(QStringLiteral("auth reply: expected an object"));
    const auto customer = json.find("customer");
    if (customer == json.end() || !customer->is_object())
        throw TypeConversionError(QStringLiteral("auth reply: \"customer\" must be an object"));
    const auto token = json.find("token");
    if (token == json.end() || !token->is_string())
        throw TypeConversionError(QStringLiteral("auth reply: \"token\" must be text"));

    AuthResponse response;
    response.customer = CustomerModel::fromJson(*customer);
    response.token = QString::fromStdString(token->get_ref<const std::string &>());
    const auto tokenType = json.find("token_type");
    if (tokenType != json.end() && !tokenType->is_null()) {
        if (!tokenType->is_string())
            throw TypeConversionError(QStringLiteral("auth reply: \"token_type\" must be text"));
        response.tokenType = QString::fromStdString(tokenType->get_ref<const std::string &>());
    }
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
