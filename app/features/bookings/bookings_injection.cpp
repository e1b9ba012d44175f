/*
 * Wires the bookings feature into getIt, with the bloc depending on the repository and the
 * repository on the ApiClient.
 */
#include "features/bookings/bookings_injection.h"

#include "core/di/injection.h"
#include "core/network/api_client.h"
#include "features/bookings/data/repositories/booking_repository_impl.h"
#include "features/bookings/presentation/bloc/booking_bloc.h"

void _initBookings()
{
    getIt.registerLazySingleton<BookingRepository>(
        [] { return std::make_shared<BookingRepositoryImpl>(getIt.get<ApiClient>()); });
    getIt.registerFactory<BookingBloc>([] { return std::make_shared<BookingBloc>(getIt.get<BookingRepository>()); });
}
