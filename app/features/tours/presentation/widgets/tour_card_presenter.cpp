/*
 * Turns a TourEntity into the TourCardView a card displays, shortening the tour's own texts and
 * deciding which optional parts show; difficultyColor maps the shortened difficulty word to a
 * theme colour.
 */
#include "features/tours/presentation/widgets/tour_card_presenter.h"

#include "core/format/display_text.h"
#include "core/format/money.h"
#include "core/theme/material_colors.h"

namespace tour_card {

QColor difficultyColor(const QString &difficulty)
{
    // Lowercased first, so "Hard" and "HARD" both give red.
    const QString word = difficulty.toLower();
    if (word == QLatin1String("easy"))
        return QColor::fromRgba(material_colors::green);
    if (word == QLatin1String("moderate"))
        return QColor::fromRgba(material_colors::orange);
    if (word == QLatin1String("hard") || word == QLatin1String("challenging"))
        return QColor::fromRgba(material_colors::red);
    if (word == QLatin1String("extreme"))
        return QColor::fromRgba(material_colors::purple);
    return QColor::fromRgba(material_colors::grey);
}

TourCardView present(const TourEntity &tour)
{
    TourCardView view;
    view.id = tour.id;
    view.title = display_text::shortened(tour.title);
    view.imageUrl = tour.featuredImage.value_or(QString());
    view.featured = tour.isFeatured;
    // A discount needs a full price above the price: 100 against 80 gives a struck "$100", while
    // an equal or missing full price leaves both discount texts empty.
    view.discounted = tour.originalPrice.has_value() && *tour.originalPrice > tour.price;
    if (view.discounted) {
        view.discountText = QStringLiteral("-%1%").arg(money::wholeAmount(tour.discountPercentage()));
        view.originalPriceText = money::dollarsWhole(*tour.originalPrice);
    }
    view.durationText = tour.durationText();
    view.hasCategory = tour.category.has_value();
    if (tour.category)
        view.categoryName = display_text::shortened(tour.category->name);
    view.difficultyText = display_text::shortened(tour.difficultyLevel);
    view.difficultyColor = difficultyColor(view.difficultyText); // no word of the table is shortened
    // A missing or zero distance hides the distance text.
    view.showsDistance = tour.distanceKm.has_value() && *tour.distanceKm > 0;
    if (view.showsDistance)
        view.distanceText = money::wholeAmount(*tour.distanceKm) + QStringLiteral(" km");
    // Rating and bookings appear together and only for a rating above zero, so an unrated tour
    // shows no bookings count either.
    view.showsRating = tour.averageRating.has_value() && *tour.averageRating > 0;
    if (view.showsRating) {
        view.ratingText = money::toFixed(*tour.averageRating, 1);
        view.bookingsText = QStringLiteral("(%1)").arg(tour.totalBookings);
    }
    view.priceText = money::wholeAmount(tour.price);
    return view;
}

} // namespace tour_card
