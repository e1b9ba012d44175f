/*
 * The states of the tour catalogue screen, held as one std::variant: the empty start, list loading
 * and paging, a loaded list, details loading and loaded, and an error with its message. Each type
 * has a defaulted ==, so states compare member by member.
 */
#pragma once

#include "features/tours/domain/entities/tour_entity.h"

#include <QList>
#include <QString>

#include <variant>

struct TourInitial {
    bool operator==(const TourInitial &) const = default;
};

struct TourLoading {
    bool operator==(const TourLoading &) const = default;
};

// The next page is loading; the tours already shown stay on screen.
struct TourLoadingMore {
    QList<TourEntity> tours;

    bool operator==(const TourLoadingMore &) const = default;
};

struct ToursLoaded {
    QList<TourEntity> tours;
    // The list loads set this when the last page came back full (at least the page size), meaning
    // a further page may exist.
    bool hasMore = false;
    int currentPage = 1; // the page number of the last page loaded

    bool operator==(const ToursLoaded &) const = default;
};

struct TourDetailsLoading {
    bool operator==(const TourDetailsLoading &) const = default;
};

struct TourDetailsLoaded {
    TourDetailEntity tour;

    bool operator==(const TourDetailsLoaded &) const = default;
};

struct TourError {
    QString message;

    bool operator==(const TourError &) const = default;
};

using TourState = std::variant<TourInitial, TourLoading, TourLoadingMore, ToursLoaded, TourDetailsLoading,
                               TourDetailsLoaded, TourError>;
