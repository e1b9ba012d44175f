#pragma once

#include <QString>

#include <optional>
#include <variant>

// A page of the catalogue. A first-page load (loadMore false) replaces the stored filters by its
// own; a load-more uses the stored filters and ignores the ones it carries.
struct LoadToursEvent {
    std::optional<QString> difficulty;
    std::optional<QString> search;
    std::optional<QString> sortBy;
    int page = 1;
    bool loadMore = false;

    bool operator==(const LoadToursEvent &) const = default;
};

struct LoadTourDetailsEvent {
    qint64 tourId = 0;

    bool operator==(const LoadTourDetailsEvent &) const = default;
};

// The first page again, with the stored filters.
struct RefreshToursEvent {
    bool operator==(const RefreshToursEvent &) const = default;
};

// The first page, featured tours first.
struct LoadFeaturedToursEvent {
    bool operator==(const LoadFeaturedToursEvent &) const = default;
};

using TourEvent = std::variant<LoadToursEvent, LoadTourDetailsEvent, LoadFeaturedToursEvent, RefreshToursEvent>;
