// Tour records read from the API's JSON: number and numeric-text prices, required and optional
// members, the included/excluded fallbacks, raw lists kept as sent, and every broken form
// failing the whole read into the standard unexpected-error text.
#include "core/errors/exceptions.h"
#include "core/json/json_read.h"
#include "core/network/api_error_handler.h"
#include "core/format/display_text.h"
#include "features/tours/data/models/tour_model.h"
#include "features/tours/data/models/tour_reply_reader.h"

#include <QTest>

#include <functional>
#include <string>

using nlohmann::ordered_json;

namespace {

// A summary that uses every member, with original_price and average_rating as numeric text and an
// extra unknown member. It must still read, so unknown members are passed over.
ordered_json summaryJson()
{
    return ordered_json::parse(R"({)"
        R"("id": 7, "title": "Ridge Walk", "slug": "ridge-walk", "short_description": "Up high",)"
        R"("price": 120, "original_price": "150.00", "duration_days": 2, "duration_hours": 3,)"
        R"("difficulty_level": "moderate", "tour_type": "hiking", "max_participants": 12,)"
        R"("min_age": 10, "distance_km": 24.5, "elevation_gain": 900, "is_featured": true,)"
        R"("featured_image": "http://127.0.0.1/img/7.jpg", "average_rating": "4.5",)"
        R"("total_bookings": 31, "category": {"id": 2, "name": "Hiking", "slug": "hiking"},)"
        R"("unknown_member": [1, 2, 3])"
        R"(})");
}

// The detail adds its own members on top of the summary; update overwrites or appends keys and
// keeps the summary's order first. whats_not_included is null, so excluded_services supplies the
// excluded text.
ordered_json detailJson()
{
    ordered_json json = summaryJson();
    json.update(ordered_json::parse(R"({)"
        R"("description": "A long day on the ridge.", "content": null, "essential_info": "Bring water",)"
        R"("overview": "o", "highlights": "Views", "whats_included": [{"item": "Guide"}, "Lunch"],)"
        R"("whats_not_included": null, "excluded_services": ["Flights", {"item": "Tips"}],)"
        R"("starting_location": "North gate", "ending_location": "South gate", "itinerary": "Day 1",)"
        R"("itinerary_items": [{"day_number": 1, "title": "Up", "distance": 12.0}],)"
        R"("requirements": ["Boots"], "what_to_bring": [{"category": "Gear", "items": ["Hat"]}],)"
        R"("equipment_items": [], "accommodation_types": ["Hut"],)"
        R"("trip_logistics": [{"title": "Meet", "content": "8:00"}],)"
        R"("pricing_tiers": [{"min_persons": 1, "max_persons": 3, "price_per_person": 120}],)"
        R"("gallery_images": ["http://127.0.0.1/img/a.jpg"],)"
        R"("reviews": [{"id": 1, "customer_name": "Ana", "customer_country": "PT", "rating": 5,)"
        R"(             "title": "Great", "comment": "Loved it", "review_date": "2024-05-01"}])"
        R"(})"));
    return json;
}

// Applies "<absent>" (erase the key) or a JSON text as the key's new value.
void setMember(ordered_json &json, const QString &key, const QString &value)
{
    // Values are parsed as JSON, so a text value must carry its own quotes, as in R"("120.5")".
    const std::string k = key.toStdString();
    if (value == QLatin1String("<absent>"))
        json.erase(k);
    else
        json[k] = ordered_json::parse(value.toStdString());
}

// Runs a read and, if it throws, returns the message of the failure that the app's error handler
// builds from the exception. A read that succeeds gives "<no failure>", which never equals
// kUnexpected.
QString failureText(const std::function<void()> &read)
{
    try {
        read();
    } catch (...) {
        // Inside catch(...), std::current_exception captures whatever type was thrown, so errors
        // from the reader and from the JSON library both go through the same mapping.
        return ApiErrorHandler::toFailure(std::current_exception()).message;
    }
    return QStringLiteral("<no failure>");
}

// Every broken read below is expected to end in this one message, whatever went wrong inside.
const QString kUnexpected = QStringLiteral("An unexpected error occurred.");

// True only when `a == b` compiles for the pair. The static_asserts below use it to check at
// compile time which record kinds can be compared.
template<typename A, typename B>
concept ComparableWith = requires(const A &a, const B &b) { a == b; };

} // namespace

class TestTourModels : public QObject {
    Q_OBJECT

private slots:
    void readsEveryMemberOfTheSummary()
    {
        const TourModel tour = TourModel::fromJson(summaryJson());
        // The reads below check the conversions: "150.00" becomes 150.0, "4.5" becomes 4.5, and
        // the category object is read into its own record.
        QCOMPARE(tour.id, 7);
        QCOMPARE(tour.title, QStringLiteral("Ridge Walk"));
        QCOMPARE(tour.slug, QStringLiteral("ridge-walk"));
        QCOMPARE(tour.shortDescription, std::optional<QString>(QStringLiteral("Up high")));
        QCOMPARE(tour.price, 120.0);
        QCOMPARE(tour.originalPrice, std::optional<double>(150.0));
        QCOMPARE(tour.durationDays, 2);
        QCOMPARE(tour.durationHours, std::optional<int>(3));
        QCOMPARE(tour.difficultyLevel, QStringLiteral("moderate"));
        QCOMPARE(tour.tourType, QStringLiteral("hiking"));
        QCOMPARE(tour.maxParticipants, 12);
        QCOMPARE(tour.minAge, std::optional<int>(10));
        QCOMPARE(tour.distanceKm, std::optional<double>(24.5));
        QCOMPARE(tour.elevationGain, std::optional<int>(900));
        QCOMPARE(tour.isFeatured, true);
        QCOMPARE(tour.featuredImage, std::optional<QString>(QStringLiteral("http://127.0.0.1/img/7.jpg")));
        QCOMPARE(tour.averageRating, std::optional<double>(4.5));
        QCOMPARE(tour.totalBookings, 31);
        QVERIFY(tour.category == (CategoryEntity{2, QStringLiteral("Hiking"), QStringLiteral("hiking")}));
    }

    void readsEveryMemberOfTheDetail()
    {
        const TourDetailModel tour = TourDetailModel::fromJson(detailJson());
        // Comparing the detail as its summary base shows that the detail-only members leave the
        // shared members untouched.
        QVERIFY(static_cast<const TourEntity &>(tour) == TourModel::fromJson(summaryJson()));
        QCOMPARE(tour.description, QStringLiteral("A long day on the ridge."));
        QCOMPARE(tour.content, std::nullopt);
        QCOMPARE(tour.essentialInfo, std::optional<QString>(QStringLiteral("Bring water")));
        QCOMPARE(tour.overview, std::optional<QString>(QStringLiteral("o")));
        QCOMPARE(tour.highlights, std::optional<QString>(QStringLiteral("Views")));
        // The two items are joined with a newline, and the {"item": "Guide"} object is unwrapped
        // to its item.
        QCOMPARE(tour.whatsIncluded, std::optional<QString>(QStringLiteral("Guide\nLunch")));
        // Objects are not unwrapped in the fallback list: they print as their text form.
        QCOMPARE(tour.whatsNotIncluded, std::optional<QString>(QStringLiteral("Flights\n{item: Tips}")));
        QCOMPARE(tour.startingLocation, std::optional<QString>(QStringLiteral("North gate")));
        QCOMPARE(tour.endingLocation, std::optional<QString>(QStringLiteral("South gate")));
        QCOMPARE(tour.itinerary, std::optional<QString>(QStringLiteral("Day 1")));
        // Raw lists are kept as JSON. The dump shows the keys in their sent order and 12.0 kept as
        // a real.
        QCOMPARE(tour.itineraryItems->dump(), std::string(R"([{"day_number":1,"title":"Up","distance":12.0}])"));
        QCOMPARE(tour.requirements->dump(), std::string(R"(["Boots"])"));
        QCOMPARE(tour.whatToBring->dump(), std::string(R"([{"category":"Gear","items":["Hat"]}])"));
        QCOMPARE(tour.equipmentItems->dump(), std::string("[]"));
        QCOMPARE(tour.accommodationTypes->dump(), std::string(R"(["Hut"])"));
        QCOMPARE(tour.tripLogistics->dump(), std::string(R"([{"title":"Meet","content":"8:00"}])"));
        QCOMPARE(tour.pricingTiers->dump(), std::string(R"([{"min_persons":1,"max_persons":3,"price_per_person":120}])"));
        QCOMPARE(tour.galleryImages, QStringList{QStringLiteral("http://127.0.0.1/img/a.jpg")});
        QCOMPARE(tour.reviews.size(), 1);
        const ReviewEntity expected{1, QStringLiteral("Ana"), QStringLiteral("PT"), 5, QStringLiteral("Great"),
                                    QStringLiteral("Loved it"), QStringLiteral("2024-05-01")};
        QVERIFY(tour.reviews.first() == expected);
    }

    // A summary member replaced (or removed): whether the read succeeds, and the price it gives.
    void summaryMembers_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<double>("price");

        QTest::newRow("price as integer") << "price" << "120" << true << 120.0;
        QTest::newRow("price as real") << "price" << "120.5" << true << 120.5;
        QTest::newRow("price as numeric text") << "price" << R"("120.5")" << true << 120.5;
        // Numeric text is trimmed and may use an exponent: " 1.2e2 " reads as 120.
        QTest::newRow("price as text with blanks and exponent") << "price" << R"(" 1.2e2 ")" << true << 120.0;
        QTest::newRow("price missing") << "price" << "<absent>" << false << 0.0;
        QTest::newRow("price null") << "price" << "null" << false << 0.0;
        QTest::newRow("price letters") << "price" << R"("12O")" << false << 0.0;
        QTest::newRow("price empty text") << "price" << R"("")" << false << 0.0;
        // "NaN" and "1e400", which overflows a double to infinity, are both rejected, so a text
        // price must give a finite number.
        QTest::newRow("price NaN text") << "price" << R"("NaN")" << false << 0.0;
        QTest::newRow("price infinite text") << "price" << R"("1e400")" << false << 0.0;
        // A comma is not taken as a decimal point.
        QTest::newRow("price with comma") << "price" << R"("120,5")" << false << 0.0;
        QTest::newRow("price true") << "price" << "true" << false << 0.0;
        QTest::newRow("price list") << "price" << "[120]" << false << 0.0;
        QTest::newRow("id as text") << "id" << R"("7")" << false << 0.0;
        // id must be a JSON integer; 7.0 is rejected even though its value is whole.
        QTest::newRow("id as real") << "id" << "7.0" << false << 0.0;
        // 2^32 and a value below the 32-bit minimum are both readable, so id is held in 64 bits.
        QTest::newRow("id past 32 bits") << "id" << "4294967296" << true << 120.0;
        QTest::newRow("id zero") << "id" << "0" << true << 120.0;
        QTest::newRow("id negative") << "id" << "-2147483653" << true << 120.0;
        // 2^63 is one past the largest signed 64-bit value and fails.
        QTest::newRow("id beyond 64 bits") << "id" << "9223372036854775808" << false << 0.0;
        QTest::newRow("id missing") << "id" << "<absent>" << false << 0.0;
        QTest::newRow("title number") << "title" << "5" << false << 0.0;
        QTest::newRow("title null") << "title" << "null" << false << 0.0;
        QTest::newRow("slug missing") << "slug" << "<absent>" << false << 0.0;
        QTest::newRow("short_description null") << "short_description" << "null" << true << 120.0;
        QTest::newRow("short_description number") << "short_description" << "1" << false << 0.0;
        QTest::newRow("original_price absent") << "original_price" << "<absent>" << true << 120.0;
        QTest::newRow("original_price letters") << "original_price" << R"("n/a")" << false << 0.0;
        QTest::newRow("duration_hours absent") << "duration_hours" << "<absent>" << true << 120.0;
        // Numeric text is accepted for the price members, but not for duration_hours or id.
        QTest::newRow("duration_hours text") << "duration_hours" << R"("3")" << false << 0.0;
        QTest::newRow("duration_days null") << "duration_days" << "null" << false << 0.0;
        QTest::newRow("max_participants real") << "max_participants" << "12.5" << false << 0.0;
        QTest::newRow("is_featured missing") << "is_featured" << "<absent>" << false << 0.0;
        QTest::newRow("is_featured as text") << "is_featured" << R"("true")" << false << 0.0;
        // is_featured must be a JSON boolean; neither 1 nor "true" is accepted.
        QTest::newRow("is_featured as 1") << "is_featured" << "1" << false << 0.0;
        // An integer distance is accepted for a real-valued member.
        QTest::newRow("distance_km integer") << "distance_km" << "24" << true << 120.0;
        QTest::newRow("average_rating null") << "average_rating" << "null" << true << 120.0;
        QTest::newRow("total_bookings missing") << "total_bookings" << "<absent>" << false << 0.0;
        // A null category is fine, but a category that is present must be a complete object with
        // an integer id.
        QTest::newRow("category null") << "category" << "null" << true << 120.0;
        QTest::newRow("category text") << "category" << R"("Hiking")" << false << 0.0;
        QTest::newRow("category without slug") << "category" << R"({"id": 1, "name": "H"})" << false << 0.0;
        QTest::newRow("category id as text") << "category" << R"({"id": "1", "name": "H", "slug": "h"})" << false << 0.0;
    }

    void summaryMembers()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(bool, readable);
        QFETCH(double, price);

        // The same change goes into a summary and a detail, so both readers are held to the same
        // rules for the shared members.
        ordered_json json = summaryJson();
        setMember(json, key, value);
        ordered_json detail = detailJson();
        setMember(detail, key, value);

        if (readable) {
            QCOMPARE(TourModel::fromJson(json).price, price);
            QCOMPARE(TourDetailModel::fromJson(detail).price, price);
            if (key == QLatin1String("id")) {
                // toLongLong parses the row's value text into the id the read should give, for
                // example 4294967296.
                QCOMPARE(TourModel::fromJson(json).id, value.toLongLong());
                QCOMPARE(TourDetailModel::fromJson(detail).id, value.toLongLong());
            }
            // Readable rows stop here; the failure checks below apply only to the rows that cannot
            // be read.
            return;
        }
        // The summary read is expected to throw TypeConversionError specifically, not just any
        // exception.
        QVERIFY_THROWS_EXCEPTION(TypeConversionError, TourModel::fromJson(json));
        // Summary and detail read the shared members alike; both end in the same text.
        QCOMPARE(failureText([&] { TourModel::fromJson(json); }), kUnexpected);
        QCOMPARE(failureText([&] { TourDetailModel::fromJson(detail); }), kUnexpected);
    }

    void optionalMembersGiveNothingWhenAbsentOrNull()
    {
        // Every optional summary member is set to null; each must come back empty rather than
        // failing the read.
        ordered_json json = summaryJson();
        for (const char *key : {"short_description", "original_price", "duration_hours", "min_age", "distance_km",
                                "elevation_gain", "featured_image", "average_rating", "category"})
            json[key] = nullptr;
        const TourModel tour = TourModel::fromJson(json);
        QVERIFY(!tour.shortDescription && !tour.originalPrice && !tour.durationHours && !tour.minAge
                && !tour.distanceKm && !tour.elevationGain && !tour.featuredImage && !tour.averageRating
                && !tour.category);
    }

    // A detail member replaced: readable or not.
    void detailMembers_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("readable");

        // A detail must have a description; null and missing both fail, while several list members
        // accept null as absent.
        QTest::newRow("description null") << "description" << "null" << false;
        QTest::newRow("description missing") << "description" << "<absent>" << false;
        QTest::newRow("highlights number") << "highlights" << "3" << false;
        QTest::newRow("pricing_tiers object") << "pricing_tiers" << R"({"min_persons": 1})" << false;
        QTest::newRow("pricing_tiers null") << "pricing_tiers" << "null" << true;
        QTest::newRow("itinerary_items text") << "itinerary_items" << R"("Day 1")" << false;
        QTest::newRow("requirements number") << "requirements" << "0" << false;
        QTest::newRow("gallery_images text") << "gallery_images" << R"("a.jpg")" << false;
        QTest::newRow("gallery_images with a number") << "gallery_images" << R"(["a.jpg", 3])" << false;
        QTest::newRow("gallery_images null") << "gallery_images" << "null" << true;
        // A reviews value that is text still reads, but a list whose item is not a complete review
        // object fails.
        QTest::newRow("reviews text") << "reviews" << R"("none")" << true;
        QTest::newRow("reviews with a text item") << "reviews" << R"(["good"])" << false;
        QTest::newRow("review without comment") << "reviews" << R"([{"id": 1, "customer_name": "A", "rating": 5}])" << false;
        QTest::newRow("review rating as text") << "reviews"
                                               << R"([{"id": 1, "customer_name": "A", "rating": "5", "comment": "c"}])" << false;
        // An included object must carry a text "item".
        QTest::newRow("whats_included object without item") << "whats_included" << R"([{"name": "Guide"}])" << false;
        QTest::newRow("whats_included item number") << "whats_included" << R"([{"item": 5}])" << false;
        // 40 levels of nesting fail and 20 read, so a raw list's depth is limited somewhere in
        // between.
        QTest::newRow("too deeply nested raw list") << "itinerary_items"
                                                    << QString(QStringLiteral("[").repeated(40) + QStringLiteral("]").repeated(40))
                                                    << false;
        QTest::newRow("nested within the limit") << "itinerary_items"
                                                 << QString(QStringLiteral("[").repeated(20) + QStringLiteral("]").repeated(20))
                                                 << true;
    }

    void detailMembers()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(bool, readable);

        ordered_json json = detailJson();
        setMember(json, key, value);
        if (readable) {
            // The readable rows only need the read to finish without throwing.
            TourDetailModel::fromJson(json);
            return;
        }
        QCOMPARE(failureText([&] { TourDetailModel::fromJson(json); }), kUnexpected);
    }

    void summaryIgnoresDetailMembers()
    {
        // The summary format has no "description": a broken one does not matter there.
        ordered_json json = summaryJson();
        json["description"] = nullptr;
        json["gallery_images"] = "broken";
        // Reading the id proves that the summary read finished despite the broken detail-only
        // members.
        QCOMPARE(TourModel::fromJson(json).id, 7);
    }

    // Any top-level JSON that is not an object, including null, fails each of the four readers.
    void notAnObjectFails_data()
    {
        QTest::addColumn<QString>("json");
        QTest::newRow("list") << "[]";
        QTest::newRow("text") << R"("tour")";
        QTest::newRow("null") << "null";
        QTest::newRow("number") << "1";
    }

    void notAnObjectFails()
    {
        QFETCH(QString, json);
        const ordered_json value = ordered_json::parse(json.toStdString());
        QCOMPARE(failureText([&] { TourModel::fromJson(value); }), kUnexpected);
        QCOMPARE(failureText([&] { TourDetailModel::fromJson(value); }), kUnexpected);
        QCOMPARE(failureText([&] { CategoryModel::fromJson(value); }), kUnexpected);
        QCOMPARE(failureText([&] { ReviewModel::fromJson(value); }), kUnexpected);
    }

    // "whats_included" / "included_services" and the same pair for what is not included.
    void serviceLines_data()
    {
        QTest::addColumn<QString>("list");     // value of "whats_included"
        QTest::addColumn<QString>("fallback"); // value of "included_services"
        QTest::addColumn<QString>("expected"); // "<none>" for an absent field

        QTest::newRow("objects and texts") << R"([{"item": "A"}, "B"])" << "<absent>" << "A\nB";
        // A list that is present wins even when it is empty, giving empty text rather than the
        // fallback.
        QTest::newRow("empty list ignores the fallback") << "[]" << R"(["X"])" << "";
        // A plain text in the main member is not used; the fallback list is read instead.
        QTest::newRow("plain text falls back") << R"("A, B")" << R"(["X", "Y"])" << "X\nY";
        QTest::newRow("null falls back") << "null" << R"(["X"])" << "X";
        QTest::newRow("absent falls back") << "<absent>" << R"(["X"])" << "X";
        // Fallback items are printed in text form, so the object stays "{item: X}" and 2.0 keeps
        // its ".0".
        QTest::newRow("fallback objects print whole") << "<absent>" << R"([{"item": "X"}, 3, 2.0, true])"
                                                      << "{item: X}\n3\n2.0\ntrue";
        // When the fallback is not a list and the main member is absent, the field is empty.
        QTest::newRow("fallback not a list") << "<absent>" << R"("X")" << "<none>";
        QTest::newRow("neither") << "<absent>" << "<absent>" << "<none>";
        // Items of other kinds in the main list are printed in text form too: null as "null" and a
        // nested list as "[a, b]".
        QTest::newRow("list items of other kinds") << R"([1, 2.5, null, ["a", "b"]])" << "<absent>" << "1\n2.5\nnull\n[a, b]";
    }

    void serviceLines()
    {
        QFETCH(QString, list);
        QFETCH(QString, fallback);
        QFETCH(QString, expected);
        const std::optional<QString> want = expected == QLatin1String("<none>") ? std::nullopt : std::optional(expected);

        ordered_json included = detailJson();
        // Both members of the pair are replaced, because the base detail has a whats_included list
        // of its own.
        setMember(included, QStringLiteral("whats_included"), list);
        setMember(included, QStringLiteral("included_services"), fallback);
        QCOMPARE(TourDetailModel::fromJson(included).whatsIncluded, want);

        ordered_json excluded = detailJson();
        // The base detail has whats_not_included as null and a filled excluded_services, so both
        // must be overwritten for the row to decide.
        setMember(excluded, QStringLiteral("whats_not_included"), list);
        setMember(excluded, QStringLiteral("excluded_services"), fallback);
        QCOMPARE(TourDetailModel::fromJson(excluded).whatsNotIncluded, want);
    }

    // "1 day" is singular only when there are no hours. With hours, both parts keep the plural
    // form, as in "1 days, 1 hours". Zero or negative days and zero hours are omitted.
    void durationText_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("hours"); // -1: absent
        QTest::addColumn<QString>("expected");

        QTest::newRow("3 days") << 3 << -1 << "3 days";
        QTest::newRow("1 day") << 1 << -1 << "1 day";
        QTest::newRow("1 day 2 hours") << 1 << 2 << "1 days, 2 hours";
        QTest::newRow("1 day 1 hour") << 1 << 1 << "1 days, 1 hours";
        // With no days, a single hour reads "1 hour".
        QTest::newRow("0 days 1 hour") << 0 << 1 << "1 hour";
        QTest::newRow("0 days 5 hours") << 0 << 5 << "5 hours";
        QTest::newRow("2 days 0 hours") << 2 << 0 << "2 days";
        QTest::newRow("0 days no hours") << 0 << -1 << "";
        QTest::newRow("0 days 0 hours") << 0 << 0 << "";
        // Negative days are treated like zero and leave only the hours.
        QTest::newRow("negative days") << -1 << 4 << "4 hours";
    }

    void durationText()
    {
        QFETCH(int, days);
        QFETCH(int, hours);
        QFETCH(QString, expected);
        // A default record is enough, because durationText reads only these two members.
        TourEntity tour;
        tour.durationDays = days;
        if (hours >= 0)
            tour.durationHours = hours;
        QCOMPARE(tour.durationText(), expected);
    }

    // The discount is (original - price) / original × 100 when the original is above the price,
    // and 0 otherwise.
    void discountPercentage_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("original"); // -1: absent
        QTest::addColumn<double>("expected");

        QTest::newRow("no full price") << 75.0 << -1.0 << 0.0;
        QTest::newRow("quarter off") << 75.0 << 100.0 << 25.0;
        QTest::newRow("equal") << 100.0 << 100.0 << 0.0;
        QTest::newRow("full price below") << 100.0 << 90.0 << 0.0;
        // (3 - 2) / 3 × 100 = 33.33…, with no rounding. QCOMPARE on doubles uses a fuzzy
        // comparison, so tiny last-bit differences pass.
        QTest::newRow("unrounded") << 2.0 << 3.0 << 100.0 / 3.0;
        // An original of 0 is above the price of -5, yet the result is 0 rather than a division by
        // zero.
        QTest::newRow("full price zero") << -5.0 << 0.0 << 0.0;
    }

    void discountPercentage()
    {
        QFETCH(double, price);
        QFETCH(double, original);
        QFETCH(double, expected);
        TourEntity tour;
        tour.price = price;
        if (original >= 0)
            tour.originalPrice = original;
        QCOMPARE(tour.discountPercentage(), expected);
    }

    void discountPercentageFromJson()
    {
        ordered_json json = summaryJson();
        json["price"] = 75;
        json["original_price"] = nullptr;
        QCOMPARE(TourModel::fromJson(json).discountPercentage(), 0.0);
        json["original_price"] = "100";
        // The text "100" is read as 100, giving (100 - 75) / 100 = 25%.
        QCOMPARE(TourModel::fromJson(json).discountPercentage(), 25.0);
    }

    void equalReadingsAndEveryFieldCounts()
    {
        const TourDetailModel a = TourDetailModel::fromJson(detailJson());
        const TourDetailModel b = TourDetailModel::fromJson(detailJson());
        // Two reads of the same JSON compare equal.
        QVERIFY(a == b);

        // Each change touches one member: nested review fields, the gallery, the raw pricing JSON,
        // an optional text, the category inside its optional, and the numbers. Each one alone must
        // break equality.
        const QList<std::function<void(TourDetailEntity &)>> changes = {
            [](TourDetailEntity &t) { t.reviews[0].comment += QLatin1Char('!'); },
            [](TourDetailEntity &t) { t.reviews[0].reviewDate.reset(); },
            [](TourDetailEntity &t) { t.galleryImages.append(QStringLiteral("b.jpg")); },
            [](TourDetailEntity &t) { (*t.pricingTiers)[0]["price_per_person"] = 119; },
            [](TourDetailEntity &t) { t.whatsIncluded.reset(); },
            [](TourDetailEntity &t) { t.category->slug = QStringLiteral("x"); },
            [](TourDetailEntity &t) { t.price += 0.01; },
            [](TourDetailEntity &t) { t.totalBookings += 1; },
        };
        for (const auto &change : changes) {
            // Each change works on a fresh copy, so the changes do not add up.
            TourDetailEntity changed = a;
            change(changed);
            QVERIFY(!(changed == a));
        }
    }

    void aDetailIsNeverComparedWithASummary()
    {
        // Different kinds of record: comparing them does not even compile.
        static_assert(!ComparableWith<TourEntity, TourDetailEntity>);
        static_assert(!ComparableWith<TourDetailEntity, TourEntity>);
        static_assert(ComparableWith<TourDetailEntity, TourDetailEntity>);
        // A model and its entity compare as the same kind of record.
        static_assert(ComparableWith<TourEntity, TourModel>);
    }

    void writersKeepOrderAndForms()
    {
        ordered_json json = summaryJson();
        // featured_image is nulled so the written form shows that an absent optional is written as
        // null. The unknown member is removed before reading.
        json["featured_image"] = nullptr;
        json.erase("unknown_member");
        const TourModel tour = TourModel::fromJson(json);
        // The members are written in the read order. The integer price 120 is written as the real
        // 120.0, and the text "150.00" comes back as the number 150.0.
        const std::string expected =
            R"({"id":7,"title":"Ridge Walk","slug":"ridge-walk","short_description":"Up high","price":120.0,)"
            R"("original_price":150.0,"duration_days":2,"duration_hours":3,"difficulty_level":"moderate",)"
            R"("tour_type":"hiking","max_participants":12,"min_age":10,"distance_km":24.5,"elevation_gain":900,)"
            R"("is_featured":true,"featured_image":null,"average_rating":4.5,"total_bookings":31,)"
            R"("category":{"id":2,"name":"Hiking","slug":"hiking"}})";
        QCOMPARE(tour.toJson().dump(), expected);
        // Reading what was written gives the same record.
        QVERIFY(TourModel::fromJson(tour.toJson()) == tour);

        TourModel noCategory = tour;
        noCategory.category.reset();
        // A missing category is written as JSON null rather than being left out.
        QVERIFY(noCategory.toJson()["category"].is_null());
    }

    // The envelopes of the list and details replies.
    void toursReply_data()
    {
        QTest::addColumn<QString>("body"); // "T" stands for a readable tour, "B" for a broken one
        QTest::addColumn<int>("count");    // -1: the read fails

        // Members beside "tours", such as pagination and success, are passed over.
        QTest::newRow("fifteen with paging beside") << R"({"data": {"tours": [T,T,T,T,T,T,T,T,T,T,T,T,T,T,T], "pagination": {"total": 40}}, "success": true})" << 15;
        QTest::newRow("empty list") << R"({"data": {"tours": []}})" << 0;
        // One unreadable element fails the whole page; no partial list comes back.
        QTest::newRow("one broken element fails the page") << R"({"data": {"tours": [T, T, B, T]}})" << -1;
        QTest::newRow("an element that is no object") << R"({"data": {"tours": [T, 5]}})" << -1;
        QTest::newRow("no data") << R"({"tours": [T]})" << -1;
        QTest::newRow("data is a list") << R"({"data": [T]})" << -1;
        QTest::newRow("no tours") << R"({"data": {"items": [T]}})" << -1;
        QTest::newRow("tours is an object") << R"({"data": {"tours": {"0": T}}})" << -1;
        QTest::newRow("body is a list") << R"([T])" << -1;
        QTest::newRow("body is text") << R"("<html>")" << -1;
        QTest::newRow("body is null") << "null" << -1;
    }

    void toursReply()
    {
        QFETCH(QString, body);
        QFETCH(int, count);
        // A summary whose price "free" cannot be read.
        ordered_json broken = summaryJson();
        broken["price"] = "free";
        // Every capital T and every capital B in the body text is replaced by a tour's JSON, so
        // the bodies must contain no other capital T or B.
        const QString text = QString(body)
                                 .replace(QLatin1Char('T'), QString::fromStdString(summaryJson().dump()))
                                 .replace(QLatin1Char('B'), QString::fromStdString(broken.dump()));
        const ordered_json json = ordered_json::parse(text.toStdString());
        if (count < 0) {
            QCOMPARE(failureText([&] { readToursReply(json); }), kUnexpected);
            return;
        }
        const QList<TourModel> tours = readToursReply(json);
        QCOMPARE(tours.size(), count);
        // Each listed tour equals a direct read of the same JSON.
        for (const TourModel &tour : tours)
            QVERIFY(tour == TourModel::fromJson(summaryJson()));
    }

    // The catalogue keeps a tour's texts as its card shows them: a text of megabytes is read
    // shortened; a detail reply keeps every text whole; the picture's address is never cut.
    void catalogueReadsTextsShortened_data()
    {
        QTest::addColumn<QString>("member");
        QTest::newRow("title") << "title";
        QTest::newRow("slug") << "slug";
        QTest::newRow("short description") << "short_description";
        QTest::newRow("difficulty") << "difficulty_level";
        QTest::newRow("tour type") << "tour_type";
        QTest::newRow("category name") << "category.name";
        QTest::newRow("category slug") << "category.slug";
    }

    void catalogueReadsTextsShortened()
    {
        QFETCH(QString, member);
        std::string huge;
        // The text grows until it reaches at least 5 << 20 = 5242880 bytes, and it includes the
        // two-byte UTF-8 "é".
        while (huge.size() < (5u << 20))
            huge += "Passo dello Stelvio \xC3\xA9 ";
        const QString whole = QString::fromStdString(huge);
        const QString shown = display_text::shortened(whole);
        // The shortened form is one character longer than kMaxLength.
        QCOMPARE(shown.size(), display_text::kMaxLength + 1);

        ordered_json tour = summaryJson();
        tour["category"] = {{"id", 1}, {"name", "Road Cycling"}, {"slug", "road-cycling"}};
        // The address is 3000 'p' characters plus 19 more for its prefix and ".png".
        tour["featured_image"] = "https://x.test/" + std::string(3000, 'p') + ".png";
        // "category." is 9 characters, so mid(9) leaves the member name inside the category.
        if (member.startsWith(QLatin1String("category.")))
            tour["category"][member.mid(9).toStdString()] = huge;
        else
            tour[member.toStdString()] = huge;
        const ordered_json body = {{"data", {{"tours", ordered_json::array({tour})}}}};

        // value(0) gives a default tour if the list comes back empty, so the comparisons below
        // fail rather than crash.
        const TourModel listed = readToursReply(body).value(0);
        const TourModel read = TourModel::fromJson(tour);
        const auto pick = [&member](const TourEntity &t) -> QString {
            if (member == QLatin1String("title")) return t.title;
            if (member == QLatin1String("slug")) return t.slug;
            if (member == QLatin1String("short_description")) return t.shortDescription.value_or(QString());
            if (member == QLatin1String("difficulty_level")) return t.difficultyLevel;
            if (member == QLatin1String("tour_type")) return t.tourType;
            if (member == QLatin1String("category.name")) return t.category->name;
            return t.category->slug;
        };
        // Only the list reply shortens the text; a direct read and a detail read keep it whole.
        QCOMPARE(pick(listed), shown);
        QCOMPARE(pick(read), whole);
        ordered_json detail = detailJson();
        // The huge member and the test category overwrite the detail's copies of those summary
        // members.
        detail.update(tour);
        QCOMPARE(pick(TourDetailModel::fromJson(detail)), whole);
        // Everything else is read alike.
        TourEntity same = read;
        if (member == QLatin1String("title")) same.title = shown;
        else if (member == QLatin1String("slug")) same.slug = shown;
        else if (member == QLatin1String("short_description")) same.shortDescription = shown;
        else if (member == QLatin1String("difficulty_level")) same.difficultyLevel = shown;
        else if (member == QLatin1String("tour_type")) same.tourType = shown;
        else if (member == QLatin1String("category.name")) same.category->name = shown;
        else same.category->slug = shown;
        QVERIFY(static_cast<const TourEntity &>(listed) == same);
        // 3000 + 19 characters: the featured image address keeps its full length in the list.
        QCOMPARE(listed.featuredImage->size(), qsizetype(3000 + 19));
    }

    // A catalogue text that is no text still fails the page, as it does in a detail.
    void catalogueTextsKeepTheirTypeRules_data()
    {
        // Shortening does not loosen the type rules: these members fail in the list read as they
        // do in a direct read.
        QTest::addColumn<QString>("tour");
        QTest::newRow("title as a number") << R"({"title": 5})";
        QTest::newRow("title null") << R"({"title": null})";
        QTest::newRow("short description as a list") << R"({"short_description": ["a"]})";
        QTest::newRow("category name missing") << R"({"category": {"id": 1, "slug": "s"}})";
    }

    void catalogueTextsKeepTheirTypeRules()
    {
        QFETCH(QString, tour);
        ordered_json json = summaryJson();
        json.update(ordered_json::parse(tour.toStdString()));
        const ordered_json body = {{"data", {{"tours", ordered_json::array({json})}}}};
        // The list read and the direct read both fail with the same message.
        QCOMPARE(failureText([&] { readToursReply(body); }), kUnexpected);
        QCOMPARE(failureText([&] { TourModel::fromJson(json); }), kUnexpected);
    }

    // The details reply needs "data" to be an object; a list, null or a missing "data" fails.
    void detailsReply_data()
    {
        QTest::addColumn<QString>("body"); // "D" stands for a readable detail
        QTest::addColumn<bool>("readable");
        QTest::newRow("data object") << R"({"data": D, "success": true})" << true;
        QTest::newRow("data is a list") << R"({"data": [D]})" << false;
        QTest::newRow("no data") << R"({"tour": D})" << false;
        QTest::newRow("data null") << R"({"data": null})" << false;
        QTest::newRow("body is a list") << "[D]" << false;
    }

    void detailsReply()
    {
        QFETCH(QString, body);
        QFETCH(bool, readable);
        // Every capital D in the body is replaced by the detail JSON, so the bodies must contain
        // no other capital D.
        const QString text = QString(body).replace(QLatin1Char('D'), QString::fromStdString(detailJson().dump()));
        const ordered_json json = ordered_json::parse(text.toStdString());
        // A readable envelope gives exactly what a direct read of the detail gives.
        if (readable)
            QVERIFY(readTourDetailsReply(json) == TourDetailModel::fromJson(detailJson()));
        else
            QCOMPARE(failureText([&] { readTourDetailsReply(json); }), kUnexpected);
    }

    // Texts are printed without quotes and integers as they are. Reals use their shortest form and
    // keep ".0" when whole. Exponents appear below 0.000001 and from 1e21 up. Lists print as "[a,
    // b]" and objects as "{key: value}" in member order.
    void textForm_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("expected");

        QTest::newRow("text") << R"("Water bottle")" << "Water bottle";
        QTest::newRow("integer") << "42" << "42";
        QTest::newRow("negative integer") << "-3" << "-3";
        QTest::newRow("real") << "42.5" << "42.5";
        QTest::newRow("whole real keeps .0") << "42.0" << "42.0";
        QTest::newRow("shortest form") << "0.1" << "0.1";
        QTest::newRow("small") << "0.000001" << "0.000001";
        QTest::newRow("smaller uses exponent") << "1.5e-7" << "1.5e-7";
        // 1e20 is still written out in full, with ".0", while the next row, 1e21, switches to an
        // exponent.
        QTest::newRow("large whole") << "1e20" << "100000000000000000000.0";
        QTest::newRow("larger uses exponent") << "1e21" << "1e+21";
        // The sign of negative zero is kept.
        QTest::newRow("negative zero") << "-0.0" << "-0.0";
        QTest::newRow("true") << "true" << "true";
        QTest::newRow("null") << "null" << "null";
        QTest::newRow("list") << R"(["a", "b"])" << "[a, b]";
        QTest::newRow("empty list") << "[]" << "[]";
        QTest::newRow("object in order") << R"({"title": "X", "a": [1, {"b": null}]})" << "{title: X, a: [1, {b: null}]}";
    }

    void textForm()
    {
        QFETCH(QString, json);
        QFETCH(QString, expected);
        QCOMPARE(json_read::textForm(ordered_json::parse(json.toStdString())), expected);
    }
};

// Uses a core application rather than a GUI one, so the reads run without a display.
QTEST_GUILESS_MAIN(TestTourModels)
#include "tst_tour_models.moc"
