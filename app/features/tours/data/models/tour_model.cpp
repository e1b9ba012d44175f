/*
 * Turns the API's tour JSON into CategoryModel, ReviewModel, TourModel and TourDetailModel, and
 * writes categories and summary tours back out as JSON. All tour formats share readTourFields. The
 * Texts mode picks whole texts (fromJson) or display_text's shortened form (fromCatalogueJson),
 * and it reaches the category's texts too. The detail reader checks nesting first, then adds the
 * long texts, service lines, raw lists kept as decoded, gallery and reviews. Each reader throws at
 * the first member that fails, in the order it reads them.
 */
#include "features/tours/data/models/tour_model.h"

#include "core/errors/exceptions.h"
#include "core/format/display_text.h"
#include "core/json/json_read.h"

using nlohmann::ordered_json;
using namespace json_read;

namespace {

// How the texts of a tour are read: whole, or shortened by display_text as a card shows them.
enum class Texts { Whole, Shortened };

QString text(const ordered_json &json, const char *key, Texts texts)
{
    const ordered_json *value = member(json, key);
    // Shortening works on the raw UTF-8 bytes; a missing or non-text member falls through to
    // requiredText even in Shortened mode.
    if (texts == Texts::Shortened && value && value->is_string()) {
        const std::string &utf8 = value->get_ref<const std::string &>();
        return display_text::shortenedFromUtf8(utf8.data(), qsizetype(utf8.size()));
    }
    return requiredText(json, key); // also the error for a member that is no text
}

std::optional<QString> optionalText(const ordered_json &json, const char *key, Texts texts)
{
    // Only absence yields nullopt; a present member goes on to text, which either reads it or
    // throws.
    if (!member(json, key))
        return std::nullopt;
    return text(json, key, texts);
}

CategoryModel readCategory(const ordered_json &json, Texts texts)
{
    requireObject(json, "category");
    CategoryModel category;
    category.id = requiredInt64(json, "id");
    // In Shortened mode the category's name and slug are shortened like the tour's own texts.
    category.name = text(json, "name", texts);
    category.slug = text(json, "slug", texts);
    return category;
}

// The nineteen members shared by the summary and the detail formats. The picture's address is
// always whole.
void readTourFields(const ordered_json &json, TourEntity &tour, Texts texts = Texts::Whole)
{
    tour.id = requiredInt64(json, "id");
    tour.title = text(json, "title", texts);
    tour.slug = text(json, "slug", texts);
    tour.shortDescription = optionalText(json, "short_description", texts);
    tour.price = requiredReal(json, "price");
    tour.originalPrice = optionalReal(json, "original_price");
    tour.durationDays = requiredInt(json, "duration_days");
    tour.durationHours = optionalInt(json, "duration_hours");
    tour.difficultyLevel = text(json, "difficulty_level", texts);
    tour.tourType = text(json, "tour_type", texts);
    tour.maxParticipants = requiredInt(json, "max_participants");
    tour.minAge = optionalInt(json, "min_age");
    tour.distanceKm = optionalReal(json, "distance_km");
    tour.elevationGain = optionalInt(json, "elevation_gain");
    tour.isFeatured = requiredBool(json, "is_featured");
    // Read with json_read's two-argument reader, so the address is never shortened.
    tour.featuredImage = json_read::optionalText(json, "featured_image");
    tour.averageRating = optionalReal(json, "average_rating");
    tour.totalBookings = requiredInt(json, "total_bookings");
    // Resetting when the member is absent or null clears any category the entity held before.
    if (const ordered_json *category = member(json, "category"))
        tour.category = readCategory(*category, texts);
    else
        tour.category.reset();
}

// "whats_included" / "whats_not_included": a list whose object items give their "item"
// text and whose other items give their text form, one per line. Without such a list the
// fallback list ("included_services" / "excluded_services") gives the text forms of its items.
std::optional<QString> readServiceLines(const ordered_json &json, const char *key, const char *fallbackKey)
{
    const ordered_json *list = member(json, key);
    // A primary member that is present but not a list is passed over for the fallback instead of
    // failing. [{"item": "Guide"}, "Meals", 3] gives "Guide\nMeals\n3"; an object item without
    // "item" throws; an empty list gives an empty text, not nullopt.
    if (list && list->is_array()) {
        QStringList lines;
        lines.reserve(static_cast<qsizetype>(list->size()));
        for (const auto &item : *list) {
            if (item.is_object()) {
                lines << requiredText(item, "item");
            } else {
                lines << textForm(item);
            }
        }
        return lines.join(QLatin1Char('\n'));
    }
    const ordered_json *fallback = member(json, fallbackKey);
    // Here every item, objects included, goes through textForm.
    if (fallback && fallback->is_array()) {
        QStringList lines;
        lines.reserve(static_cast<qsizetype>(fallback->size()));
        for (const auto &item : *fallback)
            lines << textForm(item);
        return lines.join(QLatin1Char('\n'));
    }
    return std::nullopt;
}

// A raw list kept exactly as decoded; present but not a list fails.
RawJsonList readRawList(const ordered_json &json, const char *key)
{
    // The list is copied whole; absent gives nullopt.
    if (const ordered_json *list = optionalList(json, key))
        return *list;
    return std::nullopt;
}

QStringList readGalleryImages(const ordered_json &json)
{
    const ordered_json *list = optionalList(json, "gallery_images");
    if (!list)
        return {};
    QStringList images;
    images.reserve(static_cast<qsizetype>(list->size()));
    for (const auto &item : *list) {
        // Unlike reviews, a gallery with any non-text item fails as a whole, naming
        // gallery_images.
        if (!item.is_string())
            throw TypeConversionError("JSON member \"gallery_images\": expected texts");
        images << QString::fromStdString(item.get_ref<const std::string &>());
    }
    return images;
}

QList<ReviewEntity> readReviews(const ordered_json &json)
{
    const ordered_json *list = member(json, "reviews");
    // An absent, null or non-list reviews member gives no reviews without failing; each item that
    // is there must read as a review.
    if (!list || !list->is_array())
        return {};
    QList<ReviewEntity> reviews;
    reviews.reserve(static_cast<qsizetype>(list->size()));
    for (const auto &item : *list)
        reviews << ReviewModel::fromJson(item);
    return reviews;
}

ordered_json optionalToJson(const std::optional<QString> &value)
{
    // As the exact non-template match, this overload wins over the template for optional<QString>,
    // converting to std::string for JSON; nullopt becomes null.
    return value ? ordered_json(value->toStdString()) : ordered_json(nullptr);
}

template<typename T>
ordered_json optionalToJson(const std::optional<T> &value)
{
    // Other optionals are stored as their value or null, so TourModel::toJson writes every key.
    return value ? ordered_json(*value) : ordered_json(nullptr);
}

} // namespace

CategoryModel CategoryModel::fromJson(const ordered_json &json)
{
    return readCategory(json, Texts::Whole);
}

ordered_json CategoryModel::toJson() const
{
    ordered_json json = ordered_json::object();
    json["id"] = id;
    json["name"] = name.toStdString();
    json["slug"] = slug.toStdString();
    return json;
}

ReviewModel ReviewModel::fromJson(const ordered_json &json)
{
    // The error names "reviews", the list the item came from.
    requireObject(json, "reviews");
    ReviewModel review;
    review.id = requiredInt64(json, "id");
    review.customerName = requiredText(json, "customer_name");
    review.customerCountry = optionalText(json, "customer_country");
    review.rating = requiredInt(json, "rating");
    review.title = optionalText(json, "title");
    review.comment = requiredText(json, "comment");
    review.reviewDate = optionalText(json, "review_date");
    return review;
}

TourModel TourModel::fromJson(const ordered_json &json)
{
    requireObject(json, "tour");
    TourModel tour;
    // Texts default to whole, keeping long descriptions intact; fromCatalogueJson is the shortened
    // variant.
    readTourFields(json, tour);
    return tour;
}

TourModel TourModel::fromCatalogueJson(const ordered_json &json)
{
    requireObject(json, "tour");
    TourModel tour;
    readTourFields(json, tour, Texts::Shortened);
    return tour;
}

ordered_json TourModel::toJson() const
{
    // Writes all the shared members in reading order, with null for every empty optional and for a
    // missing category.
    ordered_json json = ordered_json::object();
    json["id"] = id;
    json["title"] = title.toStdString();
    json["slug"] = slug.toStdString();
    json["short_description"] = optionalToJson(shortDescription);
    json["price"] = static_cast<double>(price);
    json["original_price"] = optionalToJson(originalPrice);
    json["duration_days"] = durationDays;
    json["duration_hours"] = optionalToJson(durationHours);
    json["difficulty_level"] = difficultyLevel.toStdString();
    json["tour_type"] = tourType.toStdString();
    json["max_participants"] = maxParticipants;
    json["min_age"] = optionalToJson(minAge);
    json["distance_km"] = optionalToJson(distanceKm);
    json["elevation_gain"] = optionalToJson(elevationGain);
    json["is_featured"] = isFeatured;
    json["featured_image"] = optionalToJson(featuredImage);
    json["average_rating"] = optionalToJson(averageRating);
    json["total_bookings"] = totalBookings;
    json["category"] = category ? CategoryModel(*category).toJson() : ordered_json(nullptr);
    return json;
}

TourDetailModel TourDetailModel::fromJson(const ordered_json &json)
{
    // requireObject runs before checkNesting, so a non-object reply fails as such and not as a
    // nesting error.
    requireObject(json, "tour");
    // The raw lists are copied and printed below: refuse absurd nesting before touching them.
    checkNesting(json, "tour");

    TourDetailModel tour;
    readTourFields(json, tour);
    // Unlike the summary, the detail format requires a description text.
    tour.description = requiredText(json, "description");
    tour.content = optionalText(json, "content");
    tour.essentialInfo = optionalText(json, "essential_info");
    tour.overview = optionalText(json, "overview");
    tour.highlights = optionalText(json, "highlights");
    tour.whatsIncluded = readServiceLines(json, "whats_included", "included_services");
    tour.whatsNotIncluded = readServiceLines(json, "whats_not_included", "excluded_services");
    tour.startingLocation = optionalText(json, "starting_location");
    tour.endingLocation = optionalText(json, "ending_location");
    tour.itinerary = optionalText(json, "itinerary");
    tour.itineraryItems = readRawList(json, "itinerary_items");
    tour.requirements = readRawList(json, "requirements");
    tour.whatToBring = readRawList(json, "what_to_bring");
    tour.equipmentItems = readRawList(json, "equipment_items");
    tour.accommodationTypes = readRawList(json, "accommodation_types");
    tour.tripLogistics = readRawList(json, "trip_logistics");
    tour.pricingTiers = readRawList(json, "pricing_tiers");
    tour.galleryImages = readGalleryImages(json);
    // Reviews are read last, so a broken review is reported only once every other member has read
    // without error.
    tour.reviews = readReviews(json);
    return tour;
}
