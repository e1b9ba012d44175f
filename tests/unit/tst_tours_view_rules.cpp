// What the tours tab shows, as tables: every text and colour rule of a tour card, the grid's
// columns for a width, the active-filter chips' labels, and the filter sheet's choice rules.
#include "features/tours/presentation/filters/tour_filter_options.h"
#include "features/tours/presentation/filters/tour_filter_selection.h"
#include "features/tours/presentation/models/tour_list_model.h"
#include "features/tours/presentation/pages/tour_grid_layout.h"
#include "features/tours/presentation/widgets/tour_card_presenter.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <limits>

#include <optional>

namespace {

// Builds the one tour every test starts from, so each test changes only the fields it checks. The
// hard difficulty fixes the colour that modelRolesCarryTheCard expects, and the price of 80 is the
// sale price that the discount rows compare with a full price.
TourEntity baseTour()
{
    TourEntity tour;
    tour.id = 7;
    tour.title = QStringLiteral("Gavia Pass Classic");
    tour.slug = QStringLiteral("gavia-pass-classic");
    tour.price = 80;
    tour.durationDays = 3;
    tour.difficultyLevel = QStringLiteral("hard");
    tour.tourType = QStringLiteral("guided");
    tour.maxParticipants = 12;
    tour.totalBookings = 12;
    return tour;
}

// Makes count tours whose ids and titles run from `from` upward. For example, numberedTours(16,
// 15) gives ids 16 to 30, titled "Tour 16" to "Tour 30". The model test relies on this to check
// which row holds which id after an append.
QList<TourEntity> numberedTours(int from, int count)
{
    QList<TourEntity> tours;
    // A count of zero or less leaves the loop unentered and returns an empty list.
    for (int i = 0; i < count; ++i) {
        TourEntity tour = baseTour();
        tour.id = from + i;
        tour.title = QStringLiteral("Tour %1").arg(from + i);
        tours << tour;
    }
    return tours;
}

} // namespace

// QTest runs each private slot as a test. A slot ending in _data builds the table of rows for the
// slot of the same name, which then runs once per row and reads each column with QFETCH.
class TestToursViewRules : public QObject {
    Q_OBJECT

private slots:
    // ---- the card ----------------------------------------------------------------------------

    void priceAndDiscount_data()
    {
        // The discount column takes a std::optional, so a missing full price differs from a full
        // price of zero.
        QTest::addColumn<double>("price");
        QTest::addColumn<std::optional<double>>("originalPrice");
        QTest::addColumn<bool>("discounted");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("struck");
        QTest::addColumn<QString>("shown");

        // The badge is (full − price) / full as a whole percent: (100 − 80) / 100 gives "-20%".
        // The full price is struck through with a dollar sign, while the shown price has none.
        QTest::newRow("100 to 80") << 80.0 << std::optional<double>(100) << true << "-20%" << "$100" << "80";
        // There is a badge and a struck price only when a full price exists and is strictly above
        // the price. The equal and lower rows keep both texts empty and discounted false.
        QTest::newRow("no full price") << 80.0 << std::optional<double>() << false << "" << "" << "80";
        QTest::newRow("full price equal") << 80.0 << std::optional<double>(80) << false << "" << "" << "80";
        QTest::newRow("full price below") << 80.0 << std::optional<double>(60) << false << "" << "" << "80";
        // 617.5 rounds away from zero to "618" for display. The badge still uses the unrounded
        // price: (1235 − 617.5) / 1235 is exactly 50%.
        QTest::newRow("halves away from zero") << 617.5 << std::optional<double>(1235.0) << true << "-50%" << "$1235" << "618";
        QTest::newRow("a third off") << 1000.0 << std::optional<double>(1500.0) << true << "-33%" << "$1500" << "1000";
        // A 0.1% cut still counts as discounted and shows "-0%". The displayed 99.9 rounds up to
        // "100", the same figure as the struck price.
        QTest::newRow("tiny discount") << 99.9 << std::optional<double>(100.0) << true << "-0%" << "$100" << "100";
        // A price of zero still takes the discount branch, and (50 − 0) / 50 gives "-100%".
        QTest::newRow("free tour") << 0.0 << std::optional<double>(50.0) << true << "-100%" << "$50" << "0";
    }

    void priceAndDiscount()
    {
        QFETCH(double, price);
        QFETCH(std::optional<double>, originalPrice);
        QFETCH(bool, discounted);
        QFETCH(QString, badge);
        QFETCH(QString, struck);
        QFETCH(QString, shown);
        TourEntity tour = baseTour();
        tour.price = price;
        tour.originalPrice = originalPrice;
        // The presenter is a free function from tour to view, so each row needs only a tour and no
        // model.
        const TourCardView card = tour_card::present(tour);
        QCOMPARE(card.discounted, discounted);
        QCOMPARE(card.discountText, badge);
        QCOMPARE(card.originalPriceText, struck);
        QCOMPARE(card.priceText, shown);
    }

    void difficultyColours_data()
    {
        QTest::addColumn<QString>("difficulty");
        QTest::addColumn<QColor>("colour");
        // Each level matches regardless of case, as the "Hard" and "CHALLENGING" rows show, and
        // "challenging" takes the same colour as "hard".
        QTest::newRow("easy") << "easy" << QColor::fromRgba(0xFF4CAF50);
        QTest::newRow("moderate") << "moderate" << QColor::fromRgba(0xFFFF9800);
        QTest::newRow("Hard") << "Hard" << QColor::fromRgba(0xFFF44336);
        QTest::newRow("CHALLENGING") << "CHALLENGING" << QColor::fromRgba(0xFFF44336);
        QTest::newRow("extreme") << "extreme" << QColor::fromRgba(0xFF9C27B0);
        // An unknown level, an empty one, or one with surrounding blanks all fall to the same
        // fallback colour. Blanks are not trimmed, so " hard " does not match "hard".
        QTest::newRow("Expert") << "Expert" << QColor::fromRgba(0xFF9E9E9E);
        QTest::newRow("empty") << "" << QColor::fromRgba(0xFF9E9E9E);
        QTest::newRow("with blanks") << " hard " << QColor::fromRgba(0xFF9E9E9E);
    }

    void difficultyColours()
    {
        QFETCH(QString, difficulty);
        QFETCH(QColor, colour);
        TourEntity tour = baseTour();
        tour.difficultyLevel = difficulty;
        const TourCardView card = tour_card::present(tour);
        QCOMPARE(card.difficultyColor, colour);
        // The colour lookup ignores case, but the label keeps the exact text, blanks included.
        QCOMPARE(card.difficultyText, difficulty); // shown as received, not lower-cased
    }

    void distanceChip_data()
    {
        QTest::addColumn<std::optional<double>>("distance");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("text");
        // The chip shows only for a distance strictly above zero. Absent, zero and negative values
        // all hide it with empty text.
        QTest::newRow("absent") << std::optional<double>() << false << "";
        QTest::newRow("zero") << std::optional<double>(0) << false << "";
        QTest::newRow("negative") << std::optional<double>(-3) << false << "";
        QTest::newRow("12.6") << std::optional<double>(12.6) << true << "13 km";
        // A distance is rounded to whole kilometres, with halves rounded up. Any positive distance
        // shows, so 0.4 gives a visible "0 km".
        QTest::newRow("12.5 rounds up") << std::optional<double>(12.5) << true << "13 km";
        QTest::newRow("0.4 rounds to 0") << std::optional<double>(0.4) << true << "0 km";
        QTest::newRow("142") << std::optional<double>(142) << true << "142 km";
    }

    void distanceChip()
    {
        QFETCH(std::optional<double>, distance);
        QFETCH(bool, shown);
        QFETCH(QString, text);
        TourEntity tour = baseTour();
        tour.distanceKm = distance;
        const TourCardView card = tour_card::present(tour);
        QCOMPARE(card.showsDistance, shown);
        QCOMPARE(card.distanceText, text);
    }

    void ratingAndBookings_data()
    {
        QTest::addColumn<std::optional<double>>("rating");
        QTest::addColumn<int>("bookings");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("ratingText");
        QTest::addColumn<QString>("bookingsText");
        // A rating of zero hides the rating the same way an absent one does, and the booking text
        // is then empty as well.
        QTest::newRow("absent") << std::optional<double>() << 12 << false << "" << "";
        QTest::newRow("zero") << std::optional<double>(0) << 12 << false << "" << "";
        QTest::newRow("4.26") << std::optional<double>(4.26) << 12 << true << "4.3" << "(12)";
        // The rating always has one decimal, so 5 becomes "5.0". Bookings sit in parentheses and
        // show even when there are zero.
        QTest::newRow("5") << std::optional<double>(5) << 0 << true << "5.0" << "(0)";
        // 4.25 is exact in binary, so this row tests the tie rule itself: the half goes up to
        // "4.3".
        QTest::newRow("4.25 halves up") << std::optional<double>(4.25) << 3 << true << "4.3" << "(3)";
    }

    void ratingAndBookings()
    {
        QFETCH(std::optional<double>, rating);
        QFETCH(int, bookings);
        QFETCH(bool, shown);
        QFETCH(QString, ratingText);
        QFETCH(QString, bookingsText);
        TourEntity tour = baseTour();
        tour.averageRating = rating;
        tour.totalBookings = bookings;
        const TourCardView card = tour_card::present(tour);
        QCOMPARE(card.showsRating, shown);
        QCOMPARE(card.ratingText, ratingText);
        QCOMPARE(card.bookingsText, bookingsText);
    }

    void badgesCategoryImageAndDuration()
    {
        TourEntity tour = baseTour();
        tour.isFeatured = true;
        tour.originalPrice = 100;
        tour.category = CategoryEntity{2, QStringLiteral("Road"), QStringLiteral("road")};
        tour.featuredImage = QStringLiteral("http://127.0.0.1:1/api/v1/media/tours/7.png");
        tour.durationDays = 1;
        tour.durationHours = 2;
        TourCardView card = tour_card::present(tour);
        QCOMPARE(card.id, 7);
        QCOMPARE(card.title, QStringLiteral("Gavia Pass Classic"));
        QVERIFY(card.featured);
        // A featured tour with a full price above its price sets both flags at once, so neither
        // badge hides the other.
        QVERIFY(card.discounted); // both badges
        QVERIFY(card.hasCategory);
        QCOMPARE(card.categoryName, QStringLiteral("Road"));
        QCOMPARE(card.imageUrl, QStringLiteral("http://127.0.0.1:1/api/v1/media/tours/7.png"));
        // Days and hours join as "N days, M hours" with no singular form, so one day still reads
        // "1 days".
        QCOMPARE(card.durationText, QStringLiteral("1 days, 2 hours"));

        tour.isFeatured = false;
        // Resetting each optional field checks the card's fallback for a missing value, not for an
        // empty one.
        tour.category.reset();
        tour.featuredImage.reset();
        tour.durationDays = 0;
        tour.durationHours.reset();
        card = tour_card::present(tour);
        QVERIFY(!card.featured);
        QVERIFY(!card.hasCategory);
        QCOMPARE(card.imageUrl, QString()); // the placeholder
        // Zero days with no hours gives empty text, not "0 days".
        QCOMPARE(card.durationText, QString()); // the pill still shows, empty
    }

    // ---- the grid ----------------------------------------------------------------------------

    void gridLayout_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<qreal>("padding");
        QTest::addColumn<qreal>("ratio");
        // The breakpoints are strict above 1200, 900 and 600, and inclusive at 400. 1200.5 gets
        // four columns, but 1200 gets three.
        QTest::newRow("1250") << 1250.0 << 4 << 24.0 << 0.7;
        QTest::newRow("1200.5") << 1200.5 << 4 << 24.0 << 0.7;
        QTest::newRow("1200") << 1200.0 << 3 << 20.0 << 0.68;
        QTest::newRow("901") << 901.0 << 3 << 20.0 << 0.68;
        // 900 and 901 both give three columns; only the padding and the ratio change at this step.
        QTest::newRow("900") << 900.0 << 3 << 18.0 << 0.66;
        QTest::newRow("601") << 601.0 << 3 << 18.0 << 0.66;
        QTest::newRow("600") << 600.0 << 2 << 16.0 << 0.65;
        QTest::newRow("400") << 400.0 << 2 << 16.0 << 0.65;
        // Any width below 400 gives one column with a taller ratio, and that includes a width of
        // zero.
        QTest::newRow("399.9") << 399.9 << 1 << 12.0 << 1.1;
        QTest::newRow("399") << 399.0 << 1 << 12.0 << 1.1;
        QTest::newRow("0") << 0.0 << 1 << 12.0 << 1.1;
    }

    void gridLayout()
    {
        QFETCH(qreal, width);
        QFETCH(int, columns);
        QFETCH(qreal, padding);
        QFETCH(qreal, ratio);
        const TourGridLayout layout = TourGridLayout::forWidth(width);
        QCOMPARE(layout.columns, columns);
        QCOMPARE(layout.padding, padding);
        QCOMPARE(layout.aspectRatio, ratio);
        // The spacing stays the same at every width; only the columns, padding and ratio depend on
        // it.
        QCOMPARE(layout.spacing, 14.0);
    }

    // ---- filters -----------------------------------------------------------------------------

    void sortChipLabels_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("label");
        QTest::newRow("featured") << "featured" << "Featured";
        QTest::newRow("price-low") << "price-low" << "Price: Low to High";
        QTest::newRow("price-high") << "price-high" << "Price: High to Low";
        QTest::newRow("duration-short") << "duration-short" << "Duration: Short";
        QTest::newRow("duration-long") << "duration-long" << "Duration: Long";
        QTest::newRow("difficulty") << "difficulty" << "By Difficulty";
        // A key with no label is returned as it stands, so a chip always has text.
        QTest::newRow("unknown") << "newest" << "newest";
        // Keys match case-sensitively. "Featured" passes through unchanged and only happens to
        // equal the label of "featured".
        QTest::newRow("other case") << "Featured" << "Featured";
    }

    void sortChipLabels()
    {
        QFETCH(QString, key);
        QFETCH(QString, label);
        QCOMPARE(tour_filters::sortByLabel(key), label);
    }

    // The sheet's values are the keys sent as filters, and their order is the order shown. The
    // chip labels above are shorter than these sheet labels: "Duration: Short" against "Duration:
    // Short to Long".
    void sheetOptionsAreWhatTheApiTakes()
    {
        QStringList difficulties;
        for (const tour_filters::Option &option : tour_filters::difficultyOptions())
            difficulties << option.value + u'=' + option.label;
        QCOMPARE(difficulties, (QStringList{"easy=Easy", "moderate=Moderate", "hard=Hard", "extreme=Extreme"}));
        QStringList sorts;
        for (const tour_filters::Option &option : tour_filters::sortOptions())
            sorts << option.value + u'=' + option.label;
        QCOMPARE(sorts, (QStringList{"featured=Featured", "price-low=Price: Low to High", "price-high=Price: High to Low",
                                     "duration-short=Duration: Short to Long", "duration-long=Duration: Long to Short",
                                     "difficulty=Difficulty"}));
        // TourFilterSelection exposes its sort options to QML as variant maps. The second map's
        // "color" entry must hold the same colour value as the "easy" difficulty.
        QCOMPARE(TourFilterSelection::sortOptions().at(1).toMap().value("color").value<QColor>(), QColor::fromRgba(0xFF4CAF50));
    }

    void sheetChoiceRules()
    {
        TourFilterSelection selection;
        // The spy is made before the first setter, so it records every change from then on.
        QSignalSpy changed(&selection, &TourFilterSelection::changed);
        selection.setDifficulty(QStringLiteral("hard"));
        selection.setSortBy(QStringLiteral("price-low"));

        selection.toggleDifficulty(QStringLiteral("hard")); // the chosen one again: none
        QCOMPARE(selection.difficulty(), QString());
        // The first toggle cleared the choice, so this one sets "hard" again before the
        // replacement is checked.
        selection.toggleDifficulty(QStringLiteral("hard"));
        selection.toggleDifficulty(QStringLiteral("easy")); // another: replaces it
        QCOMPARE(selection.difficulty(), QStringLiteral("easy"));

        // Sorting does not toggle: choosing the current sort keeps it, because some sort is always
        // meant to stay chosen until clearAll.
        selection.selectSortBy(QStringLiteral("price-low")); // the chosen one again: kept
        QCOMPARE(selection.sortBy(), QStringLiteral("price-low"));
        selection.selectSortBy(QStringLiteral("featured"));
        QCOMPARE(selection.sortBy(), QStringLiteral("featured"));

        // Counting from here makes the final check cover only the signals that clearAll emits.
        const int before = changed.size();
        selection.clearAll();
        QCOMPARE(selection.difficulty(), QString());
        QCOMPARE(selection.sortBy(), QString());
        QVERIFY(changed.size() > before);
    }

    // ---- the list model ----------------------------------------------------------------------

    void modelAppendsPagesAndResetsForAFirstPage()
    {
        TourListModel model;
        // The tester checks every row signal and count for consistency. In QtTest mode a broken
        // rule fails this test rather than only logging a warning.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

        model.reset(numberedTours(1, 15));
        QCOMPARE(model.rowCount(), 15);
        // Loading a first page emits a model reset, not a row insert.
        QCOMPARE(reset.size(), 1);

        // The next page is on its way: one more row, of its own kind.
        model.setLoadingMore(true);
        QCOMPARE(model.rowCount(), 16);
        // The extra row is told apart by its kind role. Every tour role on it comes back empty or
        // false, so a delegate bound to those roles gets no stale tour data.
        QCOMPARE(model.data(model.index(15), TourListModel::KindRole).toString(), QStringLiteral("loadingMore"));
        QCOMPARE(model.tourIdAt(15), QString()); // no tour: nothing to open
        QCOMPARE(model.data(model.index(15), TourListModel::TourIdRole).toString(), QString());
        QCOMPARE(model.data(model.index(15), TourListModel::TitleRole).toString(), QString());
        QCOMPARE(model.data(model.index(15), TourListModel::DiscountedRole).toBool(), false);
        QCOMPARE(inserted.size(), 1);

        // It arrives: appended after the rows shown, without a reset.
        model.append(numberedTours(16, 15));
        QCOMPARE(model.rowCount(), 30);
        QCOMPARE(reset.size(), 1);
        QCOMPARE(removed.size(), 1);
        QCOMPARE(inserted.size(), 2);
        // The rowsInserted arguments are the parent, the first row and the last row. Rows 15 to 29
        // are the 15 new tours, placed where the loading row had been.
        QCOMPARE(inserted.last().at(1).toInt(), 15);
        QCOMPARE(inserted.last().at(2).toInt(), 29);
        QCOMPARE(model.tourIdAt(0), QStringLiteral("1"));
        QCOMPARE(model.tourIdAt(29), QStringLiteral("30"));
        QCOMPARE(model.data(model.index(29), TourListModel::TitleRole).toString(), QStringLiteral("Tour 30"));
        QCOMPARE(model.data(model.index(29), TourListModel::KindRole).toString(), QStringLiteral("tour"));

        // A new first page replaces everything.
        model.reset(numberedTours(100, 3));
        QCOMPARE(reset.size(), 2);
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.tourIdAt(0), QStringLiteral("100"));
        // A row past the end yields an invalid QVariant rather than a default value.
        QVERIFY(!model.data(model.index(3), TourListModel::TitleRole).isValid()); // out of range
    }

    void modelRolesCarryTheCard()
    {
        TourListModel model;
        TourEntity tour = baseTour();
        tour.originalPrice = 100;
        tour.distanceKm = 12.6;
        tour.averageRating = 4.26;
        model.reset({tour});
        // roleNames maps each role to the name QML binds to, so a renamed entry would silently
        // break the delegate's binding.
        const QHash<int, QByteArray> names = model.roleNames();
        QCOMPARE(names.value(TourListModel::DiscountTextRole), QByteArray("discountText"));
        const QModelIndex row = model.index(0);
        // Each role returns the same text the presenter gives for the same tour, such as "-20%"
        // for a full price of 100 against 80.
        QCOMPARE(model.data(row, TourListModel::DiscountTextRole).toString(), QStringLiteral("-20%"));
        QCOMPARE(model.data(row, TourListModel::DistanceTextRole).toString(), QStringLiteral("13 km"));
        QCOMPARE(model.data(row, TourListModel::RatingTextRole).toString(), QStringLiteral("4.3"));
        QCOMPARE(model.data(row, TourListModel::DifficultyColorRole).value<QColor>(), QColor::fromRgba(0xFFF44336));
        QCOMPARE(model.data(row, TourListModel::OriginalPriceTextRole).toString(), QStringLiteral("$100"));
    }

    // The id reaches QML as its decimal text: whole past 2^53, where a JavaScript number is not.
    void modelIdsAreTheirDecimalText()
    {
        TourListModel model;
        TourEntity first = baseTour();
        first.id = Q_INT64_C(9007199254740992);
        TourEntity second = baseTour();
        // The two ids differ by one just above 2^53, where a double cannot tell them apart. As
        // numbers in QML they would become equal.
        second.id = Q_INT64_C(9007199254740993);
        TourEntity lowest = baseTour();
        // The lowest qint64 checks that the sign and all nineteen digits survive the conversion to
        // text.
        lowest.id = std::numeric_limits<qint64>::min();
        model.reset({first, second, lowest});
        const QVariant role = model.data(model.index(1), TourListModel::TourIdRole);
        // The role must carry a QString, not an integer that QML would convert into a number.
        QCOMPARE(role.typeId(), QMetaType::QString);
        QCOMPARE(role.toString(), QStringLiteral("9007199254740993"));
        QCOMPARE(model.tourIdAt(0), QStringLiteral("9007199254740992"));
        QCOMPARE(model.tourIdAt(1), QStringLiteral("9007199254740993"));
        QCOMPARE(model.tourIdAt(2), QStringLiteral("-9223372036854775808"));
    }
};

// QTEST_MAIN supplies main(): it creates the application object and runs every test slot, together
// with its data rows.
QTEST_MAIN(TestToursViewRules)
#include "tst_tours_view_rules.moc"
