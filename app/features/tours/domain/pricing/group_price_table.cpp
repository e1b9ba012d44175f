#include "features/tours/domain/pricing/group_price_table.h"

#include "core/format/money.h"
#include "features/tours/domain/pricing/pricing_tier.h"

namespace {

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
        rows << makeRow(QStringLiteral("1-3 persons"), tourPrice, std::nullopt);
        rows << makeRow(QStringLiteral("4-5 persons"), 0.95 * tourPrice, 5.0);
        rows << makeRow(QStringLiteral("6-9 persons"), 0.90 * tourPrice, 10.0);
        rows << makeRow(QStringLiteral("10+ persons"), 0.85 * tourPrice, 15.0);
    } else {
        for (const PricingTier &tier : tiers) {
            const QString label = tier.maxPersons
                ? QString::number(tier.minPersons) + QLatin1Char('-') + QString::number(*tier.maxPersons) + QStringLiteral(" persons")
                : QString::number(tier.minPersons) + QStringLiteral("+ persons");
            // A tier without a readable price is shown at the tour price.
            rows << makeRow(label, tier.pricePerPerson.value_or(tourPrice), tier.discountPercentage);
        }
    }
    rows.last().highlighted = true;
    return rows;
}

QList<GroupPriceTableRow> groupPriceTableRows(const TourDetailEntity &tour)
{
    return groupPriceTableRows(tour.price, tour.pricingTiers);
}
