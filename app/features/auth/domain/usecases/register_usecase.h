#pragma once

#include "features/auth/domain/repositories/auth_repository.h"

#include <memory>

// Creates a customer account. Every value is named (RegisterParams{.name = ..., ...});
// all but the gender are required.
class RegisterUseCase {
public:
    explicit RegisterUseCase(std::shared_ptr<AuthRepository> repository) : m_repository(std::move(repository)) {}

    QCoro::Task<CustomerResult> call(RegisterParams params) const
    {
        return m_repository->registerCustomer(std::move(params));
    }

private:
    std::shared_ptr<AuthRepository> m_repository;
};
