#pragma once

#include "features/auth/data/models/customer_model.h"

#include <QString>

#include <nlohmann/json.hpp>

// The content ("data") of an accepted sign-in or registration.
struct AuthResponse {
    CustomerModel customer;
    QString token;
    // Kept as received; requests always send the stored token as "Bearer <token>".
    QString tokenType = QStringLiteral("Bearer");

    // Throws TypeConversionError unless the value is an object with a customer object under
    // "customer" and a text "token"; "token_type" is text, or "Bearer" when null/absent.
    static AuthResponse fromJson(const nlohmann::ordered_json &json);

    // "customer", "token", "token_type", in this order.
    nlohmann::ordered_json toJson() const;
};
