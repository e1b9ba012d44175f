#pragma once

#include "core/errors/failures.h"
#include "core/result/either.h"
#include "features/auth/domain/entities/customer.h"

#include <QString>

#include <QCoroTask>

#include <optional>

using CustomerResult = Either<Failure, Customer>;
using UnitResult = Either<Failure, Unit>;
using BoolResult = Either<Failure, bool>;

// What a new customer fills in on the registration page. The gender is optional.
struct RegisterParams {
    QString name;
    QString email;
    QString password;
    QString passwordConfirmation;
    QString phone;
    QString country;
    QString city;
    QString address;
    std::optional<QString> gender;

    bool operator==(const RegisterParams &) const = default;
};

// The customer's session as the domain sees it. Never throws: every problem is a Failure,
// except that checkAuthStatus answers false and logout always succeeds.
class AuthRepository {
public:
    virtual ~AuthRepository() = default;

    // Signs in and keeps the session (token, then customer) in the secure key store.
    virtual QCoro::Task<CustomerResult> login(QString email, QString password) = 0;
    // Creates the account and keeps its session exactly as a sign-in does.
    virtual QCoro::Task<CustomerResult> registerCustomer(RegisterParams params) = 0;
    // Ends the session on the server when online; the stored session is always deleted.
    virtual QCoro::Task<UnitResult> logout() = 0;
    // The stored customer when there is one, else the one the server reports (then stored).
    virtual QCoro::Task<CustomerResult> getCurrentUser() = 0;
    // Whether a non-empty token is stored. Never a failure, never a request.
    virtual QCoro::Task<BoolResult> checkAuthStatus() = 0;
};
