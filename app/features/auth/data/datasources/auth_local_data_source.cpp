/*
 * Keeps the session in the secure key store under two keys, and each method awaits one store
 * operation. The customer is stored as JSON text and parsed back on read. clearAll runs both
 * deletions even if the first one fails.
 */
#include "features/auth/data/datasources/auth_local_data_source.h"

#include "core/errors/exceptions.h"
#include "core/platform/secure_key_store.h"

#include <exception>

using nlohmann::ordered_json;

AuthLocalDataSourceImpl::AuthLocalDataSourceImpl(std::shared_ptr<SecureKeyStore> secureStorage)
    : m_secureStorage(std::move(secureStorage))
{
}

QCoro::Task<> AuthLocalDataSourceImpl::cacheToken(QString token)
{
    co_await m_secureStorage->write(kTokenKey, std::move(token));
}

QCoro::Task<std::optional<QString>> AuthLocalDataSourceImpl::getToken()
{
    co_return co_await m_secureStorage->read(kTokenKey);
}

QCoro::Task<> AuthLocalDataSourceImpl::clearToken()
{
    co_await m_secureStorage->remove(kTokenKey);
}

QCoro::Task<> AuthLocalDataSourceImpl::cacheUser(CustomerModel user)
{
    // Written so that no text can make the encoding throw.
    const std::string text = user.toJson().dump(-1, ' ', false, ordered_json::error_handler_t::replace);
    co_await m_secureStorage->write(kUserKey, QString::fromStdString(text));
}

QCoro::Task<std::optional<CustomerModel>> AuthLocalDataSourceImpl::getCachedUser()
{
    const std::optional<QString> text = co_await m_secureStorage->read(kUserKey);
    // A missing entry is not an error: it means no customer is stored.
    if (!text)
        co_return std::nullopt;
    // A parse error or a value of the wrong shape propagates to the repository.
    const ordered_json json = ordered_json::parse(text->toStdString());
    // Valid JSON of another shape, such as an array, is rejected here.
    if (!json.is_object())
        throw TypeConversionError(QStringLiteral("stored customer: expected an object"));
    co_return CustomerModel::fromJson(json);
}

QCoro::Task<> AuthLocalDataSourceImpl::clearUser()
{
    co_await m_secureStorage->remove(kUserKey);
}

QCoro::Task<> AuthLocalDataSourceImpl::clearAll()
{
    // Only the first error is kept: if both deletions fail, the token's error is the one rethrown.
    std::exception_ptr firstError;
    try {
        co_await clearToken();
    } catch (...) {
        firstError = std::current_exception();
    }
    try {
        co_await clearUser();
    } catch (...) {
        if (!firstError)
            firstError = std::current_exception();
    }
    if (firstError)
        std::rethrow_exception(firstError);
}
