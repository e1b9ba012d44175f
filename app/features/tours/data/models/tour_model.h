#pragma once

#include "features/tours/domain/entities/tour_entity.h"

#include <nlohmann/json.hpp>

// The JSON side of the tour records. Each model is its entity with the conversions added and
// no fields of its own. The readers are strict: a missing required member, a value of the
// wrong JSON type or an unreadable number throws TypeConversionError; nothing partial is made.

struct CategoryModel : CategoryEntity {
    CategoryModel() = default;
    explicit CategoryModel(CategoryEntity entity) : CategoryEntity(std::move(entity)) {}

    static CategoryModel fromJson(const nlohmann::ordered_json &json);
    // {"id", "name", "slug"} in this order.
    nlohmann::ordered_json toJson() const;
};

struct ReviewModel : ReviewEntity {
    ReviewModel() = default;
    explicit ReviewModel(ReviewEntity entity) : ReviewEntity(std::move(entity)) {}

    static ReviewModel fromJson(const nlohmann::ordered_json &json);
};

struct TourModel : TourEntity {
    TourModel() = default;
    explicit TourModel(TourEntity entity) : TourEntity(std::move(entity)) {}

    static TourModel fromJson(const nlohmann::ordered_json &json);
    // The same reading for the catalogue, which shows its tours as cards: the texts (title,
    // slug, short description, difficulty, tour type, the category's name and slug) are kept
    // shortened by display_text, so that a text of megabytes costs the list no more than the
    // card shows of it. The picture's address stays whole.
    static TourModel fromCatalogueJson(const nlohmann::ordered_json &json);
    // The nineteen summary members in order; "price" always as a real number, absent
    // optional values as null.
    nlohmann::ordered_json toJson() const;
};

struct TourDetailModel : TourDetailEntity {
    TourDetailModel() = default;
    explicit TourDetailModel(TourDetailEntity entity) : TourDetailEntity(std::move(entity)) {}

    static TourDetailModel fromJson(const nlohmann::ordered_json &json);
};
