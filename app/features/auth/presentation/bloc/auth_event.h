#pragma once

#include <QString>

#include <optional>
#include <variant>

// Reads the stored session at start-up.
struct CheckAuthStatusEvent {
    bool operator==(const CheckAuthStatusEvent &) const = default;
};

struct LoginEvent {
    QString email;
    QString password;

    bool operator==(const LoginEvent &) const = default;
};

struct RegisterEvent {
    QString name;
    QString email;
    QString password;
    QString passwordConfirmation;
    QString phone;
    QString country;
    QString city;
    QString address;
    std::optional<QString> gender;

    bool operator==(const RegisterEvent &) const = default;
};

struct LogoutEvent {
    bool operator==(const LogoutEvent &) const = default;
};

struct GetCurrentUserEvent {
    bool operator==(const GetCurrentUserEvent &) const = default;
};

// The server refused the stored session (a 401 reply) and the HTTP client deleted it.
struct SessionEndedEvent {
    QString message; // what the refused request's caller was told

    bool operator==(const SessionEndedEvent &) const = default;
};

using AuthEvent = std::variant<CheckAuthStatusEvent, LoginEvent, RegisterEvent, LogoutEvent, GetCurrentUserEvent,
                               SessionEndedEvent>;
