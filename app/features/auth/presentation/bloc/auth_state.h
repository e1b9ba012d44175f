#pragma once

#include "features/auth/domain/entities/customer.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <variant>

// Nothing decided yet.
struct AuthInitial {
    bool operator==(const AuthInitial &) const = default;
};

// A handler is at work; screens are busy.
struct AuthLoading {
    bool operator==(const AuthLoading &) const = default;
};

struct Authenticated {
    Customer customer;

    bool operator==(const Authenticated &) const = default;
};

struct Unauthenticated {
    // Why the customer is signed out without having asked: the words of the 401 that ended the
    // session. Empty after a sign-out, or when no session was found.
    QString message;

    bool operator==(const Unauthenticated &) const = default;
};

struct AuthError {
    QString message;
    // The server's field errors (field name to its error value, in the server's order);
    // null when there are none.
    nlohmann::ordered_json errors;
    bool isNetworkError = false;

    bool operator==(const AuthError &) const = default;
};

// The account was created; the customer has to verify the e-mail address.
struct RegistrationSuccess {
    Customer customer;

    bool operator==(const RegistrationSuccess &) const = default;
};

// A sign-in refused because the address is not verified yet.
struct EmailNotVerified {
    QString email;
    QString message;

    bool operator==(const EmailNotVerified &) const = default;
};

using AuthState = std::variant<AuthInitial, AuthLoading, Authenticated, Unauthenticated, AuthError,
                               RegistrationSuccess, EmailNotVerified>;
