#pragma once

#include "core/bloc/bloc.h"
#include "features/bookings/presentation/bloc/booking_event.h"
#include "features/bookings/presentation/bloc/booking_state.h"

#include <cstdint>
#include <memory>

class BookingRepository;

// The bookings' state holder: the bookings tab loads the list through it, the booking form
// creates a booking through it. Each screen owns its own instance (create it with
// std::make_shared so that a running request keeps it alive).
//
// Handlers run concurrently. The list always shows the newest load's outcome: a list result
// that a newer load has overtaken is dropped. A creation and a list load each emit their own
// outcome.
class BookingBloc : public Bloc<BookingEvent, BookingState> {
public:
    explicit BookingBloc(std::shared_ptr<BookingRepository> repository);

private:
    QCoro::Task<> onLoadBookings(LoadBookingsEvent event);
    QCoro::Task<> onCreateBooking(CreateBookingEvent event);
    // Details and cancellation have no endpoint yet: they only report BookingLoading.
    QCoro::Task<> onLoadBookingDetails(LoadBookingDetailsEvent event);
    QCoro::Task<> onCancelBooking(CancelBookingEvent event);

    std::shared_ptr<BookingRepository> m_repository;
    // Counts list loads; a result is used only when no newer load has started.
    std::uint64_t m_listGeneration = 0;
};
