#include "features/bookings/data/models/booking_model.h"

#include "core/errors/exceptions.h"
#include "core/format/iso_date_time.h"
#include "core/json/json_read.h"

using nlohmann::ordered_json;
using namespace json_read;

namespace {

// The first of the members that is present and not null, or nullptr. Only that one is read.
const ordered_json *firstMember(const ordered_json &object, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        if (const ordered_json *value = member(object, key))
            return value;
    }
    return nullptr;
}

// The name of that member, or nullptr.
const char *firstKey(const ordered_json &object, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        if (member(object, key))
            return key;
    }
    return nullptr;
}

std::optional<QString> firstText(const ordered_json &object, std::initializer_list<const char *> keys)
{
    const char *key = firstKey(object, keys);
    return key ? optionalText(object, key) : std::nullopt;
}

// The nested "tour" object, or nullptr when it is missing or null; anything else throws.
const ordered_json *tourObject(const ordered_json &booking)
{
    const ordered_json *tour = member(booking, "tour");
    return tour ? &requireObject(*tour, "tour") : nullptr;
}

// "tour"."key" when the tour object has it, else the flat member.
std::optional<QString> nestedThenFlatText(const ordered_json &booking, const char *nestedKey, const char *flatKey)
{
    if (const ordered_json *tour = tourObject(booking)) {
        if (auto text = optionalText(*tour, nestedKey))
            return text;
    }
    return optionalText(booking, flatKey);
}

// A date member read leniently: anything but readable ISO 8601 text is the current local time.
IsoDateTime dateOrNow(const ordered_json *value)
{
    if (value && value->is_string()) {
        if (auto parsed = iso_date_time::parse(QString::fromStdString(value->get_ref<const std::string &>())))
            return *parsed;
    }
    return IsoDateTime::instant(QDateTime::currentDateTime());
}

ordered_json textOrNull(const std::optional<QString> &text)
{
    return text ? ordered_json(text->toStdString()) : ordered_json(nullptr);
}

} // namespace

BookingModel BookingModel::fromJson(const ordered_json &json)
{
    const ordered_json &given = requireObject(json, "booking");
    const ordered_json *wrapped = member(given, "booking");
    const ordered_json &b = wrapped ? requireObject(*wrapped, "booking") : given;

    BookingModel booking;
    booking.id = requiredInt64(b, "id");
    booking.bookingReference = firstText(b, {"booking_reference", "booking_number"}).value_or(QString());

    // The flat "tour_id" wins over the nested "tour"."id"...
    if (auto tourId = optionalInt64(b, "tour_id"))
        booking.tourId = *tourId;
    else if (const ordered_json *tour = tourObject(b))
        booking.tourId = optionalInt64(*tour, "id").value_or(0);
    // ...while for the title and the picture the nested object wins over the flat members.
    booking.tourTitle = nestedThenFlatText(b, "title", "tour_title").value_or(QString());
    booking.tourImage = nestedThenFlatText(b, "featured_image", "tour_featured_image");

    // "preferred_date" is read only when "booking_date" is missing or null.
    booking.bookingDate = dateOrNow(firstMember(b, {"booking_date", "preferred_date"}));

    if (const char *key = firstKey(b, {"number_of_people", "number_of_participants", "adults"}))
        booking.numberOfPeople = requiredInt(b, key);
    booking.totalAmount = optionalReal(b, "total_amount").value_or(0.0);
    booking.depositAmount = optionalReal(b, "deposit_amount");
    booking.status = optionalText(b, "status").value_or(QStringLiteral("pending"));
    booking.packageType = optionalText(b, "package_type");
    booking.basePrice = optionalReal(b, "base_price");
    booking.discountAmount = optionalReal(b, "discount_amount");
    booking.customerName = optionalText(b, "customer_name");
    booking.customerEmail = optionalText(b, "customer_email");
    booking.customerPhone = optionalText(b, "customer_phone");
    booking.specialRequests = firstText(b, {"special_requirements", "special_requests"});
    booking.createdAt = dateOrNow(member(b, "created_at"));
    booking.hasPrivateAccess = optionalBool(b, "has_private_access").value_or(false);
    return booking;
}

ordered_json BookingModel::toJson() const
{
    ordered_json json = ordered_json::object();
    json["tour_id"] = tourId;
    json["booking_date"] = iso_date_time::format(bookingDate).toStdString();
    json["number_of_people"] = numberOfPeople;
    json["customer_name"] = textOrNull(customerName);
    json["customer_email"] = textOrNull(customerEmail);
    json["customer_phone"] = textOrNull(customerPhone);
    json["special_requests"] = textOrNull(specialRequests);
    return json;
}
