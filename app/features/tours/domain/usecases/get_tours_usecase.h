/*
 * Forwards a page number and three optional filters unchanged to the shared repository; the
 * returned task resolves to a Failure or that page's tours.
 */
#pragma once

#include "features/tours/domain/repositories/tour_repository.h"

#include <memory>

// One page of the catalogue with the given filters.
class GetToursUseCase {
public:
    explicit GetToursUseCase(std::shared_ptr<TourRepository> repository) : m_repository(std::move(repository)) {}

    QCoro::Task<ToursResult> call(std::optional<QString> difficulty, int page, std::optional<QString> search,
                                  std::optional<QString> sortBy) const
    {
        // The by-value filters are moved into the repository call instead of being copied again.
        return m_repository->getTours(std::move(difficulty), page, std::move(search), std::move(sortBy));
    }

private:
    std::shared_ptr<TourRepository> m_repository;
};
