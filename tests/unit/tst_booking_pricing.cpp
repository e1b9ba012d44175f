// Booking prices: group price from the first covering tier or the built-in discounts, package
// multipliers, the derived amounts sent with a booking, and the rows of both pricing panels.
#include "features/tours/domain/pricing/booking_price_calculator.h"
#include "features/tours/domain/pricing/group_price_table.h"

#include <QTest>

using nlohmann::ordered_json;
using Kind = PriceSummaryRow::Kind;
using Tone = PriceSummaryRow::Tone;

namespace {

// Parses a JSON literal into the tier list that the calculator constructors take. The parser
// throws on malformed text, so every literal passed here must be valid JSON.
RawJsonList tiers(const char *json)
{
    return ordered_json::parse(json);
}

// Flattens priceSummary into "label = value" strings so that a whole panel is checked in one
// QCOMPARE. The list keeps row order, so adding, dropping or reordering a row makes these
// comparisons fail.
QStringList summaryTexts(const BookingPriceCalculator &calc)
{
    QStringList texts;
    for (const PriceSummaryRow &row : calc.priceSummary())
        texts << row.label + QStringLiteral(" = ") + row.value;
    return texts;
}

// Returns a pointer into rows, so the list must outlive the pointer. Callers pass either a named
// local or a temporary that lives to the end of the full expression. A null result means no row
// has that kind, which is how the tests check that a row is absent.
const PriceSummaryRow *findRow(const QList<PriceSummaryRow> &rows, Kind kind)
{
    for (const PriceSummaryRow &row : rows)
        if (row.kind == kind)
            return &row;
    return nullptr;
}

// Reference copy of the built-in discount steps that the calculator must reproduce. 10 or more
// people get 15%, 6 to 9 get 10%, 4 or 5 get 5%, and 1 to 3 get nothing. For example, builtIn(5)
// is 5.0 and builtIn(6) is 10.0.
double builtIn(int n)
{
    return n >= 10 ? 15.0 : n >= 6 ? 10.0 : n >= 4 ? 5.0 : 0.0;
}

} // namespace

// Qt Test case. Each private slot runs as one test, and a slot named X_data fills a table whose
// rows each run X once, read back with QFETCH.
class TestBookingPricing : public QObject {
    Q_OBJECT

private slots:
    // Trace: the built-in 5% gives 100 × 0.95 = 95, premium's 1.3 gives 123.5 per person, and five
    // people give 617.5. Without the discount, 100 × 1.3 × 5 = 650, so the discount is 650 − 617.5
    // = 32.5. The button rounds 617.5 up to $618, while totalTwoDecimals keeps 617.50.
    void workedExamplePremiumGroupOfFive()
    {
        const BookingPriceCalculator calc(100.0, std::nullopt, 5, QStringLiteral("premium"));
        QVERIFY(calc.getGroupDiscountForPersons(5) == (GroupPrice{95.0, 5.0}));
        QCOMPARE(calc.basePrice(), 100.0);
        QCOMPARE(calc.tierPrice(), 95.0);
        QCOMPARE(calc.tierDiscountPercentage(), 5.0);
        QCOMPARE(calc.packageMultiplier(), 1.3);
        QCOMPARE(calc.pricePerPersonWithPackage(), 123.5);
        QCOMPARE(calc.totalPrice(), 617.5);
        QCOMPARE(calc.subtotalBeforeDiscount(), 650.0);
        QCOMPARE(calc.discount(), 32.5);
        QCOMPARE(calc.confirmButtonText(), QStringLiteral("Confirm Booking - $618"));
        QCOMPARE(calc.totalTwoDecimals(), QStringLiteral("617.50"));
        // Expected panel order is base, group price, package, per person, participants, subtotal,
        // savings, total. The group-price, subtotal and savings rows appear here because a group
        // discount applies.
        QCOMPARE(summaryTexts(calc), (QStringList{
            "Base price per person = $100.00",
            "Group price (-5%) = $95.00/pp",
            "Package (PREMIUM) = +30%",
            "Price per person = $123.50",
            "Participants = \u00d75",
            "Subtotal (without discount) = $650.00",
            "Group Savings = -$32.50",
            "Total = $617.50",
        }));
        // The base and subtotal rows are struck through because the discounted figures replace
        // them. Discount rows carry the Savings tone, while the total and package rows carry the
        // Brand tone.
        const auto rows = calc.priceSummary();
        QVERIFY(findRow(rows, Kind::BasePrice)->struckThrough);
        QVERIFY(findRow(rows, Kind::Subtotal)->struckThrough);
        QCOMPARE(findRow(rows, Kind::GroupPrice)->tone, Tone::Savings);
        QCOMPARE(findRow(rows, Kind::GroupSavings)->tone, Tone::Savings);
        QCOMPARE(findRow(rows, Kind::Total)->tone, Tone::Brand);
        QCOMPARE(findRow(rows, Kind::Package)->tone, Tone::Brand);
    }

    // Two people get no built-in discount, so 50 × 1.6 = 80 per person and 160 in total. With no
    // discount, the panel drops the group-price, subtotal and savings rows, and the base price
    // stays unstruck.
    void workedExampleVipPair()
    {
        const BookingPriceCalculator calc(50.0, std::nullopt, 2, QStringLiteral("vip"));
        QCOMPARE(calc.pricePerPersonWithPackage(), 80.0);
        QCOMPARE(calc.totalPrice(), 160.0);
        QCOMPARE(calc.discount(), 0.0);
        QCOMPARE(summaryTexts(calc), (QStringList{
            "Base price per person = $50.00",
            "Package (VIP) = +60%",
            "Price per person = $80.00",
            "Participants = \u00d72",
            "Total = $160.00",
        }));
        QVERIFY(!findRow(calc.priceSummary(), Kind::BasePrice)->struckThrough);
    }

    // Package names are matched case-sensitively. Only the exact lower-case "premium" and "vip"
    // raise the multiplier; any other text, including "VIP" and the empty string, counts as 1.0
    // and shows no package row.
    void packageMultipliers_data()
    {
        QTest::addColumn<QString>("package");
        QTest::addColumn<double>("multiplier");
        QTest::addColumn<bool>("packageRow");
        QTest::newRow("standard") << "standard" << 1.0 << false;
        QTest::newRow("premium") << "premium" << 1.3 << true;
        QTest::newRow("vip") << "vip" << 1.6 << true;
        QTest::newRow("capitals are another text") << "VIP" << 1.0 << false;
        QTest::newRow("empty") << "" << 1.0 << false;
    }

    void packageMultipliers()
    {
        QFETCH(QString, package);
        QFETCH(double, multiplier);
        QFETCH(bool, packageRow);
        // One person at price 10 keeps the group discount at zero, so only the package can change
        // the outcome.
        const BookingPriceCalculator calc(10.0, std::nullopt, 1, package);
        QCOMPARE(calc.packageMultiplier(), multiplier);
        QCOMPARE(findRow(calc.priceSummary(), Kind::Package) != nullptr, packageRow);
    }

    // The built-in discounts for every group size, the built-in panel rows saying the same,
    // and exactly one of them active.
    void builtInPricingAgreesWithThePanel_data()
    {
        // The prices include 0, to reach the zero-price path, and the non-round 37.37, so
        // fractional results are compared against price × (1 − percent / 100).
        QTest::addColumn<double>("price");
        QTest::newRow("100") << 100.0;
        QTest::newRow("99") << 99.0;
        QTest::newRow("0") << 0.0;
        QTest::newRow("37.37") << 37.37;
    }

    void builtInPricingAgreesWithThePanel()
    {
        QFETCH(double, price);
        // Sizes 1 to 30 cross every step boundary (3/4, 5/6, 9/10) and run well past the last
        // step.
        for (int n = 1; n <= 30; ++n) {
            // With std::nullopt for the tiers, only the built-in steps can decide. The omitted
            // package falls back to the default, which participantsAndPackageCanChange shows is
            // "standard".
            const BookingPriceCalculator calc(price, std::nullopt, n);
            const GroupPrice group = calc.getGroupDiscountForPersons(n);
            QCOMPARE(group.discountPercentage, builtIn(n));
            QCOMPARE(group.pricePerPerson, price * (1.0 - builtIn(n) / 100.0));

            const auto rows = calc.pricingTierInfo();
            // Without server tiers, the info panel always lists the four built-in bands, whatever
            // the group size.
            QCOMPARE(rows.size(), 4);
            int active = 0;
            for (const PricingTierInfoRow &row : rows) {
                if (!row.active)
                    continue;
                ++active;
                QCOMPARE(row.savingsPercent, group.discountPercentage);
                QCOMPARE(row.pricePerPerson, group.pricePerPerson);
            }
            // Exactly one band is active for each size, and its figures equal the group price the
            // calculator charges.
            QCOMPARE(active, 1);
        }
    }

    void builtInPanelRows()
    {
        // Four people fall in the 4-5 band, so that band alone is active.
        const BookingPriceCalculator calc(100.0, std::nullopt, 4);
        const auto rows = calc.pricingTierInfo();
        QStringList texts;
        for (const auto &row : rows)
            texts << QStringLiteral("%1|%2|%3|%4").arg(row.label, row.priceText, row.badgeText).arg(row.active);
        QCOMPARE(texts, (QStringList{"1-3 persons|$100/pp||0", "4-5 persons|$95/pp|Save 5%|1",
                                     "6-9 persons|$90/pp|Save 10%|0", "10+ persons|$85/pp|Save 15%|0"}));
        // The title and footnote are static, so they cannot depend on price, tiers or
        // participants.
        QCOMPARE(BookingPriceCalculator::pricingTierInfoTitle(), QStringLiteral("Group Discount Pricing"));
        QCOMPARE(BookingPriceCalculator::pricingTierInfoFootnote(), QStringLiteral("Larger groups receive better rates!"));
    }

    // getGroupDiscountForPersons over server tiers.
    void groupPriceFromTiers_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("tiers");
        QTest::addColumn<int>("n");
        QTest::addColumn<double>("perPerson");
        QTest::addColumn<double>("percentage");

        // The second tier's null max_persons means it has no upper bound.
        const QString twoTiers = R"([{"min_persons": 2, "max_persons": 5, "price_per_person": 90},
                                     {"min_persons": 6, "max_persons": null, "price_per_person": 80}])";
        // No tier covers 1 person, so the built-in steps apply and give 0%. For 4 people, the 2-5
        // tier applies: (100 − 90) / 100 × 100 = 10.
        QTest::newRow("no tier covers 1: built-in") << 100.0 << twoTiers << 1 << 100.0 << 0.0;
        QTest::newRow("no tier covers 1 at 4 people would") << 100.0 << twoTiers << 4 << 90.0 << 10.0;
        QTest::newRow("open-ended tier") << 100.0 << twoTiers << 60 << 80.0 << 20.0;
        // The first tier in list order whose range covers n is used, even when a later, narrower
        // tier is cheaper. So 3 people pay 95, not 50.
        QTest::newRow("first covering tier wins")
            << 100.0 << R"([{"min_persons": 1, "max_persons": 10, "price_per_person": 95},
                           {"min_persons": 3, "max_persons": 4, "price_per_person": 50}])" << 3 << 95.0 << 5.0;
        // The percentage is derived from the tour price and floored at 0 when a tier costs more.
        // Here 120 against 100 gives 0, not −20, while the per-person price stays 120.
        QTest::newRow("tier above the tour price") << 100.0 << R"([{"min_persons": 1, "price_per_person": 120}])"
                                                   << 2 << 120.0 << 0.0;
        // The derived percentage is capped at 100, although (100 − (−10)) / 100 × 100 would be
        // 110. The tier price itself is kept as −10.
        QTest::newRow("negative tier price is limited to 100 %")
            << 100.0 << R"([{"min_persons": 1, "price_per_person": -10}])" << 1 << -10.0 << 100.0;
        // At tour price 0 a matching tier yields 0%, since no percentage can be derived by
        // dividing by the price. Without a match, the built-in steps still report 5% for 4 people,
        // at a price of 0.
        QTest::newRow("tour price 0 with a matching tier") << 0.0 << R"([{"min_persons": 1, "price_per_person": 0}])"
                                                           << 4 << 0.0 << 0.0;
        QTest::newRow("tour price 0 without a matching tier") << 0.0 << R"([{"min_persons": 9, "price_per_person": 0}])"
                                                              << 4 << 0.0 << 5.0;
        // The tier's discount_percentage field plays no part in the group price; the 10 comes from
        // 90 against 100. Only the panel badge reads that field.
        QTest::newRow("server discount is not used") << 100.0
                                                     << R"([{"min_persons": 1, "price_per_person": 90, "discount_percentage": 20}])"
                                                     << 1 << 90.0 << 10.0;
        // A tier with no price falls back to the tour price, so its derived percentage is 0.
        QTest::newRow("tier without a price uses the tour price") << 100.0 << R"([{"min_persons": 1}])" << 5 << 100.0 << 0.0;
        // Bounds sent as numeric text are read as integers: 5 lies within "4"-"6", and 70 against
        // 100 gives 30%.
        QTest::newRow("min and max as texts") << 100.0 << R"([{"min_persons": "4", "max_persons": "6", "price_per_person": 70}])"
                                              << 5 << 70.0 << 30.0;
        // A tier whose bounds cannot be read is skipped, never widened to everyone.
        QTest::newRow("unreadable min: tier skipped") << 100.0 << R"([{"min_persons": "a few", "max_persons": 2, "price_per_person": 70}])"
                                                      << 1 << 100.0 << 0.0;
        // A real bound with no fraction is read as that integer, so 3.0 means 3 and still excludes
        // a single person.
        QTest::newRow("whole real min 3.0 does not cover 1") << 100.0 << R"([{"min_persons": 3.0, "price_per_person": 70}])"
                                                             << 1 << 100.0 << 0.0;
        // Whole reals are the integers they write (JSON encoders and decimal columns send 2.0).
        const QString wholeReals = R"([{"min_persons": 2.0, "max_persons": 5.0, "price_per_person": 134.1},
                                       {"min_persons": 6.0, "max_persons": null, "price_per_person": 119.2}])";
        // 149 against 134.1 gives (149 − 134.1) / 149 × 100, roughly 10. The expectation uses the
        // same formula so that the floating results match.
        QTest::newRow("whole real bounds cover their range") << 149.0 << wholeReals << 3 << 134.1 << (149.0 - 134.1) / 149.0 * 100;
        QTest::newRow("whole real bounds, lowest") << 149.0 << wholeReals << 2 << 134.1 << (149.0 - 134.1) / 149.0 * 100;
        QTest::newRow("whole real bounds, highest") << 149.0 << wholeReals << 5 << 134.1 << (149.0 - 134.1) / 149.0 * 100;
        QTest::newRow("whole real bounds, the next tier") << 149.0 << wholeReals << 6 << 119.2 << (149.0 - 119.2) / 149.0 * 100;
        QTest::newRow("whole real bounds, below the first") << 149.0 << wholeReals << 1 << 149.0 << 0.0;
        // Text such as "2.0" or "5.00" is also read as a whole bound, so 4 lies inside 2-5.
        QTest::newRow("whole real bounds as text") << 100.0 << R"([{"min_persons": "2.0", "max_persons": "5.00", "price_per_person": 90}])"
                                                   << 4 << 90.0 << 10.0;
        // A bound with a fraction makes its tier unreadable and skipped, so the built-in steps
        // decide; they give 0% for 2 or 3 people.
        QTest::newRow("real min with a fraction: tier skipped") << 100.0 << R"([{"min_persons": 2.5, "price_per_person": 70}])"
                                                                << 3 << 100.0 << 0.0;
        QTest::newRow("real max with a fraction: tier skipped")
            << 100.0 << R"([{"min_persons": 1, "max_persons": 4.5, "price_per_person": 70}])" << 2 << 100.0 << 0.0;
        QTest::newRow("text max with a fraction: tier skipped")
            << 100.0 << R"([{"min_persons": 1, "max_persons": "4.5", "price_per_person": 70}])" << 2 << 100.0 << 0.0;
        QTest::newRow("min as a list: tier skipped") << 100.0 << R"([{"min_persons": [1], "price_per_person": 70}])"
                                                     << 2 << 100.0 << 0.0;
        // With the tier skipped, 99 people fall to the built-in 15%, which gives 85.
        QTest::newRow("unreadable max: tier skipped") << 100.0 << R"([{"min_persons": 1, "max_persons": "many", "price_per_person": 70}])"
                                                      << 99 << 85.0 << 15.0;
        // A boolean is not read as a bound, so its tier is skipped like any other unreadable one.
        QTest::newRow("boolean max: tier skipped") << 100.0 << R"([{"min_persons": 1, "max_persons": true, "price_per_person": 70}])"
                                                   << 2 << 100.0 << 0.0;
        // A skipped tier does not stop the scan; the next readable tier that covers n still
        // applies.
        QTest::newRow("a skipped tier leaves the next one")
            << 100.0 << R"([{"min_persons": "x", "price_per_person": 10}, {"min_persons": 1, "price_per_person": 90}])"
            << 2 << 90.0 << 10.0;
        // Bounds beyond 64 bits read as the nearest end of the range, sent as numbers or as text.
        QTest::newRow("min beyond 64 bits never applies")
            << 100.0 << R"([{"min_persons": 9223372036854775808, "price_per_person": 10}])" << 2 << 100.0 << 0.0;
        // A minimum beyond the signed 64-bit range reads as its largest value, so no group reaches
        // it, and 2 people get the built-in 0%.
        QTest::newRow("min beyond 64 bits as text never applies")
            << 100.0 << R"([{"min_persons": "9223372036854775808", "price_per_person": 10}])" << 2 << 100.0 << 0.0;
        QTest::newRow("min of 21 digits never applies")
            << 100.0 << R"([{"min_persons": 100000000000000000000, "price_per_person": 10}])" << 2 << 100.0 << 0.0;
        QTest::newRow("min of 21 digits as text never applies")
            << 100.0 << R"([{"min_persons": "100000000000000000000", "price_per_person": 10}])" << 2 << 100.0 << 0.0;
        // A minimum below the range reads as the smallest value, so the tier covers everyone: 2
        // people pay 10, which is 90% off.
        QTest::newRow("min below 64 bits applies to all")
            << 100.0 << R"([{"min_persons": -9223372036854775809, "price_per_person": 10}])" << 2 << 10.0 << 90.0;
        QTest::newRow("min below 64 bits as text applies to all")
            << 100.0 << R"([{"min_persons": "-9223372036854775809", "price_per_person": 10}])" << 2 << 10.0 << 90.0;
        // A maximum below the range reads as the smallest value, which lies below the minimum of
        // 1, so the tier covers nobody.
        QTest::newRow("max below 64 bits covers nobody")
            << 100.0 << R"([{"min_persons": 1, "max_persons": -9223372036854775809, "price_per_person": 10}])" << 2 << 100.0 << 0.0;
        QTest::newRow("max below 64 bits as text covers nobody")
            << 100.0 << R"([{"min_persons": 1, "max_persons": "-9223372036854775809", "price_per_person": 10}])" << 2 << 100.0 << 0.0;
        // Array entries that are not objects are skipped, and the object after them still applies:
        // 60 against 100 gives 40%.
        QTest::newRow("elements that are not objects are skipped")
            << 100.0 << R"([3, "tier", null, [1], {"min_persons": 1, "price_per_person": 60}])" << 2 << 60.0 << 40.0;
        // An empty array behaves like no tiers at all, so 6 people get the built-in 10%.
        QTest::newRow("empty list: built-in") << 100.0 << "[]" << 6 << 90.0 << 10.0;
        // A price sent as numeric text is read as a number: 75.5 against 100 gives 24.5%.
        QTest::newRow("price as numeric text") << 100.0 << R"([{"min_persons": 1, "price_per_person": "75.5"}])"
                                               << 1 << 75.5 << 24.5;
        // A price of any other JSON type is treated as missing, so the tour price and 0% apply.
        QTest::newRow("price as a list counts as missing") << 100.0 << R"([{"min_persons": 1, "price_per_person": [1]}])"
                                                           << 1 << 100.0 << 0.0;
    }

    void groupPriceFromTiers()
    {
        QFETCH(double, price);
        QFETCH(QString, tiers);
        QFETCH(int, n);
        QFETCH(double, perPerson);
        QFETCH(double, percentage);
        // n is passed both to the constructor and to the query. tierPrice and
        // tierDiscountPercentage, which use the calculator's own participant count, must therefore
        // agree with getGroupDiscountForPersons.
        const BookingPriceCalculator calc(price, ordered_json::parse(tiers.toStdString()), n);
        const GroupPrice group = calc.getGroupDiscountForPersons(n);
        QCOMPARE(group.pricePerPerson, perPerson);
        QCOMPARE(group.discountPercentage, percentage);
        QCOMPARE(calc.tierPrice(), perPerson);
        QCOMPARE(calc.tierDiscountPercentage(), percentage);
    }

    void tierAbovePriceShowsNoSavings()
    {
        // The tier costs more than the tour price, so the per-person price is 120 and the total is
        // 120 × 2 = 240. With a 0% discount there is no group-price, subtotal or savings row,
        // while the base row still shows the tour price.
        const BookingPriceCalculator calc(100.0, tiers(R"([{"min_persons": 1, "price_per_person": 120}])"), 2);
        QCOMPARE(calc.discount(), 0.0);
        QCOMPARE(calc.totalPrice(), 240.0);
        QCOMPARE(summaryTexts(calc), (QStringList{
            "Base price per person = $100.00",
            "Price per person = $120.00",
            "Participants = \u00d72",
            "Total = $240.00",
        }));
    }

    void tourPriceZeroStillShowsTheBuiltInGroupPrice()
    {
        // At price 0, four people still show the built-in group-price row labelled −5% at $0.00.
        // The savings row is absent because it would save nothing, and the total stays 0.
        const BookingPriceCalculator calc(0.0, std::nullopt, 4);
        const auto rows = calc.priceSummary();
        QVERIFY(findRow(rows, Kind::GroupPrice));
        QCOMPARE(findRow(rows, Kind::GroupPrice)->label, QStringLiteral("Group price (-5%)"));
        QCOMPARE(findRow(rows, Kind::GroupPrice)->value, QStringLiteral("$0.00/pp"));
        QVERIFY(!findRow(rows, Kind::GroupSavings));
        QCOMPARE(calc.totalPrice(), 0.0);
    }

    void unroundedAmounts()
    {
        // A third off: every amount goes out exactly as computed; only texts are rounded.
        const BookingPriceCalculator calc(50.0, tiers(R"([{"min_persons": 1, "price_per_person": 33.333333333333336}])"), 1);
        // The discount stays the exact double 50 − 33.333333333333336 rather than being rounded to
        // cents. Rounding happens only in the texts: savings show as −$16.67 and the label shows
        // 33%.
        QCOMPARE(calc.discount(), 50.0 - 33.333333333333336);
        QVERIFY(calc.discount() != 16.67);
        QCOMPARE(findRow(calc.priceSummary(), Kind::GroupSavings)->value, QStringLiteral("-$16.67"));
        QCOMPARE(findRow(calc.priceSummary(), Kind::GroupPrice)->label, QStringLiteral("Group price (-33%)"));
    }

    void serverPanelRows_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("tiers");
        QTest::addColumn<int>("n");
        // Each expected row is label|price|badge|active, in the same format that serverPanelRows
        // builds.
        QTest::addColumn<QStringList>("rows"); // label|price|badge|active

        // When readable tiers exist, the panel lists them even if none covers n, so no row is
        // active and no built-in bands are substituted. Badges are derived from the prices (10%
        // and 20%), and a null or absent max prints as "6+".
        QTest::newRow("neither row covers 1")
            << 100.0 << R"([{"min_persons": 2, "max_persons": 5, "price_per_person": 90}, {"min_persons": 6, "price_per_person": 80}])"
            << 1 << QStringList{"2-5 persons|$90/pp|Save 10%|0", "6+ persons|$80/pp|Save 20%|0"};
        // A positive discount_percentage from the server sets the badge, overriding the 10% that
        // the prices would give.
        QTest::newRow("server badge wins over the prices")
            << 100.0 << R"([{"min_persons": 1, "max_persons": 4, "price_per_person": 90, "discount_percentage": 20}])"
            << 2 << QStringList{"1-4 persons|$90/pp|Save 20%|1"};
        // A badge sent as the text "12.5" is read as a number and rounded half away from zero, to
        // 13.
        QTest::newRow("badge as text rounded half away")
            << 100.0 << R"([{"min_persons": 1, "price_per_person": 90, "discount_percentage": "12.5"}])"
            << 1 << QStringList{"1+ person|$90/pp|Save 13%|1"};
        // An unreadable badge falls back to the derived value: 75 against 100 gives "Save 25%".
        QTest::newRow("unreadable badge falls back to the prices")
            << 100.0 << R"([{"min_persons": 1, "price_per_person": 75, "discount_percentage": "lots"}])"
            << 1 << QStringList{"1+ person|$75/pp|Save 25%|1"};
        // A zero or negative server badge is hidden rather than replaced by a derived one. Equal
        // bounds print as a count, "1 person" in the singular and "4 persons" otherwise.
        QTest::newRow("zero or negative badge hidden")
            << 100.0 << R"([{"min_persons": 1, "max_persons": 1, "price_per_person": 90, "discount_percentage": 0},
                           {"min_persons": 4, "max_persons": 4, "price_per_person": 90, "discount_percentage": -3}])"
            << 4 << QStringList{"1 person|$90/pp||0", "4 persons|$90/pp||1"};
        // A tier without a price shows the tour price, and its derived saving of 0 gives no badge.
        QTest::newRow("tier without price shows the tour price")
            << 100.0 << R"([{"min_persons": 1, "max_persons": 3}])"
            << 1 << QStringList{"1-3 persons|$100/pp||1"};
        // 120.4 prints as $120, and a price above the tour price yields no badge.
        QTest::newRow("price above the tour price: no badge")
            << 100.0 << R"([{"min_persons": 1, "price_per_person": 120.4}])"
            << 1 << QStringList{"1+ person|$120/pp||1"};
        // At tour price 0 no badge is derived, since there is no price to compare against.
        QTest::newRow("tour price 0: no derived badge")
            << 0.0 << R"([{"min_persons": 1, "price_per_person": 0}])"
            << 1 << QStringList{"1+ person|$0/pp||1"};
        // The clamped minimum appears in the label as the largest signed 64-bit value. The badge
        // is still derived (90%), but the row is not active for 2 people.
        QTest::newRow("min beyond 64 bits")
            << 100.0 << R"([{"min_persons": 9223372036854775808, "price_per_person": 10}])"
            << 2 << QStringList{"9223372036854775807+ persons|$10/pp|Save 90%|0"};
        QTest::newRow("min beyond 64 bits as text")
            << 100.0 << R"([{"min_persons": "9223372036854775808", "price_per_person": 10}])"
            << 2 << QStringList{"9223372036854775807+ persons|$10/pp|Save 90%|0"};
        // A maximum beyond the range also clamps to the largest signed 64-bit value, so the row
        // covers 2 people and is active.
        QTest::newRow("max beyond 64 bits")
            << 100.0 << R"([{"min_persons": 1, "max_persons": 18446744073709551615, "price_per_person": 10}])"
            << 2 << QStringList{"1-9223372036854775807 persons|$10/pp|Save 90%|1"};
        QTest::newRow("max beyond 64 bits as text")
            << 100.0 << R"([{"min_persons": 1, "max_persons": "18446744073709551615", "price_per_person": 10}])"
            << 2 << QStringList{"1-9223372036854775807 persons|$10/pp|Save 90%|1"};
        // Rows with unreadable or fractional bounds are left out of the panel, leaving only the 4+
        // row, which is active for 4 people.
        QTest::newRow("unreadable bounds: only readable rows")
            << 100.0 << R"([{"min_persons": "some", "price_per_person": 10}, {"min_persons": 2, "max_persons": 3.5},
                           {"min_persons": 4, "price_per_person": 80}])"
            << 4 << QStringList{"4+ persons|$80/pp|Save 20%|1"};
        QTest::newRow("whole real bounds")
            << 149.0 << R"([{"min_persons": 2.0, "max_persons": 5.0, "price_per_person": 134.1},
                           {"min_persons": 6.0, "max_persons": null, "price_per_person": 119.2}])"
            << 3 << QStringList{"2-5 persons|$134/pp|Save 10%|1", "6+ persons|$119/pp|Save 20%|0"};
        QTest::newRow("whole real bounds as text, one person")
            << 100.0 << R"([{"min_persons": "1.0", "max_persons": "1.00", "price_per_person": 90}])"
            << 1 << QStringList{"1 person|$90/pp|Save 10%|1"};
        QTest::newRow("bounds with a fraction: rows skipped")
            << 100.0 << R"([{"min_persons": 2.5, "price_per_person": 10}, {"min_persons": 1, "max_persons": "3.5"},
                           {"min_persons": 4.0, "price_per_person": 80}])"
            << 4 << QStringList{"4+ persons|$80/pp|Save 20%|1"};
        // When no tier has readable bounds, the panel shows the four built-in bands instead.
        QTest::newRow("no readable bounds: built-in rows")
            << 100.0 << R"([{"min_persons": "some", "price_per_person": 10}])"
            << 1 << QStringList{"1-3 persons|$100/pp||1", "4-5 persons|$95/pp|Save 5%|0", "6-9 persons|$90/pp|Save 10%|0",
                                "10+ persons|$85/pp|Save 15%|0"};
        // A list of only non-objects also yields the built-in bands; 10 people make the last band
        // active.
        QTest::newRow("only non-objects: built-in rows")
            << 100.0 << R"(["1-3", 4])"
            << 10 << QStringList{"1-3 persons|$100/pp||0", "4-5 persons|$95/pp|Save 5%|0", "6-9 persons|$90/pp|Save 10%|0",
                                 "10+ persons|$85/pp|Save 15%|1"};
    }

    void serverPanelRows()
    {
        QFETCH(double, price);
        QFETCH(QString, tiers);
        QFETCH(int, n);
        QFETCH(QStringList, rows);
        const BookingPriceCalculator calc(price, ordered_json::parse(tiers.toStdString()), n);
        QStringList texts;
        for (const auto &row : calc.pricingTierInfo())
            texts << QStringLiteral("%1|%2|%3|%4").arg(row.label, row.priceText, row.badgeText).arg(row.active);
        QCOMPARE(texts, rows);
    }

    // A lower bound beyond 64 bits is a group nobody books, sent as a number or as text alike.
    void hugeMinimumNeverApplies_data()
    {
        QTest::addColumn<QString>("tiers");
        QTest::newRow("number") << R"([{"min_persons": 9223372036854775808, "price_per_person": 10}])";
        QTest::newRow("text") << R"([{"min_persons": "9223372036854775808", "price_per_person": 10}])";
    }

    void hugeMinimumNeverApplies()
    {
        QFETCH(QString, tiers);
        const BookingPriceCalculator calc(100.0, ordered_json::parse(tiers.toStdString()), 2);
        // The clamped minimum leaves 2 people at full price, so the button shows 100 × 2 = $200.
        // QList::value(0) returns a default row when the list is empty, so a missing row fails the
        // label check instead of crashing.
        QCOMPARE(calc.confirmButtonText(), QStringLiteral("Confirm Booking - $200"));
        QCOMPARE(calc.pricingTierInfo().value(0).label, QStringLiteral("9223372036854775807+ persons"));
        QCOMPARE(calc.pricingTierInfo().value(0).active, false);
    }

    void participantsAndPackageCanChange()
    {
        // The two-argument constructor starts at 1 participant and the "standard" package, so the
        // total is just the tour price.
        BookingPriceCalculator calc(100.0, std::nullopt);
        QCOMPARE(calc.participants(), 1);
        QCOMPARE(calc.packageType(), QStringLiteral("standard"));
        QCOMPARE(calc.totalPrice(), 100.0);
        // The setters update later results. Ten people get the built-in 15%, so 85 × 1.6 × 10 =
        // 1360, and the discount is 1600 − 1360 = 240.
        calc.setParticipants(10);
        calc.setPackageType(QStringLiteral("vip"));
        QCOMPARE(calc.totalPrice(), 85.0 * 1.6 * 10);
        QCOMPARE(calc.discount(), 100.0 * 1.6 * 10 - 85.0 * 1.6 * 10);
    }

    void fromADetailedTour()
    {
        TourDetailEntity tour;
        tour.price = 200.0;
        tour.pricingTiers = ordered_json::parse(R"([{"min_persons": 1, "price_per_person": 150}])");
        // The entity's price and pricingTiers feed the calculator: 150 × 3 = 450, and (200 − 150)
        // / 200 × 100 = 25%.
        const BookingPriceCalculator calc(tour, 3);
        QCOMPARE(calc.totalPrice(), 450.0);
        QCOMPARE(calc.tierDiscountPercentage(), 25.0);
    }

    // The details page's group price table.
    void groupPriceTable_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("tiers"); // "<absent>" for none
        // Each expected row is label|price|savings|highlighted, as groupPriceTable formats it.
        QTest::addColumn<QStringList>("rows"); // label|price|savings|highlighted

        // With no tiers, the details table shows the built-in bands. Unlike the booking panel, it
        // prints prices without "/pp", shows a dash for no saving, and highlights the last row
        // regardless of any group size.
        QTest::newRow("built-in for 100") << 100.0 << "<absent>"
            << QStringList{"1-3 persons|$100|-|0", "4-5 persons|$95|Save 5%|0", "6-9 persons|$90|Save 10%|0",
                           "10+ persons|$85|Save 15%|1"};
        // An empty array also yields the built-in bands. Prices are rounded to whole dollars: 99 ×
        // 0.95 = 94.05 gives $94, 89.1 gives $89 and 84.15 gives $84.
        QTest::newRow("built-in for 99") << 99.0 << "[]"
            << QStringList{"1-3 persons|$99|-|0", "4-5 persons|$94|Save 5%|0", "6-9 persons|$89|Save 10%|0",
                           "10+ persons|$84|Save 15%|1"};
        // The text price "80.50" rounds to $81, and the discount 12.5 rounds to 13%.
        QTest::newRow("text price and fractional discount") << 100.0
            << R"([{"min_persons": 10, "max_persons": null, "price_per_person": "80.50", "discount_percentage": 12.5}])"
            << QStringList{"10+ persons|$81|Save 13%|1"};
        // The table never derives savings from prices: zero, negative or missing
        // discount_percentage all show a dash, even for the row at 80. Equal bounds print as "5-5
        // persons" here, unlike in the panel.
        QTest::newRow("no discount shown as dash") << 100.0
            << R"([{"min_persons": 1, "max_persons": 2, "price_per_person": 100, "discount_percentage": 0},
                  {"min_persons": 3, "max_persons": 4, "price_per_person": 90, "discount_percentage": -2},
                  {"min_persons": 5, "max_persons": 5, "price_per_person": 80}])"
            << QStringList{"1-2 persons|$100|-|0", "3-4 persons|$90|-|0", "5-5 persons|$80|-|1"};
        // Tier prices are shown as sent, even above the tour price.
        QTest::newRow("prices are not compared with the tour price") << 100.0
            << R"([{"min_persons": 1, "max_persons": 3, "price_per_person": 130}])"
            << QStringList{"1-3 persons|$130|-|1"};
        // Only the last item is highlighted, whatever its bounds or price.
        QTest::newRow("highlight is the last item whatever its numbers") << 100.0
            << R"([{"min_persons": 10, "price_per_person": 70}, {"min_persons": 1, "max_persons": 3, "price_per_person": 95}])"
            << QStringList{"10+ persons|$70|-|0", "1-3 persons|$95|-|1"};
        // A maximum beyond 64 bits, sent as text, clamps to the largest signed value in the label.
        QTest::newRow("bounds beyond 64 bits as text") << 100.0
            << R"([{"min_persons": "1", "max_persons": "18446744073709551615", "price_per_person": 90}])"
            << QStringList{"1-9223372036854775807 persons|$90|-|1"};
        // An item with unreadable bounds is dropped, so the remaining 1-3 row becomes the last and
        // is highlighted.
        QTest::newRow("unreadable bounds: item skipped") << 100.0
            << R"([{"min_persons": 1, "max_persons": 3, "price_per_person": 95}, {"min_persons": "4 or so", "price_per_person": 90}])"
            << QStringList{"1-3 persons|$95|-|1"};
        // 134.1 shows as $134 and 119.2 as $119. Both show a dash because the items carry no
        // discount_percentage.
        QTest::newRow("whole real bounds") << 149.0
            << R"([{"min_persons": 2.0, "max_persons": 5.0, "price_per_person": 134.1},
                  {"min_persons": 6.0, "max_persons": null, "price_per_person": 119.2}])"
            << QStringList{"2-5 persons|$134|-|0", "6+ persons|$119|-|1"};
        QTest::newRow("whole real bounds as text") << 100.0
            << R"([{"min_persons": "2.0", "max_persons": "5.00", "price_per_person": 90}])"
            << QStringList{"2-5 persons|$90|-|1"};
        // The item with a fractional minimum is dropped, leaving only the 6+ row, which is
        // highlighted.
        QTest::newRow("a bound with a fraction: item skipped") << 100.0
            << R"([{"min_persons": 2.5, "max_persons": 5, "price_per_person": 95}, {"min_persons": 6, "price_per_person": 90}])"
            << QStringList{"6+ persons|$90|-|1"};
        // The non-object entry is skipped. The missing price falls back to the tour price ($100),
        // and the unreadable discount shows a dash.
        QTest::newRow("broken items") << 100.0
            << R"(["x", {"min_persons": 2, "max_persons": 4, "discount_percentage": "n/a"}])"
            << QStringList{"2-4 persons|$100|-|1"};
    }

    void groupPriceTable()
    {
        QFETCH(double, price);
        QFETCH(QString, tiers);
        QFETCH(QStringList, rows);
        // The "<absent>" marker gives a default-constructed RawJsonList, while every other value
        // is parsed first; rows 429 and 432 expect the same built-in bands from both.
        const RawJsonList list = tiers == QLatin1String("<absent>") ? RawJsonList{} : RawJsonList{ordered_json::parse(tiers.toStdString())};
        QStringList texts;
        for (const auto &row : groupPriceTableRows(price, list))
            texts << QStringLiteral("%1|%2|%3|%4").arg(row.groupLabel, row.perPerson, row.savings).arg(row.highlighted);
        QCOMPARE(texts, rows);
    }
};

// QTEST_GUILESS_MAIN supplies main, which creates a non-GUI application object and runs every slot
// of this class.
QTEST_GUILESS_MAIN(TestBookingPricing)
#include "tst_booking_pricing.moc"
