#pragma once

#include "features/auth/data/models/customer_model.h"

#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>

class SecureKeyStore;

// The stored session in the secure key store: the token under "auth_token" and the customer as
// JSON text under "user_data". Throws what the key store throws, and TypeConversionError or a
// JSON parse error for a stored customer that cannot be read.
class AuthLocalDataSource {
public:
    virtual ~AuthLocalDataSource() = default;

    virtual QCoro::Task<> cacheToken(QString token) = 0;
    virtual QCoro::Task<std::optional<QString>> getToken() = 0;
    virtual QCoro::Task<> clearToken() = 0;
    virtual QCoro::Task<> cacheUser(CustomerModel user) = 0;
    virtual QCoro::Task<std::optional<CustomerModel>> getCachedUser() = 0;
    virtual QCoro::Task<> clearUser() = 0;
    // clearToken, then clearUser.
    virtual QCoro::Task<> clearAll() = 0;
};

class AuthLocalDataSourceImpl : public AuthLocalDataSource {
public:
    static inline const QString kTokenKey = QStringLiteral("auth_token");
    static inline const QString kUserKey = QStringLiteral("user_data");

    explicit AuthLocalDataSourceImpl(std::shared_ptr<SecureKeyStore> secureStorage);

    QCoro::Task<> cacheToken(QString token) override;
    QCoro::Task<std::optional<QString>> getToken() override;
    QCoro::Task<> clearToken() override;
    QCoro::Task<> cacheUser(CustomerModel user) override;
    QCoro::Task<std::optional<CustomerModel>> getCachedUser() override;
    QCoro::Task<> clearUser() override;
    // Deletes the customer even when deleting the token failed; then rethrows the first error.
    QCoro::Task<> clearAll() override;

private:
    std::shared_ptr<SecureKeyStore> m_secureStorage;
};
