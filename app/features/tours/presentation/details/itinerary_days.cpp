/*
 * Builds the itinerary day cards from the raw list. Each card is numbered by its position among
 * all elements unless its object gives a "day_number".
 */
#include "features/tours/presentation/details/itinerary_days.h"

#include "core/json/json_read.h"
#include "features/tours/presentation/details/raw_item_text.h"

QList<ItineraryDay> itineraryDays(const RawJsonList &items)
{
    QList<ItineraryDay> days;
    if (!items || !items->is_array())
        return days;
    int position = 0;
    for (const auto &item : *items) {
        // The position is counted before the null check, so [dayA, null, dayB] yields cards
        // numbered 1 and 3.
        ++position;
        if (item.is_null())
            continue;
        ItineraryDay day;
        day.dayNumber = QString::number(position);
        if (!item.is_object()) {
            day.title = json_read::textForm(item);
            days << day;
            continue;
        }
        if (const auto number = raw_item::text(item, "day_number"))
            day.dayNumber = *number;
        day.title = raw_item::text(item, "title").value_or(QString());
        day.description = raw_item::text(item, "description").value_or(QString());
        // The unit is appended to the distance's text form as it stands, so 42 reads "42 km" and
        // "42.0" reads "42.0 km".
        if (const auto distance = raw_item::text(item, "distance"))
            day.distance = *distance + QStringLiteral(" km");
        if (const auto highlights = raw_item::text(item, "highlights"); highlights && !highlights->isEmpty())
            day.highlights = *highlights;
        days << day;
    }
    return days;
}
