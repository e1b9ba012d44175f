#pragma once

// What a route file gets to add its routes: the router, the data store and the bearer-token
// check. Each route file (auth_routes.cpp, tours_routes.cpp, ...) has one function
// `void registerXxxRoutes(StubContext &)`, declared below and called from registerApiRoutes
// (stub_context.cpp). A new route file: add it to CMakeLists.txt, declare its function here and
// call it there.

#include "api_stub_server.h"
#include "stub_router.h"
#include "stub_store.h"

#include <chrono>
#include <functional>

namespace apistub {

class StubContext
{
public:
    StubContext(Router &router, StubStore &store, std::function<std::chrono::seconds()> tokenLifetime)
        : router(router), store(store), m_tokenLifetime(std::move(tokenLifetime))
    {
    }

    Router &router;
    StubStore &store;
    BookingListShape bookingListShape = BookingListShape::Bookings;
    // The bookings on the one page a paged shape lists (0: all of them).
    qint64 bookingPageSize = 0;

    // The customer record that the request's bearer token belongs to, or null when the token is
    // missing, unknown, revoked or expired.
    Json *customerFor(const StubRequest &request) const;

    // Wraps a handler that needs a signed-in customer: without a valid bearer token the reply is
    // 401 {"message": "Unauthenticated."} and the handler does not run.
    using CustomerHandler = std::function<StubReply(StubRequest &, Json &customer)>;
    Handler authenticated(CustomerHandler handler) const;

private:
    std::function<std::chrono::seconds()> m_tokenLifetime;
};

// Route files.
void registerAuthRoutes(StubContext &context);
void registerTourRoutes(StubContext &context);
void registerBookingRoutes(StubContext &context);

// Every route file's routes, once, when the server is made.
void registerApiRoutes(StubContext &context);

} // namespace apistub
