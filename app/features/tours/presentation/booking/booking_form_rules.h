#pragma once

#include "features/tours/domain/pricing/booking_price_calculator.h"

#include <QDate>
#include <QString>

#include <nlohmann/json.hpp>

// The booking form's rules and the request it sends, apart from the screen.
namespace booking_form {

// The contact checks. Each gives the message to show under the field, or "" when it passes. A
// required field checks the trimmed text, as the request carries it: blanks alone count as empty.
QString nameError(const QString &text);  // "Please enter your name"
QString emailError(const QString &text); // "Please enter your email", then the sign-in page's rule (an "@")
QString phoneError(const QString &text); // "Please enter your phone number"

struct RequestInput {
    qint64 tourId = 0;
    QDate date;
    QString name;
    QString email;
    QString phone;
    QString specialRequests;
};

// The body of POST /bookings, its 14 members in order: "tour_id", "preferred_date" (yyyy-MM-dd),
// "adults", "children" (0), "number_of_participants", the three contact texts trimmed,
// "package_type", then "base_price", "total_amount", "discount_percentage" and "discount_amount"
// from the prices exactly as computed (real numbers, a whole amount written as 100.0), and
// "special_requirements" trimmed, or null when nothing is left.
nlohmann::ordered_json bookingRequest(const RequestInput &input, const BookingPriceCalculator &prices);

} // namespace booking_form
