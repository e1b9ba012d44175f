#pragma once

#include "features/auth/domain/entities/customer.h"

#include <nlohmann/json.hpp>

// A customer as the API and the stored session write it: the eleven members "id", "name",
// "email", "phone", "country", "address", "city", "date_of_birth", "gender", "email_verified"
// and "status".
struct CustomerModel : Customer {
    CustomerModel() = default;
    explicit CustomerModel(Customer customer) : Customer(std::move(customer)) {}

    // Throws TypeConversionError unless the value is an object whose "id" is an integer, whose
    // "name" and "email" are text, whose optional texts are text or null/absent, whose
    // "email_verified" is a boolean (false when null/absent) and whose "status" is text ("pending"
    // when null/absent). Nothing is converted from another type.
    static CustomerModel fromJson(const nlohmann::ordered_json &json);

    // All eleven members in the order above; an absent optional text is written as null.
    nlohmann::ordered_json toJson() const;

    Customer toEntity() const { return Customer(*this); }
};
