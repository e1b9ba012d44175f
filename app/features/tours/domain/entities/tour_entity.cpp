#include "features/tours/domain/entities/tour_entity.h"

// Hours count only when present and above zero, so a zero or negative hour value reads like no
// hours at all. With both parts, the words are always plural: one day and two hours gives "1 days,
// 2 hours".
QString TourEntity::durationText() const
{
    const bool hasHours = durationHours.has_value() && *durationHours > 0;
    if (durationDays > 0 && hasHours)
        return QStringLiteral("%1 days, %2 hours").arg(durationDays).arg(*durationHours);
    if (durationDays > 0)
        return QStringLiteral("%1 %2").arg(durationDays).arg(durationDays == 1 ? QStringLiteral("day") : QStringLiteral("days"));
    if (hasHours)
        return QStringLiteral("%1 %2").arg(*durationHours).arg(*durationHours == 1 ? QStringLiteral("hour") : QStringLiteral("hours"));
    return QString();
}

// For example, an original price of 100 and a price of 85 give (100 - 85) / 100 * 100 = 15.
double TourEntity::discountPercentage() const
{
    if (!originalPrice.has_value())
        return 0.0;
    const double full = *originalPrice;
    // A full price of 0 or below has nothing to discount from (and must not divide by zero).
    if (full > 0.0 && price < full)
        return (full - price) / full * 100.0;
    return 0.0;
}
