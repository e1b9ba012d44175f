#pragma once

#include "features/auth/domain/repositories/auth_repository.h"

#include <cstdint>
#include <exception>
#include <memory>

class AuthRemoteDataSource;
class AuthLocalDataSource;
class NetworkInfo;
struct AuthResponse;

// Joins the account endpoints and the stored session. Every operation catches what the data
// sources throw (and a failing connectivity check) and returns it as a Failure.
//
// A session is stored whole or not at all: when the customer cannot be stored after the token
// was, the token is deleted again, so a later start never finds a token without its customer.
// A customer fetched from the server is stored only when no sign-in, registration or sign-out
// started while it was on its way, so it never lands beside another customer's token or after
// the session was deleted.
//
// A sign-out deletes the stored session when it ends (its request may take until the time-out),
// unless a sign-in or registration that began after the sign-out has stored its session by then:
// that newer session is the customer's, and the older sign-out leaves it alone.
class AuthRepositoryImpl : public AuthRepository {
public:
    static inline const QString kOfflineMessage =
        QStringLiteral("No internet connection. Please check your network settings.");

    AuthRepositoryImpl(std::shared_ptr<AuthRemoteDataSource> remoteDataSource,
                       std::shared_ptr<AuthLocalDataSource> localDataSource,
                       std::shared_ptr<NetworkInfo> networkInfo);

    QCoro::Task<CustomerResult> login(QString email, QString password) override;
    QCoro::Task<CustomerResult> registerCustomer(RegisterParams params) override;
    QCoro::Task<UnitResult> logout() override;
    QCoro::Task<CustomerResult> getCurrentUser() override;
    QCoro::Task<BoolResult> checkAuthStatus() override;

private:
    // Stores the token, then the customer; on any error deletes both again and rethrows.
    // `startedAt` is the number of the sign-in or registration that stores it.
    QCoro::Task<> storeSession(AuthResponse response, std::uint64_t startedAt);

    std::shared_ptr<AuthRemoteDataSource> m_remoteDataSource;
    std::shared_ptr<AuthLocalDataSource> m_localDataSource;
    std::shared_ptr<NetworkInfo> m_networkInfo;

    // Marks an operation that replaces or deletes the stored session, for as long as it runs.
    class SessionWrite;
    // Moves on whenever such an operation starts or ends; its value when one starts numbers it.
    std::uint64_t m_sessionChanges = 0;
    int m_sessionWritesRunning = 0;
    // The number of the newest sign-in or registration that has begun to store its session.
    std::uint64_t m_newestStoredSession = 0;
};
