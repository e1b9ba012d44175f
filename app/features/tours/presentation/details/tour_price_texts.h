#pragma once

#include "features/tours/domain/entities/tour_entity.h"

#include <QString>

// The price lines of the details page's header and booking bar.
struct TourPriceTexts {
    QString price;       // "$1300": no decimals, halves away from zero
    bool discounted = false; // the full price is present and strictly above the price
    QString fullPrice;   // "$1500" when discounted, else empty
    QString saveBadge;   // "Save 20% - Limited Time Offer!" when discounted, else empty

    bool operator==(const TourPriceTexts &) const = default;
};

TourPriceTexts tourPriceTexts(const TourEntity &tour);
