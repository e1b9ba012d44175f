#pragma once

#include "features/auth/domain/repositories/auth_repository.h"

#include <memory>

// The signed-in customer: the stored copy, else the server's.
class GetCurrentUserUseCase {
public:
    explicit GetCurrentUserUseCase(std::shared_ptr<AuthRepository> repository) : m_repository(std::move(repository)) {}

    QCoro::Task<CustomerResult> call() const { return m_repository->getCurrentUser(); }

private:
    std::shared_ptr<AuthRepository> m_repository;
};
