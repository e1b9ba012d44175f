// What every route file shares (the bearer-token check), and the one list of route files.

#include "stub_context.h"

namespace apistub {

Json *StubContext::customerFor(const StubRequest &request) const
{
    const auto id = store.customerForToken(request.bearerToken(), m_tokenLifetime());
    return id ? store.findCustomerById(*id) : nullptr;
}

Handler StubContext::authenticated(CustomerHandler handler) const
{
    return [this, handler = std::move(handler)](StubRequest &request) {
        Json *customer = customerFor(request);
        if (!customer)
            return StubReply::unauthenticated();
        return handler(request, *customer);
    };
}

void registerApiRoutes(StubContext &context)
{
    registerAuthRoutes(context);
    registerTourRoutes(context);
    registerBookingRoutes(context);
}

} // namespace apistub
