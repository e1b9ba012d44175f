#pragma once

#include "features/tours/domain/entities/tour_entity.h"

#include <QList>
#include <QString>

// One row of the "Group Discount Pricing" table on the tour details page.
struct GroupPriceTableRow {
    QString groupLabel;  // "4-5 persons", "10+ persons"
    QString perPerson;   // "$95": no decimals, halves away from zero
    QString savings;     // "Save 5%", or "-" without a discount
    bool hasSavings = false;
    bool highlighted = false; // the last row

    bool operator==(const GroupPriceTableRow &) const = default;
};

// The details page's group price table: one row per tier object of the tour, as the API sent
// them (the server's own discount figures, no comparison with the tour price), or, when the
// tour has no tier objects, four built-in rows from the tour price. The last row is highlighted.
QList<GroupPriceTableRow> groupPriceTableRows(double tourPrice, const RawJsonList &pricingTiers);
QList<GroupPriceTableRow> groupPriceTableRows(const TourDetailEntity &tour);

namespace group_price_table {
inline QString title() { return QStringLiteral("Group Discount Pricing"); }
inline QString groupSizeHeading() { return QStringLiteral("Group Size"); }
inline QString perPersonHeading() { return QStringLiteral("Per Person"); }
inline QString savingsHeading() { return QStringLiteral("Savings"); }
inline QString footnote() { return QStringLiteral("Larger groups receive better rates! Contact us for custom pricing."); }
} // namespace group_price_table
