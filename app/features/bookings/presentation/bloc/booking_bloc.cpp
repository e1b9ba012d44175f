/*
 * Connects the four events to handlers that call the repository and emit states. A list load emits
 * BookingLoading, awaits getBookings and then emits BookingsLoaded or BookingError. It emits
 * nothing if the holder was closed or a newer load started meanwhile. A creation emits
 * BookingCreating and then BookingCreated or BookingError.
 */
#include "features/bookings/presentation/bloc/booking_bloc.h"

#include "features/bookings/data/repositories/booking_repository.h"

BookingBloc::BookingBloc(std::shared_ptr<BookingRepository> repository)
    : Bloc(BookingInitial{})
    , m_repository(std::move(repository))
{
    on<LoadBookingsEvent>([this](LoadBookingsEvent event) { return onLoadBookings(std::move(event)); });
    on<CreateBookingEvent>([this](CreateBookingEvent event) { return onCreateBooking(std::move(event)); });
    on<LoadBookingDetailsEvent>([this](LoadBookingDetailsEvent event) { return onLoadBookingDetails(std::move(event)); });
    on<CancelBookingEvent>([this](CancelBookingEvent event) { return onCancelBooking(std::move(event)); });
}

QCoro::Task<> BookingBloc::onLoadBookings(LoadBookingsEvent)
{
    // The pre-increment gives each load its own number. If load 1 takes generation 1 and load 2
    // takes 2 before load 1's reply arrives, load 1 sees 1 != 2 after its await and drops its
    // result.
    const std::uint64_t generation = ++m_listGeneration;
    emitState(BookingLoading{});
    // The local shared_ptr keeps the repository alive across the suspension.
    std::shared_ptr<BookingRepository> repository = m_repository;
    const BookingsResult result = co_await repository->getBookings();
    // The holder lives on through a running handler, but once closed nothing is emitted.
    if (isClosed() || generation != m_listGeneration)
        co_return;
    if (result.isLeft())
        emitState(BookingError{result.leftValue().message});
    else
        emitState(BookingsLoaded{result.rightValue().bookings, result.rightValue().complete, result.rightValue().total});
}

QCoro::Task<> BookingBloc::onCreateBooking(CreateBookingEvent event)
{
    emitState(BookingCreating{});
    std::shared_ptr<BookingRepository> repository = m_repository;
    // An empty key is passed on as it is, and the repository makes a fresh one.
    const BookingResult result = co_await repository->createBooking(std::move(event.request), std::move(event.idempotencyKey));
    // No generation check here: a creation is never overtaken, so each one reports its own
    // outcome.
    if (isClosed())
        co_return;
    if (result.isLeft())
        emitState(BookingError{result.leftValue().message});
    else
        emitState(BookingCreated{result.rightValue()});
}

QCoro::Task<> BookingBloc::onLoadBookingDetails(LoadBookingDetailsEvent)
{
    emitState(BookingLoading{});
    co_return;
}

QCoro::Task<> BookingBloc::onCancelBooking(CancelBookingEvent)
{
    emitState(BookingLoading{});
    co_return;
}
