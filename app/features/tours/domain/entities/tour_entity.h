#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>

// The tour catalogue's records. Plain values compared field by field; the models in
// data/models read them from the API's JSON.

struct CategoryEntity {
    qint64 id = 0;
    QString name;
    QString slug;

    bool operator==(const CategoryEntity &) const = default;
};

struct ReviewEntity {
    qint64 id = 0;
    QString customerName;
    std::optional<QString> customerCountry;
    int rating = 0;
    std::optional<QString> title;
    QString comment;
    std::optional<QString> reviewDate; // as the API writes it, not parsed

    bool operator==(const ReviewEntity &) const = default;
};

// One tour as the catalogue lists it.
struct TourEntity {
    qint64 id = 0;
    QString title;
    QString slug;
    std::optional<QString> shortDescription;
    double price = 0.0;
    std::optional<double> originalPrice;
    int durationDays = 0;
    std::optional<int> durationHours;
    QString difficultyLevel;
    QString tourType;
    int maxParticipants = 0;
    std::optional<int> minAge;
    std::optional<double> distanceKm;
    std::optional<int> elevationGain;
    bool isFeatured = false;
    std::optional<QString> featuredImage;
    std::optional<double> averageRating;
    int totalBookings = 0;
    std::optional<CategoryEntity> category;

    // "3 days", "1 day", "1 days, 2 hours", "5 hours", "1 hour" or "".
    QString durationText() const;

    // How far "price" lies below "original_price", in per cent (unrounded); 0 without a
    // full price or when the price is not below it.
    double discountPercentage() const;

    bool operator==(const TourEntity &) const = default;
};

// A raw list of the detail record, kept exactly as the API sent it (a JSON array).
using RawJsonList = std::optional<nlohmann::ordered_json>;

// One tour with everything the details page shows.
struct TourDetailEntity : TourEntity {
    QString description;
    std::optional<QString> content;
    std::optional<QString> essentialInfo;
    std::optional<QString> overview;
    std::optional<QString> highlights;
    std::optional<QString> whatsIncluded;    // one item per line
    std::optional<QString> whatsNotIncluded; // one item per line
    std::optional<QString> startingLocation;
    std::optional<QString> endingLocation;
    std::optional<QString> itinerary;
    RawJsonList itineraryItems;
    RawJsonList requirements;
    RawJsonList whatToBring;
    RawJsonList equipmentItems;
    RawJsonList accommodationTypes;
    RawJsonList tripLogistics;
    RawJsonList pricingTiers;
    QStringList galleryImages;
    QList<ReviewEntity> reviews;

    bool operator==(const TourDetailEntity &) const = default;
    // A detailed tour is a different kind of record from a summary: never equal to one.
    bool operator==(const TourEntity &) const = delete;
};

// A loaded tour travels in a QVariant from the details page to the booking page.
Q_DECLARE_METATYPE(TourDetailEntity)
