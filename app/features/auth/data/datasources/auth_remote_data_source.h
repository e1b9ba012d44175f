#pragma once

#include "features/auth/data/models/auth_response.h"
#include "features/auth/data/models/customer_model.h"
#include "features/auth/domain/repositories/auth_repository.h"

#include <QString>

#include <QCoroTask>

#include <memory>

class DioClient;

// The account endpoints of the company API. Throws whatever goes wrong: the HTTP client's
// errors unchanged, a plain Exception with the server's "message" when a reply's "success" is
// not the boolean true, and TypeConversionError for a reply of the wrong shape.
class AuthRemoteDataSource {
public:
    virtual ~AuthRemoteDataSource() = default;

    // POST "/auth/login" {"email", "password"}.
    virtual QCoro::Task<AuthResponse> login(QString email, QString password) = 0;
    // POST "/auth/register" with the registration values; "gender" only when given, last.
    virtual QCoro::Task<AuthResponse> registerCustomer(RegisterParams params) = 0;
    // GET "/auth/user": the customer itself under "data".
    virtual QCoro::Task<CustomerModel> getCurrentUser() = 0;
    // POST "/auth/logout" without a body; the reply is not examined.
    virtual QCoro::Task<> logout() = 0;
};

class AuthRemoteDataSourceImpl : public AuthRemoteDataSource {
public:
    explicit AuthRemoteDataSourceImpl(std::shared_ptr<DioClient> dioClient);

    QCoro::Task<AuthResponse> login(QString email, QString password) override;
    QCoro::Task<AuthResponse> registerCustomer(RegisterParams params) override;
    QCoro::Task<CustomerModel> getCurrentUser() override;
    QCoro::Task<> logout() override;

    // The registration body: "name", "email", "password", "password_confirmation", "phone",
    // "country", "city", "address", then "gender" only when one is given.
    static nlohmann::ordered_json registerBody(const RegisterParams &params);

    // The "data" object of a reply whose body is an object with "success" exactly true.
    // Throws Exception(the reply's "message", else fallback) when "success" is anything else,
    // and TypeConversionError when the body or its "data" is not an object.
    static nlohmann::ordered_json successData(const nlohmann::ordered_json &body, const QString &fallback);

private:
    std::shared_ptr<DioClient> m_dioClient;
};
