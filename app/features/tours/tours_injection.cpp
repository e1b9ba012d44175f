/*
 * Wires the tour feature into getIt. The data source, repository and use cases are made once on
 * first request and then shared, while every request for TourBloc builds a new bloc over those
 * shared use cases.
 */
#include "features/tours/tours_injection.h"

#include "core/di/injection.h"
#include "core/network/dio_client.h"
#include "core/network/network_info.h"
#include "features/tours/data/datasources/tour_remote_data_source.h"
#include "features/tours/data/repositories/tour_repository_impl.h"
#include "features/tours/domain/usecases/get_featured_tours_usecase.h"
#include "features/tours/domain/usecases/get_tour_details_usecase.h"
#include "features/tours/domain/usecases/get_tours_usecase.h"
#include "features/tours/presentation/bloc/tour_bloc.h"

void _initTours()
{
    // Each lambda resolves its dependencies when it is first called, so DioClient and NetworkInfo
    // need only be registered before the first lookup that reaches them, not before this function
    // runs.
    getIt.registerLazySingleton<TourRemoteDataSource>(
        [] { return std::make_shared<TourRemoteDataSourceImpl>(getIt.get<DioClient>()); });
    getIt.registerLazySingleton<TourRepository>([] {
        auto remoteDataSource = getIt.get<TourRemoteDataSource>();
        auto networkInfo = getIt.get<NetworkInfo>();
        return std::make_shared<TourRepositoryImpl>(std::move(remoteDataSource), std::move(networkInfo));
    });
    getIt.registerLazySingleton<GetToursUseCase>(
        [] { return std::make_shared<GetToursUseCase>(getIt.get<TourRepository>()); });
    getIt.registerLazySingleton<GetTourDetailsUseCase>(
        [] { return std::make_shared<GetTourDetailsUseCase>(getIt.get<TourRepository>()); });
    getIt.registerLazySingleton<GetFeaturedToursUseCase>(
        [] { return std::make_shared<GetFeaturedToursUseCase>(getIt.get<TourRepository>()); });
    // A factory, so each ToursViewState gets its own bloc and can close it without affecting
    // another.
    getIt.registerFactory<TourBloc>([] {
        auto getTours = getIt.get<GetToursUseCase>();
        auto getTourDetails = getIt.get<GetTourDetailsUseCase>();
        auto getFeaturedTours = getIt.get<GetFeaturedToursUseCase>();
        return std::make_shared<TourBloc>(std::move(getTours), std::move(getTourDetails), std::move(getFeaturedTours));
    });
}
