// The stand-in's own control routes under /_stub/ (answered for loopback peers only): what a
// test or a demo run from outside the process uses to shape the stand-in.

#include "stub_server_private.h"

namespace apistub {

// server is captured by reference in every handler, so it must outlive the router.
void registerControlRoutes(Router &router, ApiStubServer &server)
{
    router.add("POST", QStringLiteral("/_stub/verify-email"), [&server](StubRequest &request) {
        const auto email = request.stringField("email");
        // Missing, non-string or blank email gives a validation reply under "email". An unknown
        // account gives 404.
        if (!email || email->trimmed().isEmpty())
            return StubReply::validation(Json::object({{"email", Json::array({"validation.required"})}}));
        if (!server.markEmailVerified(*email))
            return StubReply::message(404, QStringLiteral("No such account."));
        return StubReply::message(200, QStringLiteral("Email verified."));
    });
    router.add("POST", QStringLiteral("/_stub/faults"), [&server](StubRequest &request) {
        QString problem;
        // A missing body is passed to the parser as a null Json. Any rule the parser refuses is
        // answered with 400 and the parser's problem text.
        const auto rule = FaultEngine::fromJson(request.json.value_or(Json()), &problem);
        if (!rule)
            return StubReply::message(400, QStringLiteral("Invalid fault rule: ") + problem + u'.');
        server.addFault(*rule);
        return StubReply::message(201, QStringLiteral("Fault added."));
    });
    router.add("DELETE", QStringLiteral("/_stub/faults"), [&server](StubRequest &) {
        // Removes every added fault at once; there is no way to remove a single fault.
        server.clearFaults();
        return StubReply::message(200, QStringLiteral("Faults cleared."));
    });
    router.add("POST", QStringLiteral("/_stub/reset"), [&server](StubRequest &) {
        server.reset();
        return StubReply::message(200, QStringLiteral("Reset to the seed data."));
    });
    router.add("POST", QStringLiteral("/_stub/booking-list-shape"), [&server](StubRequest &request) {
        const QString shape = request.stringField("shape").value_or(QString());
        qint64 perPage = 0;
        // per_page is optional, and perPage stays 0 when it is absent. When present it must be an
        // integer of at least 1, and it is checked before the shape.
        if (request.hasField("per_page")) {
            const Json &value = (*request.json)["per_page"];
            if (!value.is_number_integer() || value.get<qint64>() < 1)
                return StubReply::message(400, QStringLiteral("\"per_page\" must be 1 or more."));
            perPage = value.get<qint64>();
        }
        // The shape match is exact. A missing shape becomes empty text and falls through to the
        // 400 answer.
        if (shape == QLatin1String("bookings"))
            server.setBookingListShape(ApiStubServer::BookingListShape::Bookings, perPage);
        else if (shape == QLatin1String("paged"))
            server.setBookingListShape(ApiStubServer::BookingListShape::Paged, perPage);
        else if (shape == QLatin1String("data"))
            server.setBookingListShape(ApiStubServer::BookingListShape::Data, perPage);
        else
            return StubReply::message(400, QStringLiteral("\"shape\" must be \"bookings\", \"paged\" or \"data\"."));
        return StubReply::message(200, QStringLiteral("Booking list shape set."));
    });
    router.add("POST", QStringLiteral("/_stub/token-lifetime"), [&server](StubRequest &request) {
        const Json body = request.json.value_or(Json());
        // seconds must be present as an integer, and 0 is accepted. Negative, fractional or
        // missing values get 400.
        if (!body.is_object() || !body.contains("seconds") || !body["seconds"].is_number_integer()
            || body["seconds"].get<qint64>() < 0)
            return StubReply::message(400, QStringLiteral("\"seconds\" must be 0 or more."));
        server.setTokenLifetime(std::chrono::seconds(body["seconds"].get<qint64>()));
        return StubReply::message(200, QStringLiteral("Token lifetime set."));
    });
}

} // namespace apistub
