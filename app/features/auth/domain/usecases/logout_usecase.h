#pragma once

#include "features/auth/domain/repositories/auth_repository.h"

#include <memory>

// Signs out; the stored session is deleted whatever the server answers.
class LogoutUseCase {
public:
    explicit LogoutUseCase(std::shared_ptr<AuthRepository> repository) : m_repository(std::move(repository)) {}

    QCoro::Task<UnitResult> call() const { return m_repository->logout(); }

private:
    std::shared_ptr<AuthRepository> m_repository;
};
