#pragma once

#include "features/tours/domain/entities/tour_entity.h"
#include "features/tours/domain/pricing/pricing_tier.h"

#include <QList>
#include <QString>

// The group price for a number of participants: the price per person before the package,
// and the discount it represents against the tour price, in per cent.
struct GroupPrice {
    double pricePerPerson = 0.0;
    double discountPercentage = 0.0;

    bool operator==(const GroupPrice &) const = default;
};

// One row of the booking form's "Group Discount Pricing" panel.
struct PricingTierInfoRow {
    std::int64_t minPersons = 1;
    std::optional<std::int64_t> maxPersons;
    double pricePerPerson = 0.0;
    double savingsPercent = 0.0; // whole number; a badge shows only when above 0
    bool active = false;         // the current number of participants falls in this row
    QString label;               // "1-3 persons", "10+ persons", "1 person", "1+ person"
    QString priceText;           // "$95/pp"
    QString badgeText;           // "Save 5%", or empty when there is no badge

    bool operator==(const PricingTierInfoRow &) const = default;
};

// One label-value row of the booking form's price summary.
struct PriceSummaryRow {
    enum class Kind { BasePrice, GroupPrice, Package, PricePerPerson, Participants, Subtotal, GroupSavings, Total };
    enum class Tone { Plain, Savings, Brand }; // Savings is green; Brand is the brand orange

    Kind kind = Kind::BasePrice;
    QString label;
    QString value;
    bool struckThrough = false;
    Tone tone = Tone::Plain;

    bool operator==(const PriceSummaryRow &) const = default;
};

// The price of a booking: the tour's price and pricing tiers, the number of participants and
// the package type in; every amount that the booking form shows or sends out. Nothing is
// cached and nothing is rounded except in the texts; amounts sent to the API come from the
// getters unrounded.
class BookingPriceCalculator {
public:
    BookingPriceCalculator(double tourPrice, RawJsonList pricingTiers, int participants = 1,
                           QString packageType = QStringLiteral("standard"));
    explicit BookingPriceCalculator(const TourDetailEntity &tour, int participants = 1,
                                    QString packageType = QStringLiteral("standard"));

    int participants() const { return m_participants; }
    void setParticipants(int participants) { m_participants = participants; }
    const QString &packageType() const { return m_packageType; }
    void setPackageType(QString packageType) { m_packageType = std::move(packageType); }

    // The first tier (in list order) that covers n sets the price; the discount is then
    // what that price saves against the tour price (0 to 100). Without one, the built-in
    // group discounts apply (built_in_group_discounts.h).
    GroupPrice getGroupDiscountForPersons(int n) const;

    // 1.0 for "standard" and any unknown type, 1.3 for "premium", 1.6 for "vip".
    static double packageMultiplierFor(const QString &packageType);

    double basePrice() const;                 // the tour's price
    double tierPrice() const;                 // group price per person for the participants
    double tierDiscountPercentage() const;    // group discount for the participants
    double packageMultiplier() const;         // of the current package type
    double pricePerPersonWithPackage() const; // tierPrice x packageMultiplier
    double totalPrice() const;                // pricePerPersonWithPackage x participants
    double subtotalBeforeDiscount() const;    // basePrice x packageMultiplier x participants
    double discount() const;                  // subtotal minus what the group pays, never below 0

    // The "Group Discount Pricing" panel of the booking form: the tour's tier objects in order,
    // or the four built-in rows when it has none.
    QList<PricingTierInfoRow> pricingTierInfo() const;
    static QString pricingTierInfoTitle() { return QStringLiteral("Group Discount Pricing"); }
    static QString pricingTierInfoFootnote() { return QStringLiteral("Larger groups receive better rates!"); }

    // The price summary, rows in display order (only the rows that show).
    QList<PriceSummaryRow> priceSummary() const;

    // "Confirm Booking - $618".
    QString confirmButtonText() const;
    // "617.50": the total as the success dialog writes it after "Total: $".
    QString totalTwoDecimals() const;

    // The group label of the booking panel for a tier's bounds.
    static QString tierLabel(std::int64_t minPersons, const std::optional<std::int64_t> &maxPersons);

private:
    double m_tourPrice;
    QList<PricingTier> m_tiers;
    int m_participants;
    QString m_packageType;
};
