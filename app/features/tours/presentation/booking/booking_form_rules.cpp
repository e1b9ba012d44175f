/*
 * Checks the three contact fields on their trimmed text and builds the booking request as an
 * ordered JSON object, taking participants, package and every price from the calculator so the
 * body carries exactly what the form shows.
 */
#include "features/tours/presentation/booking/booking_form_rules.h"

#include "features/auth/presentation/validators/auth_validators.h"

using nlohmann::ordered_json;

namespace booking_form {

QString nameError(const QString &text)
{
    return text.trimmed().isEmpty() ? QStringLiteral("Please enter your name") : QString();
}

QString emailError(const QString &text)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("Please enter your email");
    // A non-blank email goes to the sign-in validator as typed, untrimmed, so that rule decides on
    // the raw text.
    return AuthValidators::email(text);
}

QString phoneError(const QString &text)
{
    return text.trimmed().isEmpty() ? QStringLiteral("Please enter your phone number") : QString();
}

ordered_json bookingRequest(const RequestInput &input, const BookingPriceCalculator &prices)
{
    const QString special = input.specialRequests.trimmed();
    ordered_json body = ordered_json::object();
    body["tour_id"] = input.tourId;
    body["preferred_date"] = input.date.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    // Both the adult count and the participant count come from the calculator's single participant
    // number.
    body["adults"] = prices.participants();
    body["children"] = 0;
    body["number_of_participants"] = prices.participants();
    body["customer_name"] = input.name.trimmed().toStdString();
    body["customer_email"] = input.email.trimmed().toStdString();
    body["customer_phone"] = input.phone.trimmed().toStdString();
    body["package_type"] = prices.packageType().toStdString();
    body["base_price"] = prices.basePrice();
    body["total_amount"] = prices.totalPrice();
    body["discount_percentage"] = prices.tierDiscountPercentage();
    body["discount_amount"] = prices.discount();
    body["special_requirements"] = special.isEmpty() ? ordered_json(nullptr) : ordered_json(special.toStdString());
    return body;
}

} // namespace booking_form
