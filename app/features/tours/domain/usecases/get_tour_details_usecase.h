/*
 * Passes a tour id straight to the shared repository and returns its task, which resolves to a
 * Failure or that tour's details.
 */
#pragma once

#include "features/tours/domain/repositories/tour_repository.h"

#include <memory>

// One tour with everything the details page shows.
class GetTourDetailsUseCase {
public:
    explicit GetTourDetailsUseCase(std::shared_ptr<TourRepository> repository) : m_repository(std::move(repository)) {}

    QCoro::Task<TourDetailsResult> call(qint64 tourId) const { return m_repository->getTourDetails(tourId); }

private:
    std::shared_ptr<TourRepository> m_repository;
};
