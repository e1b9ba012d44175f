#pragma once

#include "features/tours/domain/repositories/tour_repository.h"

#include <memory>

// The first page of the catalogue, featured tours first (sort key "featured").
class GetFeaturedToursUseCase {
public:
    explicit GetFeaturedToursUseCase(std::shared_ptr<TourRepository> repository) : m_repository(std::move(repository)) {}

    QCoro::Task<ToursResult> call() const
    {
        return m_repository->getTours(std::nullopt, 1, std::nullopt, QStringLiteral("featured"));
    }

private:
    std::shared_ptr<TourRepository> m_repository;
};
