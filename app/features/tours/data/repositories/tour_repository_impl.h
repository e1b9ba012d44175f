#pragma once

#include "features/tours/domain/repositories/tour_repository.h"

#include <exception>
#include <memory>

class NetworkInfo;
class TourRemoteDataSource;

// Asks NetworkInfo first (offline: "No internet connection", nothing sent), then the data
// source; whatever the data source throws becomes a Failure.
class TourRepositoryImpl : public TourRepository {
public:
    TourRepositoryImpl(std::shared_ptr<TourRemoteDataSource> remoteDataSource, std::shared_ptr<NetworkInfo> networkInfo);

    QCoro::Task<ToursResult> getTours(std::optional<QString> difficulty, int page,
                                      std::optional<QString> search, std::optional<QString> sortBy) override;
    QCoro::Task<TourDetailsResult> getTourDetails(qint64 tourId) override;

    // ServerException -> ServerFailure and NetworkException -> NetworkFailure with their
    // messages; anything else through ApiErrorHandler::toFailure.
    static Failure failureFor(std::exception_ptr error);

private:
    std::shared_ptr<TourRemoteDataSource> m_remoteDataSource;
    std::shared_ptr<NetworkInfo> m_networkInfo;
};
