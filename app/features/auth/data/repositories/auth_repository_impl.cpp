/*
 * Joins the network check, the remote calls and local storage, and turns every exception into a
 * Failure through ApiErrorHandler, so callers get results instead of throws. login,
 * registerCustomer and logout each hold a SessionWrite for their whole run. Its counters let
 * getCurrentUser skip storing a fetched customer when a session change began or ended meanwhile.
 * They also let logout leave alone a session stored by a sign-in that began after it.
 */
#include "features/auth/data/repositories/auth_repository_impl.h"

#include "core/network/api_error_handler.h"
#include "core/network/network_info.h"
#include "features/auth/data/datasources/auth_local_data_source.h"
#include "features/auth/data/datasources/auth_remote_data_source.h"
#include "features/auth/data/models/auth_response.h"

#include <cstdio>

// The constructor bumps m_sessionChanges, takes the new value as its number and counts one more
// running write. The destructor bumps m_sessionChanges again and counts one fewer running write.
// Example: with changes at 4, a login starts as number 5 with one write running, and ends with
// changes at 6 and none running.
class AuthRepositoryImpl::SessionWrite {
public:
    explicit SessionWrite(AuthRepositoryImpl &repository)
        : m_repository(repository), m_number(++repository.m_sessionChanges)
    {
        ++m_repository.m_sessionWritesRunning;
    }
    ~SessionWrite()
    {
        ++m_repository.m_sessionChanges;
        --m_repository.m_sessionWritesRunning;
    }
    SessionWrite(const SessionWrite &) = delete;
    SessionWrite &operator=(const SessionWrite &) = delete;

    // Grows with every start: an operation with a greater number began later.
    std::uint64_t number() const { return m_number; }

private:
    AuthRepositoryImpl &m_repository;
    const std::uint64_t m_number;
};

AuthRepositoryImpl::AuthRepositoryImpl(std::shared_ptr<AuthRemoteDataSource> remoteDataSource,
                                       std::shared_ptr<AuthLocalDataSource> localDataSource,
                                       std::shared_ptr<NetworkInfo> networkInfo)
    : m_remoteDataSource(std::move(remoteDataSource))
    , m_localDataSource(std::move(localDataSource))
    , m_networkInfo(std::move(networkInfo))
{
}

QCoro::Task<> AuthRepositoryImpl::storeSession(AuthResponse response, std::uint64_t startedAt)
{
    // The start number is recorded before writing, so a logout that began earlier sees itself
    // overtaken. Example: logout number 7, then a login numbered 9 stores, making
    // m_newestStoredSession 9.
    if (startedAt > m_newestStoredSession)
        m_newestStoredSession = startedAt;
    std::exception_ptr error;
    try {
        co_await m_localDataSource->cacheToken(response.token);
        co_await m_localDataSource->cacheUser(response.customer);
        co_return;
    } catch (...) {
        error = std::current_exception();
    }
    // Half a session is worse than none: take back whatever was written.
    try {
        // If the rollback fails too, that is only logged; the original error is what propagates.
        co_await m_localDataSource->clearAll();
    } catch (...) {
        std::fprintf(stderr, "Could not delete a partly stored session\n");
    }
    std::rethrow_exception(error);
}

QCoro::Task<CustomerResult> AuthRepositoryImpl::login(QString email, QString password)
{
    const SessionWrite sessionWrite(*this);
    std::exception_ptr error;
    try {
        // When offline, the result is a NetworkFailure and the server is never called.
        const bool connected = co_await m_networkInfo->isConnected();
        if (!connected)
            co_return CustomerResult::left(NetworkFailure(kOfflineMessage));
        AuthResponse response = co_await m_remoteDataSource->login(std::move(email), std::move(password));
        // The entity is taken before the response is moved into storeSession.
        Customer customer = response.customer.toEntity();
        co_await storeSession(std::move(response), sessionWrite.number());
        co_return CustomerResult::right(std::move(customer));
    } catch (...) {
        error = std::current_exception();
    }
    // Network, server, parse and storage errors all end up here as a Failure.
    co_return CustomerResult::left(ApiErrorHandler::toFailure(error));
}

QCoro::Task<CustomerResult> AuthRepositoryImpl::registerCustomer(RegisterParams params)
{
    const SessionWrite sessionWrite(*this);
    std::exception_ptr error;
    try {
        const bool connected = co_await m_networkInfo->isConnected();
        if (!connected)
            co_return CustomerResult::left(NetworkFailure(kOfflineMessage));
        AuthResponse response = co_await m_remoteDataSource->registerCustomer(std::move(params));
        Customer customer = response.customer.toEntity();
        co_await storeSession(std::move(response), sessionWrite.number());
        co_return CustomerResult::right(std::move(customer));
    } catch (...) {
        error = std::current_exception();
    }
    co_return CustomerResult::left(ApiErrorHandler::toFailure(error));
}

QCoro::Task<CustomerResult> AuthRepositoryImpl::getCurrentUser()
{
    // The change counter is read once, before any await, to compare against after the fetch.
    const std::uint64_t sessionChanges = m_sessionChanges;
    std::exception_ptr error;
    try {
        // The stored copy always wins; it is never refreshed from the server.
        const std::optional<CustomerModel> stored = co_await m_localDataSource->getCachedUser();
        // A stored customer that cannot be parsed throws into the failure path rather than falling
        // back to the server.
        if (stored)
            co_return CustomerResult::right(stored->toEntity());
        const bool connected = co_await m_networkInfo->isConnected();
        if (!connected)
            co_return CustomerResult::left(NetworkFailure(kOfflineMessage));
        CustomerModel fetched = co_await m_remoteDataSource->getCurrentUser();
        // Another session (or none) is stored now: this customer must not be written beside it.
        if (sessionChanges == m_sessionChanges && m_sessionWritesRunning == 0)
            co_await m_localDataSource->cacheUser(fetched);
        co_return CustomerResult::right(fetched.toEntity());
    } catch (...) {
        error = std::current_exception();
    }
    co_return CustomerResult::left(ApiErrorHandler::toFailure(error));
}

QCoro::Task<UnitResult> AuthRepositoryImpl::logout()
{
    const SessionWrite sessionWrite(*this);
    // Whether a sign-in or registration that began after this sign-out has stored its session:
    // then the stored session is that newer one, and it stays.
    const auto overtaken = [this, number = sessionWrite.number()] { return m_newestStoredSession > number; };
    // The server is told when it can be reached; whatever it answers, the session ends here.
    try {
        const bool connected = co_await m_networkInfo->isConnected();
        if (connected)
            co_await m_remoteDataSource->logout();
    } catch (...) {
    }
    // A sign-out always reports success, even when the stored session could not be deleted.
    if (overtaken())
        co_return UnitResult::right(Unit{});
    bool cleared = false;
    try {
        co_await m_localDataSource->clearAll();
        cleared = true;
    } catch (...) {
    }
    // The retry is skipped when a newer session was stored during the failed attempt.
    if (!cleared && !overtaken()) {
        // One more try (a keychain that refused once may not refuse twice).
        try {
            co_await m_localDataSource->clearAll();
        } catch (...) {
            std::fprintf(stderr, "Could not delete the stored session\n");
        }
    }
    co_return UnitResult::right(Unit{});
}

QCoro::Task<BoolResult> AuthRepositoryImpl::checkAuthStatus()
{
    try {
        const std::optional<QString> token = co_await m_localDataSource->getToken();
        // An empty token counts as signed out, and a store error also gives false rather than a
        // failure.
        co_return BoolResult::right(token.has_value() && !token->isEmpty());
    } catch (...) {
    }
    co_return BoolResult::right(false);
}
