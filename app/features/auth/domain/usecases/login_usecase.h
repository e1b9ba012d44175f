/*
 * Holds one shared repository; call moves both strings into the repository's login and returns
 * that task unchanged, adding no checks of its own.
 */
#pragma once

#include "features/auth/domain/repositories/auth_repository.h"

#include <memory>

// Signs in with an e-mail address and a password.
class LoginUseCase {
public:
    explicit LoginUseCase(std::shared_ptr<AuthRepository> repository) : m_repository(std::move(repository)) {}

    QCoro::Task<CustomerResult> call(QString email, QString password) const
    {
        return m_repository->login(std::move(email), std::move(password));
    }

private:
    std::shared_ptr<AuthRepository> m_repository;
};
