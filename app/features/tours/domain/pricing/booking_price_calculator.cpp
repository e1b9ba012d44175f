/*
 * Derives every booking amount on demand from the tour price, the tiers read once at construction,
 * the participant count and the package type. getGroupDiscountForPersons is the core: each
 * per-person and total getter calls it again, so values changed through the setters show up at
 * once. pricingTierInfo and priceSummary turn the same figures into display rows through the money
 * formatting helpers.
 */
#include "features/tours/domain/pricing/booking_price_calculator.h"

#include "core/format/money.h"
#include "features/tours/domain/pricing/built_in_group_discounts.h"

#include <algorithm>
#include <cmath>

BookingPriceCalculator::BookingPriceCalculator(double tourPrice, RawJsonList pricingTiers, int participants,
                                               QString packageType)
    : m_tourPrice(tourPrice)
    , m_tiers(readPricingTiers(pricingTiers))
    , m_participants(participants)
    , m_packageType(std::move(packageType))
{
}

BookingPriceCalculator::BookingPriceCalculator(const TourDetailEntity &tour, int participants, QString packageType)
    : BookingPriceCalculator(tour.price, tour.pricingTiers, participants, std::move(packageType))
{
}

// The comparison is exact, so any other spelling, such as "Premium", gets 1.0.
double BookingPriceCalculator::packageMultiplierFor(const QString &packageType)
{
    if (packageType == QLatin1String("premium"))
        return 1.3;
    if (packageType == QLatin1String("vip"))
        return 1.6;
    return 1.0;
}

GroupPrice BookingPriceCalculator::getGroupDiscountForPersons(int n) const
{
    const double p = m_tourPrice;
    // Tiers are tried in list order, so when tiers overlap the first one wins. A size that none of
    // the tour's tiers covers falls through to the built-in discounts, not to the plain tour
    // price.
    for (const PricingTier &tier : m_tiers) {
        if (!tier.covers(n))
            continue;
        // A tier without a price charges the tour price. The percentage is recomputed from the
        // price, and the tier's discount_percentage is not used here: a tour price of 100 and a
        // tier price of 90 give 10. A tier priced above the tour price is clamped to 0, and a tour
        // price of 0 or below gives 0.
        const double price = tier.pricePerPerson.value_or(p);
        double percentage = p > 0.0 ? (p - price) / p * 100.0 : 0.0;
        percentage = std::clamp(percentage, 0.0, 100.0);
        return {price, percentage};
    }
    for (const BuiltInGroupDiscount &row : kBuiltInGroupDiscounts)
        if (row.covers(n))
            return {row.priceFor(p), row.percent};
    // Reached only when n is below 1, since the built-in rows cover every size from 1 upward.
    return {p, 0.0};
}

double BookingPriceCalculator::basePrice() const
{
    return m_tourPrice;
}

double BookingPriceCalculator::tierPrice() const
{
    return getGroupDiscountForPersons(m_participants).pricePerPerson;
}

double BookingPriceCalculator::tierDiscountPercentage() const
{
    return getGroupDiscountForPersons(m_participants).discountPercentage;
}

double BookingPriceCalculator::packageMultiplier() const
{
    return packageMultiplierFor(m_packageType);
}

double BookingPriceCalculator::pricePerPersonWithPackage() const
{
    return tierPrice() * packageMultiplier();
}

// For example, a tour price of 100 with no tiers, 6 participants and "vip" gives 90 per person
// from the built-in 10 %, then 90 * 1.6 = 144, so the total is 864.
double BookingPriceCalculator::totalPrice() const
{
    return pricePerPersonWithPackage() * m_participants;
}

double BookingPriceCalculator::subtotalBeforeDiscount() const
{
    return basePrice() * packageMultiplier() * m_participants;
}

// This is the subtotal minus what the group pays. It is clamped because a tier priced above the
// tour price would otherwise make the saving negative.
double BookingPriceCalculator::discount() const
{
    const double saving = basePrice() * packageMultiplier() * m_participants
        - tierPrice() * packageMultiplier() * m_participants;
    return saving < 0.0 ? 0.0 : saving;
}

// The noun is singular only when minPersons is 1, so an open range from 1 reads "1+ person". A
// range with a different upper bound always says "persons".
QString BookingPriceCalculator::tierLabel(std::int64_t minPersons, const std::optional<std::int64_t> &maxPersons)
{
    const QString min = QString::number(minPersons);
    const QString noun = minPersons == 1 ? QStringLiteral("person") : QStringLiteral("persons");
    if (!maxPersons)
        return min + QStringLiteral("+ ") + noun;
    if (*maxPersons == minPersons)
        return min + QLatin1Char(' ') + noun;
    return min + QLatin1Char('-') + QString::number(*maxPersons) + QStringLiteral(" persons");
}

QList<PricingTierInfoRow> BookingPriceCalculator::pricingTierInfo() const
{
    const double p = m_tourPrice;
    const std::int64_t n = m_participants;

    QList<PricingTierInfoRow> rows;
    auto addRow = [&](std::int64_t min, std::optional<std::int64_t> max, double price, double savings) {
        PricingTierInfoRow row;
        row.minPersons = min;
        row.maxPersons = max;
        row.pricePerPerson = price;
        row.savingsPercent = savings;
        // This uses the same bounds test as covers. If tiers overlap, several rows can be active
        // although only the first sets the price. If no tier covers the participants, no row is
        // active even though a built-in discount is charged.
        row.active = min <= n && (!max || n <= *max);
        row.label = tierLabel(min, max);
        row.priceText = money::dollarsWhole(price) + QStringLiteral("/pp");
        if (savings > 0.0)
            row.badgeText = QStringLiteral("Save ") + money::wholeAmount(savings) + QLatin1Char('%');
        rows << row;
    };

    // The built-in rows are used only when no tier could be read. Their percents are whole
    // numbers, so they are passed without rounding.
    if (m_tiers.isEmpty()) {
        for (const BuiltInGroupDiscount &row : kBuiltInGroupDiscounts)
            addRow(row.minPersons, row.maxPersons, row.priceFor(p), row.percent);
        return rows;
    }
    for (const PricingTier &tier : m_tiers) {
        // A tier without its own price is shown at the tour price, as it is charged.
        const double price = tier.pricePerPerson.value_or(p);
        double savings = 0.0;
        // In this panel the tier's own discount_percentage wins when present. Otherwise the saving
        // comes from the price and is rounded half away from zero: a tour price of 100 and a tier
        // price of 92.5 give 7.5, shown as 8. A tier priced above the tour price gives a negative
        // value, so no badge is shown.
        if (tier.discountPercentage)
            savings = money::roundHalfAwayFromZero(*tier.discountPercentage);
        else if (p > 0.0)
            savings = money::roundHalfAwayFromZero((p - price) / p * 100.0);
        addRow(tier.minPersons, tier.maxPersons, price, savings);
    }
    return rows;
}

QList<PriceSummaryRow> BookingPriceCalculator::priceSummary() const
{
    using Kind = PriceSummaryRow::Kind;
    using Tone = PriceSummaryRow::Tone;

    // The group figures are computed once for all rows. The base price is struck through exactly
    // when a group discount applies.
    const GroupPrice group = getGroupDiscountForPersons(m_participants);
    const double multiplier = packageMultiplier();
    const double saving = discount();

    QList<PriceSummaryRow> rows;
    rows << PriceSummaryRow{Kind::BasePrice, QStringLiteral("Base price per person"),
                            money::dollarsTwoDecimals(basePrice()), group.discountPercentage > 0.0, Tone::Plain};
    if (group.discountPercentage > 0.0) {
        rows << PriceSummaryRow{Kind::GroupPrice,
                                QStringLiteral("Group price (-") + money::wholeAmount(group.discountPercentage) + QStringLiteral("%)"),
                                money::dollarsTwoDecimals(group.pricePerPerson) + QStringLiteral("/pp"), false, Tone::Savings};
    }
    // The package row appears only for "premium" and "vip". For example, (1.3 - 1.0) * 100 is
    // written as "+30%".
    if (m_packageType == QLatin1String("premium") || m_packageType == QLatin1String("vip")) {
        rows << PriceSummaryRow{Kind::Package, QStringLiteral("Package (") + m_packageType.toUpper() + QLatin1Char(')'),
                                QLatin1Char('+') + money::wholeAmount((multiplier - 1.0) * 100.0) + QLatin1Char('%'), false,
                                Tone::Brand};
    }
    rows << PriceSummaryRow{Kind::PricePerPerson, QStringLiteral("Price per person"),
                            money::dollarsTwoDecimals(group.pricePerPerson * multiplier), false, Tone::Brand};
    rows << PriceSummaryRow{Kind::Participants, QStringLiteral("Participants"),
                            QStringLiteral("\u00d7") + QString::number(m_participants), false, Tone::Plain};
    // The subtotal and savings rows appear only when the saving is positive, and the subtotal is
    // struck through.
    if (saving > 0.0) {
        rows << PriceSummaryRow{Kind::Subtotal, QStringLiteral("Subtotal (without discount)"),
                                money::dollarsTwoDecimals(subtotalBeforeDiscount()), true, Tone::Plain};
        rows << PriceSummaryRow{Kind::GroupSavings, QStringLiteral("Group Savings"),
                                QStringLiteral("-") + money::dollarsTwoDecimals(saving), false, Tone::Savings};
    }
    rows << PriceSummaryRow{Kind::Total, QStringLiteral("Total"), money::dollarsTwoDecimals(totalPrice()), false, Tone::Brand};
    return rows;
}

QString BookingPriceCalculator::confirmButtonText() const
{
    // The unrounded total is written as a whole amount only in this text, so 617.50 shows as
    // "$618".
    return QStringLiteral("Confirm Booking - $") + money::wholeAmount(totalPrice());
}

QString BookingPriceCalculator::totalTwoDecimals() const
{
    return money::twoDecimals(totalPrice());
}
