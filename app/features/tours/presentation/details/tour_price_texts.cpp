/*
 * Works out the header's price texts from the price and the optional full price.
 */
#include "features/tours/presentation/details/tour_price_texts.h"

#include "core/format/money.h"

TourPriceTexts tourPriceTexts(const TourEntity &tour)
{
    TourPriceTexts texts;
    texts.price = money::dollarsWhole(tour.price);
    // A full price equal to or below the price is no discount: a price of 1500 with a full price
    // of 1500 shows only "$1500", with no struck price and no badge.
    texts.discounted = tour.originalPrice.has_value() && tour.price < *tour.originalPrice;
    if (texts.discounted) {
        texts.fullPrice = money::dollarsWhole(*tour.originalPrice);
        texts.saveBadge = QStringLiteral("Save ") + money::wholeAmount(tour.discountPercentage())
            + QStringLiteral("% - Limited Time Offer!");
    }
    return texts;
}
