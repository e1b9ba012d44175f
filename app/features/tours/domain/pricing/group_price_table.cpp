/*
 * Builds the details page's price table from the tour's readable tier objects, or from the
 * built-in discounts when there are none. makeRow formats each row from a label, a price and an
 * optional discount. The last row is then marked highlighted.
 */
#include "features/tours/domain/pricing/group_price_table.h"

#include "core/format/money.h"
#include "features/tours/domain/pricing/built_in_group_discounts.h"
#include "features/tours/domain/pricing/pricing_tier.h"

namespace {

// "4-5 persons", "10+ persons" (the table keeps the plural even for one person).
QString groupLabel(std::int64_t minPersons, const std::optional<std::int64_t> &maxPersons)
{
    return maxPersons ? QString::number(minPersons) + QLatin1Char('-') + QString::number(*maxPersons) + QStringLiteral(" persons")
                      : QString::number(minPersons) + QStringLiteral("+ persons");
}

// Only the discount passed in decides the badge. It is rounded half away from zero, so 4.5 shows
// "Save 5%", while 0.4 rounds to 0 and shows "-".
GroupPriceTableRow makeRow(QString label, double price, std::optional<double> discount)
{
    GroupPriceTableRow row;
    row.groupLabel = std::move(label);
    row.perPerson = money::dollarsWhole(price);
    const double rounded = discount ? money::roundHalfAwayFromZero(*discount) : 0.0;
    row.hasSavings = rounded > 0.0;
    row.savings = row.hasSavings ? QStringLiteral("Save ") + money::wholeAmount(rounded) + QLatin1Char('%')
                                 : QStringLiteral("-");
    return row;
}

} // namespace

QList<GroupPriceTableRow> groupPriceTableRows(double tourPrice, const RawJsonList &pricingTiers)
{
    QList<GroupPriceTableRow> rows;
    const QList<PricingTier> tiers = readPricingTiers(pricingTiers);
    if (tiers.isEmpty()) {
        for (const BuiltInGroupDiscount &row : kBuiltInGroupDiscounts)
            rows << makeRow(groupLabel(row.minPersons, row.maxPersons), row.priceFor(tourPrice), row.percent);
    } else {
        // Tier rows take the server's discount_percentage as it is. A tier without one shows "-"
        // even when its price lies below the tour price.
        for (const PricingTier &tier : tiers) {
            // A tier without a readable price is shown at the tour price.
            rows << makeRow(groupLabel(tier.minPersons, tier.maxPersons), tier.pricePerPerson.value_or(tourPrice),
                            tier.discountPercentage);
        }
    }
    // The list always has a row here: the built-in branch adds four, and the other branch runs
    // only with at least one tier.
    rows.last().highlighted = true;
    return rows;
}

QList<GroupPriceTableRow> groupPriceTableRows(const TourDetailEntity &tour)
{
    return groupPriceTableRows(tour.price, tour.pricingTiers);
}
