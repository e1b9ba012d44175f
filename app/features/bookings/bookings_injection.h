#pragma once

// Registers the bookings' services in getIt: the repository as a lazy singleton, BookingBloc as
// a factory.
void _initBookings();
