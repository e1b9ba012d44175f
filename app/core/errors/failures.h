#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

// What went wrong, as the customer is told about it. Repositories and use cases return a
// Failure on the failure side of their results; screens show its message.
enum class FailureKind { server, network, notFound, unauthorized, validation, emailNotVerified };

// One value type for the whole family: the subclasses below only set the kind, so an
// Either<Failure, T> holds any of them by value and copying or slicing loses nothing.
struct Failure {
    FailureKind kind = FailureKind::server;
    QString message;
    // The field-error map of a validation reply, in the order the server listed the fields;
    // null when there is none.
    nlohmann::ordered_json errors;
    // The unverified address of an e-mail-not-verified reply, when the server gave one.
    std::optional<QString> email;

    bool operator==(const Failure &) const = default;

    // failure.is<ValidationFailure>() compares the kinds.
    template<class T>
    bool is() const { return kind == T::staticKind; }
};

struct ServerFailure : Failure {
    static constexpr FailureKind staticKind = FailureKind::server;
    explicit ServerFailure(QString message) : Failure{staticKind, std::move(message), nullptr, std::nullopt} {}
};

struct NetworkFailure : Failure {
    static constexpr FailureKind staticKind = FailureKind::network;
    explicit NetworkFailure(QString message) : Failure{staticKind, std::move(message), nullptr, std::nullopt} {}
};

struct NotFoundFailure : Failure {
    static constexpr FailureKind staticKind = FailureKind::notFound;
    explicit NotFoundFailure(QString message) : Failure{staticKind, std::move(message), nullptr, std::nullopt} {}
};

struct UnauthorizedFailure : Failure {
    static constexpr FailureKind staticKind = FailureKind::unauthorized;
    explicit UnauthorizedFailure(QString message) : Failure{staticKind, std::move(message), nullptr, std::nullopt} {}
};

struct ValidationFailure : Failure {
    static constexpr FailureKind staticKind = FailureKind::validation;
    explicit ValidationFailure(QString message, nlohmann::ordered_json errors = nullptr)
        : Failure{staticKind, std::move(message), std::move(errors), std::nullopt} {}
};

struct EmailNotVerifiedFailure : Failure {
    static constexpr FailureKind staticKind = FailureKind::emailNotVerified;
    explicit EmailNotVerifiedFailure(QString message, std::optional<QString> email = std::nullopt)
        : Failure{staticKind, std::move(message), nullptr, std::move(email)} {}
};
