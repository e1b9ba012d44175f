/*
 * Holds one shared repository and forwards every call to its checkAuthStatus, so each call starts
 * a fresh read of the stored token.
 */
#pragma once

#include "features/auth/domain/repositories/auth_repository.h"

#include <memory>

// Whether a session is stored (a non-empty token).
class CheckAuthStatusUseCase {
public:
    explicit CheckAuthStatusUseCase(std::shared_ptr<AuthRepository> repository) : m_repository(std::move(repository)) {}

    QCoro::Task<BoolResult> call() const { return m_repository->checkAuthStatus(); }

private:
    std::shared_ptr<AuthRepository> m_repository;
};
