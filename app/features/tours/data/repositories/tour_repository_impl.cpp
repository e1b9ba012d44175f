/*
 * Turns the remote data source's throwing coroutines into left/right results. Each call awaits the
 * connectivity check first, then the data source. Any exception from either step is stored inside
 * the catch block and converted through failureFor after it, so every outcome ends as a result and
 * nothing escapes the coroutine.
 */
#include "features/tours/data/repositories/tour_repository_impl.h"

#include "core/errors/exceptions.h"
#include "core/network/api_error_handler.h"
#include "core/network/network_info.h"
#include "features/tours/data/datasources/tour_remote_data_source.h"

namespace {
const QString kNoInternet = QStringLiteral("No internet connection");
}

TourRepositoryImpl::TourRepositoryImpl(std::shared_ptr<TourRemoteDataSource> remoteDataSource,
                                       std::shared_ptr<NetworkInfo> networkInfo)
    : m_remoteDataSource(std::move(remoteDataSource))
    , m_networkInfo(std::move(networkInfo))
{
}

// Rethrowing the stored exception is what lets its type be matched. The two known types keep their
// messages. Any other type, including one from the connectivity check, reaches ApiErrorHandler
// while it is still the current exception.
Failure TourRepositoryImpl::failureFor(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ServerException &e) {
        return ServerFailure(e.message());
    } catch (const NetworkException &e) {
        return NetworkFailure(e.message());
    } catch (...) {
        return ApiErrorHandler::toFailure(std::current_exception());
    }
}

QCoro::Task<ToursResult> TourRepositoryImpl::getTours(std::optional<QString> difficulty, int page,
                                                      std::optional<QString> search, std::optional<QString> sortBy)
{
    std::exception_ptr error;
    try {
        // When offline, the data source is never called and the result is a NetworkFailure with
        // the fixed message.
        const bool connected = co_await m_networkInfo->isConnected();
        if (!connected)
            co_return ToursResult::left(NetworkFailure(kNoInternet));
        QList<TourModel> models = co_await m_remoteDataSource->getTours(std::move(difficulty), page, std::move(search),
                                                                        std::move(sortBy));
        // Each TourModel is copied as its TourEntity base. The models add no fields, so nothing
        // read from the reply is lost.
        QList<TourEntity> tours(models.cbegin(), models.cend());
        co_return ToursResult::right(std::move(tours));
    } catch (...) {
        error = std::current_exception();
    }
    co_return ToursResult::left(failureFor(error));
}

QCoro::Task<TourDetailsResult> TourRepositoryImpl::getTourDetails(qint64 tourId)
{
    std::exception_ptr error;
    try {
        const bool connected = co_await m_networkInfo->isConnected();
        if (!connected)
            co_return TourDetailsResult::left(NetworkFailure(kNoInternet));
        TourDetailModel model = co_await m_remoteDataSource->getTourDetails(tourId);
        co_return TourDetailsResult::right(std::move(model));
    } catch (...) {
        error = std::current_exception();
    }
    co_return TourDetailsResult::left(failureFor(error));
}
