// What the tour details page shows of a loaded tour: the gallery list and its counter, the price
// texts of the header and booking bar, the key-fact chips with the page's own difficulty
// colours, which sections appear and in what order, the included lines, the locations and the
// review boxes.
#include "core/theme/app_theme.h"
#include "core/theme/material_colors.h"
#include "features/tours/data/models/tour_model.h"
#include "features/tours/presentation/details/included_lines.h"
#include "features/tours/presentation/details/review_cards.h"
#include "features/tours/presentation/details/tour_details_content.h"
#include "features/tours/presentation/details/tour_gallery.h"
#include "features/tours/presentation/details/tour_locations.h"
#include "features/tours/presentation/details/tour_price_texts.h"
#include "features/tours/presentation/details/tour_quick_facts.h"
#include "features/tours/presentation/details/tour_sections.h"

#include <QTest>

using nlohmann::ordered_json;

namespace {

// A detailed tour with only its required members, then whatever `extra` adds or replaces.
TourDetailEntity tour(const ordered_json &extra = ordered_json::object())
{
    // The base members every read needs; the tour reader is expected to accept this object as it
    // stands, so each row below varies only what it adds through `extra`.
    ordered_json json = {
        {"id", 7}, {"title", "Gavia"}, {"slug", "gavia"}, {"price", 100}, {"duration_days", 1},
        {"difficulty_level", "hard"}, {"tour_type", "day"}, {"max_participants", 12}, {"is_featured", false},
        {"total_bookings", 0}, {"description", "A ride."},
    };
    // Each key of `extra` overwrites the base member of the same name in place or is appended. A
    // null in `extra` is stored as JSON null rather than erasing the key, which is how the
    // locations check passes a null ending location.
    for (const auto &entry : extra.items())
        json[entry.key()] = entry.value();
    // The read can throw on a malformed member, so every JSON text in the tables below must stay a
    // readable tour once merged over the base.
    return TourDetailModel::fromJson(json);
}

// Turns a colour into a word so that expectations read as names. The theme primary is checked
// before the palette, so it wins if it ever equals one of the palette colours.
QString colorName(const QColor &color)
{
    if (color == AppTheme::primary())
        return QStringLiteral("primary");
    // Matches on the full ARGB value, so a palette colour with a different alpha falls through to
    // the hex form.
    switch (color.rgba()) {
    case material_colors::blue: return QStringLiteral("blue");
    case material_colors::green: return QStringLiteral("green");
    case material_colors::orange: return QStringLiteral("orange");
    case material_colors::purple: return QStringLiteral("purple");
    case material_colors::red: return QStringLiteral("red");
    // An unnamed colour prints as its #AARRGGBB text, so a failing comparison shows the actual
    // value.
    default: return color.name(QColor::HexArgb);
    }
}

// Each chip becomes "icon:text:colour", for example "groups:Max 12:orange", so one list comparison
// checks the order, the texts and the colours together.
QStringList describe(const QList<QuickFactChip> &chips)
{
    QStringList out;
    for (const QuickFactChip &chip : chips)
        out << chip.icon + ':' + chip.text + ':' + colorName(chip.color);
    return out;
}

// Maps the visible sections to their string keys, so that both the order and the membership can be
// compared as one list.
QStringList keys(const QList<TourSection> &sections)
{
    QStringList out;
    for (TourSection section : sections)
        out << tourSectionKey(section);
    return out;
}

} // namespace

class TestTourDetailsPresenters : public QObject {
    Q_OBJECT

private slots:
    // The gallery puts the featured image first, then the gallery images in order, with no removal
    // of duplicates. Only a null or missing featured image is left out.
    void gallery_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QStringList>("expected");
        // The base tour has neither member, so the list is empty.
        QTest::newRow("no images at all") << R"({})" << QStringList{};
        QTest::newRow("featured image only") << R"({"featured_image": "f.png"})" << QStringList{"f.png"};
        QTest::newRow("featured first, then the gallery")
            << R"({"featured_image": "f.png", "gallery_images": ["a.png", "b.png"]})"
            << QStringList{"f.png", "a.png", "b.png"};
        QTest::newRow("the featured image repeated in the gallery counts twice")
            << R"({"featured_image": "f.png", "gallery_images": ["f.png", "a.png"]})"
            << QStringList{"f.png", "f.png", "a.png"};
        // An empty string is still a present featured image and keeps its slot; only null drops
        // it, as the next row shows.
        QTest::newRow("an empty featured address still comes first")
            << R"({"featured_image": "", "gallery_images": ["a.png"]})" << QStringList{"", "a.png"};
        QTest::newRow("a null featured image, gallery only")
            << R"({"featured_image": null, "gallery_images": ["a.png", "a.png"]})" << QStringList{"a.png", "a.png"};
    }

    void gallery()
    {
        QFETCH(QString, json);
        QFETCH(QStringList, expected);
        // The row's JSON text is parsed and merged over the base tour, so each row lists only the
        // members it cares about.
        QCOMPARE(galleryImages(tour(ordered_json::parse(json.toStdString()))), expected);
    }

    // The counter is 1-based and wraps the index modulo the count in both directions; a count of
    // zero gives empty text.
    void counter_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first") << 0 << 5 << "1/5";
        QTest::newRow("second") << 1 << 5 << "2/5";
        QTest::newRow("last") << 4 << 5 << "5/5";
        QTest::newRow("one image") << 0 << 1 << "1/1";
        // 5 mod 5 is 0, which shows as "1/5".
        QTest::newRow("past the end wraps") << 5 << 5 << "1/5";
        // -1 must land on the last image, 4, giving "5/5". Plain C++ `%` would give -1 here, so
        // the wrap has to add the count back.
        QTest::newRow("before the start wraps") << -1 << 5 << "5/5";
        // With no images there is no counter text at all, not "1/0" or "0/0".
        QTest::newRow("no images") << 0 << 0 << "";
    }

    void counter()
    {
        QFETCH(int, index);
        QFETCH(int, count);
        QFETCH(QString, expected);
        QCOMPARE(galleryCounterText(index, count), expected);
    }

    // Prices are rounded half away from zero, prefixed with "$" and written without separators.
    // The discount fields fill in only when original_price is above the price.
    void priceTexts_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("price");
        QTest::addColumn<bool>("discounted");
        QTest::addColumn<QString>("fullPrice");
        QTest::addColumn<QString>("badge");
        QTest::newRow("no full price") << R"({"price": 129})" << "$129" << false << "" << "";
        QTest::newRow("full price equal to the price") << R"({"price": 100, "original_price": 100})" << "$100" << false << ""
                                                       << "";
        // A full price below the price counts as no discount, like an equal one.
        QTest::newRow("full price below the price") << R"({"price": 100, "original_price": 90})" << "$100" << false << ""
                                                    << "";
        // (100 - 80) / 100 = 20%, so the badge reads "Save 20%" and the old price appears as
        // "$100".
        QTest::newRow("discounted") << R"({"price": 80, "original_price": 100})" << "$80" << true << "$100"
                                    << "Save 20% - Limited Time Offer!";
        QTest::newRow("halves away from zero") << R"({"price": 1299.5})" << "$1300" << false << "" << "";
        // The price text "87.5" is read as a number and rounds to $88. The saving is (100 - 87.5)
        // / 100 = 12.5%, which rounds half away from zero to 13%.
        QTest::newRow("a price as text, a rounded saving")
            << R"({"price": "87.5", "original_price": 100})" << "$88" << true << "$100"
            << "Save 13% - Limited Time Offer!";
        QTest::newRow("a large price has no separator") << R"({"price": 12345.4})" << "$12345" << false << "" << "";
    }

    void priceTexts()
    {
        QFETCH(QString, json);
        const TourPriceTexts texts = tourPriceTexts(tour(ordered_json::parse(json.toStdString())));
        // QTEST compares with the current row's column of the same name.
        QTEST(texts.price, "price");
        QTEST(texts.discounted, "discounted");
        QTEST(texts.fullPrice, "fullPrice");
        QTEST(texts.saveBadge, "badge");
    }

    // The chips come in a fixed order: days, difficulty, distance, group size, age. Distance and
    // age show only when present; group size shows only when above zero.
    void chips_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("one day, no distance, no age")
            << R"({"duration_days": 1, "difficulty_level": "hard", "max_participants": 12})"
            << QStringList{"schedule:1 days:primary", "fitness_center:hard:red", "groups:Max 12:orange"};
        QTest::newRow("every chip")
            << R"({"duration_days": 3, "difficulty_level": "Easy", "distance_km": 12.4, "max_participants": 8, "min_age": 14})"
            << QStringList{"schedule:3 days:primary", "fitness_center:Easy:green", "route:12 km:blue", "groups:Max 8:orange",
                           "person:Age 14+:purple"};
        // A max_participants of 0 drops the "Max" chip, but a min_age of 0 is present and still
        // shows "Age 0+". Presence decides, not the value.
        QTest::newRow("no Max chip at 0, Age 0+ shows")
            << R"({"difficulty_level": "moderate", "max_participants": 0, "min_age": 0})"
            << QStringList{"schedule:1 days:primary", "fitness_center:moderate:orange", "person:Age 0+:purple"};
        // Distance 0 is present, so "0 km" shows. The unknown difficulty "x" takes the blue
        // fallback.
        QTest::newRow("a distance of 0 is shown, halves round up")
            << R"({"difficulty_level": "x", "distance_km": 0, "max_participants": 0})"
            << QStringList{"schedule:1 days:primary", "fitness_center:x:blue", "route:0 km:blue"};
        // A distance given as text is parsed; 12.5 rounds half away from zero to 13.
        QTest::newRow("distance 12.5 reads 13 km, as text")
            << R"({"difficulty_level": "CHALLENGING", "distance_km": "12.5", "max_participants": 0})"
            << QStringList{"schedule:1 days:primary", "fitness_center:CHALLENGING:red", "route:13 km:blue"};
        // The days chip shows duration_days as it is, even 0. duration_hours makes no chip.
        QTest::newRow("zero days") << R"({"duration_days": 0, "duration_hours": 4, "difficulty_level": "easy", "max_participants": 0})"
                                   << QStringList{"schedule:0 days:primary", "fitness_center:easy:green"};
    }

    void chips()
    {
        QFETCH(QString, json);
        QFETCH(QStringList, expected);
        QCOMPARE(describe(quickFactChips(tour(ordered_json::parse(json.toStdString())))), expected);
    }

    // Difficulty names match case-insensitively. Easy is green, moderate is orange, hard and
    // challenging are red, and anything else is blue.
    void difficultyColours_data()
    {
        QTest::addColumn<QString>("difficulty");
        QTest::addColumn<QString>("colour");
        QTest::newRow("easy") << "easy" << "green";
        QTest::newRow("Moderate") << "Moderate" << "orange";
        QTest::newRow("HARD") << "HARD" << "red";
        QTest::newRow("Challenging") << "Challenging" << "red";
        // This page's own mapping: "extreme" has no entry of its own and falls to blue.
        QTest::newRow("extreme is blue here") << "extreme" << "blue";
        QTest::newRow("Expert") << "Expert" << "blue";
        // An empty difficulty also falls to blue.
        QTest::newRow("empty") << "" << "blue";
    }

    void difficultyColours()
    {
        QFETCH(QString, difficulty);
        QFETCH(QString, colour);
        QCOMPARE(colorName(detailsDifficultyColor(difficulty)), colour);
    }

    // Overview and pricing always show. Each other section shows only when its member has content,
    // and the output order is the page's fixed order, whatever the JSON order is.
    void sections_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("nothing optional") << R"({})" << QStringList{"overview", "pricing"};
        // Empty strings and empty lists count as absent, so none of these members brings a
        // section.
        QTest::newRow("empty texts and lists bring nothing")
            << R"({"highlights": "", "itinerary_items": [], "whats_included": [], "accommodation_types": [],
                   "what_to_bring": [], "requirements": [], "equipment_items": [], "trip_logistics": [],
                   "pricing_tiers": [], "starting_location": "", "ending_location": "", "reviews": []})"
            << QStringList{"overview", "pricing"};
        // The keys are written in roughly the reverse of the page's order, so the expected list
        // proves that the order comes from the page and not from the JSON. A single empty
        // itinerary object still counts as content.
        QTest::newRow("everything, in the page's order")
            << R"({"reviews": [{"id": 1, "customer_name": "A", "rating": 5, "comment": "Good"}],
                   "ending_location": "B", "trip_logistics": ["x"], "equipment_items": ["x"], "requirements": ["x"],
                   "what_to_bring": ["x"], "accommodation_types": ["x"], "whats_included": ["x"],
                   "whats_not_included": ["y"], "itinerary_items": [{}], "highlights": "h"})"
            << QStringList{"overview", "highlights", "itinerary", "included", "accommodation", "whatToBring",
                           "requirements", "equipment", "logistics", "pricing", "locations", "reviews"};
        // The included section depends on included content only; a not-included list by itself
        // does not open it.
        QTest::newRow("a not-included text alone brings no included block")
            << R"({"whats_not_included": ["Bike rental"]})" << QStringList{"overview", "pricing"};
        // included_services is read when whats_included is absent, and that alone is enough to
        // show the included section.
        QTest::newRow("an included text from the fallback list")
            << R"({"included_services": ["Guide"]})" << QStringList{"overview", "included", "pricing"};
        // One location out of the two is enough for the locations section.
        QTest::newRow("only an ending location")
            << R"({"ending_location": "Bormio"})" << QStringList{"overview", "pricing", "locations"};
    }

    void sections()
    {
        QFETCH(QString, json);
        QFETCH(QStringList, expected);
        QCOMPARE(keys(visibleSections(tour(ordered_json::parse(json.toStdString())))), expected);
    }

    // Overview has no icon, which the page shows as an empty string.
    void sectionTitlesAndIcons()
    {
        QCOMPARE(tourSectionTitle(TourSection::Overview), QStringLiteral("Overview"));
        QCOMPARE(tourSectionIcon(TourSection::Overview), QString());
        QCOMPARE(tourSectionTitle(TourSection::ImportantInformation), QStringLiteral("Important Information"));
        QCOMPARE(tourSectionTitle(TourSection::GroupPricing), QStringLiteral("Group Discount Pricing"));
        QCOMPARE(tourSectionIcon(TourSection::WhatToBring), QStringLiteral("backpack"));
        QCOMPARE(tourSectionIcon(TourSection::Requirements), QStringLiteral("rule"));
        QCOMPARE(tourSectionIcon(TourSection::Equipment), QStringLiteral("sports"));
    }

    // The text is split at newlines and every piece made only of whitespace is dropped. The pieces
    // that are kept are not trimmed.
    void included_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("blank pieces are skipped") << "A\n\n  \nB" << QStringList{"A", "B"};
        // The first piece is blank and dropped; "  C" keeps its leading spaces.
        QTest::newRow("leading blanks are kept") << "  \n  C" << QStringList{"  C"};
        // A piece holding only a tab counts as blank; "D  " keeps its trailing spaces.
        QTest::newRow("tabs and trailing blanks count as blank") << "\t\nD  " << QStringList{"D  "};
        QTest::newRow("one line") << "Guide" << QStringList{"Guide"};
        // An empty text gives no lines at all, not one empty line.
        QTest::newRow("empty") << "" << QStringList{};
    }

    void included()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        QCOMPARE(includedLines(text), expected);
        // A missing text gives an empty list as well.
        QVERIFY(includedLines(std::nullopt).isEmpty());
    }

    // The included items are unwrapped from {"item": ...} objects and their blank entries are
    // dropped. showsExcluded follows whether a not-included text exists at all.
    void includedFromTheTourLists()
    {
        const TourDetailsContent content = tourDetailsContent(tour(ordered_json::parse(
            R"({"whats_included": [{"item": "Guide"}, "", "  ", "Van"], "whats_not_included": ["Bike rental"]})")));
        // "" and "  " become blank lines in the joined text and are skipped, which leaves two
        // lines.
        QCOMPARE(content.includedLines, (QStringList{"Guide", "Van"}));
        QCOMPARE(content.excludedLines, QStringList{"Bike rental"});
        QVERIFY(content.showsExcluded);
        // A not-included text of blank lines still brings its heading, with no lines under it.
        const TourDetailsContent blanks = tourDetailsContent(tour(ordered_json::parse(
            R"({"whats_included": ["Guide"], "whats_not_included": [" ", ""]})")));
        QVERIFY(blanks.showsExcluded);
        QVERIFY(blanks.excludedLines.isEmpty());
        // Without any not-included member, the excluded block stays hidden.
        QVERIFY(!tourDetailsContent(tour(ordered_json::parse(R"({"whats_included": ["Guide"]})"))).showsExcluded);
    }

    // The start comes first, green with play_circle_outline; the end is red with a flag. Empty or
    // null locations make no item.
    void locations()
    {
        auto describeLocations = [](const TourDetailEntity &t) {
            QStringList out;
            for (const TourLocationItem &item : tourLocations(t))
                out << item.label + ':' + item.location + ':' + item.icon + ':' + colorName(item.color);
            return out;
        };
        QCOMPARE(describeLocations(tour({{"starting_location", "Bormio"}, {"ending_location", "Livigno"}})),
                 (QStringList{"Starting Point:Bormio:play_circle_outline:green", "Ending Point:Livigno:flag:red"}));
        QCOMPARE(describeLocations(tour({{"ending_location", "Livigno"}})),
                 QStringList{"Ending Point:Livigno:flag:red"});
        // An empty start and a null end give no items, so the page has nothing to list.
        QCOMPARE(describeLocations(tour({{"starting_location", ""}, {"ending_location", nullptr}})), QStringList{});
    }

    // The avatar letter is the name's first character in upper case, or "?" for an empty name.
    // Filled stars are the rating clamped to the range 0 to 5.
    void reviews_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("rating");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<int>("filled");
        QTest::newRow("rating 0") << "giulia" << 0 << "G" << 0;
        QTest::newRow("rating 3") << "Marco" << 3 << "M" << 3;
        // A rating of 7 is clamped to five filled stars.
        QTest::newRow("rating 7 fills five") << "ana" << 7 << "A" << 5;
        QTest::newRow("a negative rating fills none") << "Bo" << -2 << "B" << 0;
        // é is upper-cased to É, so case mapping goes beyond ASCII.
        QTest::newRow("an accented letter") << QStringLiteral("élodie") << 5 << QStringLiteral("É") << 5;
        // The bicycle emoji is a surrogate pair in UTF-16. The letter is the whole code point, not
        // the first 16-bit unit.
        QTest::newRow("a character outside the basic plane stays whole")
            << QStringLiteral("\U0001F6B4 Rider") << 4 << QStringLiteral("\U0001F6B4") << 4;
        QTest::newRow("an empty name") << "" << 4 << "?" << 4;
    }

    void reviews()
    {
        QFETCH(QString, name);
        QFETCH(int, rating);
        // The fields are given in order: id, name, country, rating, title, comment, date.
        const QList<ReviewCard> cards = reviewCards({ReviewEntity{1, name, QStringLiteral("Italy"), rating,
                                                                  QStringLiteral("Title"), QStringLiteral("Nice"),
                                                                  QStringLiteral("2025-01-10")}});
        QCOMPARE(cards.size(), 1);
        QTEST(cards.first().avatarLetter, "letter");
        QTEST(cards.first().filledStars, "filled");
        QCOMPARE(cards.first().name, name);
        QCOMPARE(cards.first().comment, QStringLiteral("Nice"));
        // The date passes through as the given text, with no parsing or reformatting.
        QCOMPARE(cards.first().date, std::optional<QString>(QStringLiteral("2025-01-10")));
    }

    // Cards keep the input order rather than sorting by rating or date, and the date is free text
    // that may be missing.
    void reviewWithoutDateKeepsTheOrder()
    {
        const QList<ReviewCard> cards = reviewCards({ReviewEntity{1, "B", {}, 5, {}, "x", {}},
                                                     ReviewEntity{2, "A", {}, 1, {}, "y", QStringLiteral("last week")}});
        QCOMPARE(cards.size(), 2);
        QCOMPARE(cards[0].name, QStringLiteral("B"));
        QVERIFY(!cards[0].date.has_value());
        QCOMPARE(cards[1].date, std::optional<QString>(QStringLiteral("last week")));
    }

    // The whole content of a rich tour, as the page's widgets receive it.
    void contentOfARichTour()
    {
        // The rich tour exercises every derived value: the itinerary distance 21 becomes "21 km",
        // requirement colour "green" becomes the palette green, and category "Safety Equipment"
        // gets the "shield" icon. Tier price "80.50" rounds to $81, discount 12.5 rounds to "Save
        // 13%", and a null max_persons reads "10+".
        const TourDetailsContent content = tourDetailsContent(tour(ordered_json::parse(R"({
            "price": 80, "original_price": 100, "featured_image": "f.png", "gallery_images": ["a.png"],
            "short_description": "", "highlights": "Hairpins",
            "itinerary_items": [{"title": "Climb", "distance": 21}],
            "what_to_bring": ["Water bottle"], "requirements": [{"item": "Fit", "color": "green"}],
            "equipment_items": [{"category": "Safety Equipment", "items": ["Helmet"]}],
            "accommodation_types": ["Guesthouse"], "trip_logistics": [{"title": "Meet", "content": "08:30"}],
            "pricing_tiers": [{"min_persons": 10, "max_persons": null, "price_per_person": "80.50", "discount_percentage": 12.5}],
            "starting_location": "Bormio",
            "reviews": [{"id": 1, "customer_name": "giulia", "rating": 4, "comment": "Good"}]
        })")));
        QCOMPARE(content.title, QStringLiteral("Gavia"));
        // The price texts reach the widgets as a map keyed "price", "fullPrice" and "saveBadge".
        QCOMPARE(content.prices.value("price").toString(), QStringLiteral("$80"));
        QCOMPARE(content.prices.value("fullPrice").toString(), QStringLiteral("$100"));
        QCOMPARE(content.prices.value("saveBadge").toString(), QStringLiteral("Save 20% - Limited Time Offer!"));
        QCOMPARE(content.galleryImages, (QStringList{"f.png", "a.png"}));
        // short_description is present but empty: hasShortDescription follows presence, so it is
        // true with an empty text.
        QVERIFY(content.hasShortDescription);
        QCOMPARE(content.shortDescription, QString());
        // The 11 sections are overview, highlights, itinerary, accommodation, whatToBring,
        // requirements, equipment, logistics, pricing, locations and reviews. There is no included
        // section, because the JSON has no included member.
        QCOMPARE(content.sections.size(), 11);
        QCOMPARE(content.sections.first().toMap().value("title").toString(), QStringLiteral("Overview"));
        QCOMPARE(content.itinerary.first().toMap().value("distance").toString(), QStringLiteral("21 km"));
        // An itinerary item with no highlights reports hasHighlights as false rather than leaving
        // the key out.
        QCOMPARE(content.itinerary.first().toMap().value("hasHighlights").toBool(), false);
        QCOMPARE(content.whatToBring.first().toMap().value("text").toString(), QStringLiteral("Water bottle"));
        QCOMPARE(content.requirements.first().toMap().value("accent").value<QColor>(), QColor::fromRgba(material_colors::green));
        const QVariantMap group = content.equipment.first().toMap();
        QVERIFY(group.value("group").toBool());
        QCOMPARE(group.value("icon").toString(), QStringLiteral("shield"));
        QCOMPARE(group.value("lines").toStringList(), QStringList{"Helmet"});
        QCOMPARE(content.accommodation.first().toMap().value("icon").toString(), QStringLiteral("house"));
        // Logistics entries reach the page marked as info boxes.
        QCOMPARE(content.logistics.first().toMap().value("infoBox").toBool(), true);
        const QVariantMap row = content.pricingRows.first().toMap();
        QCOMPARE(row.value("groupLabel").toString(), QStringLiteral("10+ persons"));
        QCOMPARE(row.value("perPerson").toString(), QStringLiteral("$81"));
        QCOMPARE(row.value("savings").toString(), QStringLiteral("Save 13%"));
        // The single tier, 10+ persons, is marked highlighted.
        QVERIFY(row.value("highlighted").toBool());
        // Only the starting location is set, so one location item results.
        QCOMPARE(content.locations.size(), 1);
        QCOMPARE(content.reviews.first().toMap().value("avatarLetter").toString(), QStringLiteral("G"));
        // The review JSON has no review_date, so its card reports no date.
        QCOMPARE(content.reviews.first().toMap().value("hasDate").toBool(), false);
    }

    // With no pricing_tiers, a default table of four rows is built from the price, with discounts
    // of 0, 5, 10 and 15 percent.
    void contentWithoutTiersUsesTheDefaultTable()
    {
        const TourDetailsContent content = tourDetailsContent(tour({{"price", 99}}));
        QStringList rows;
        for (const QVariant &row : content.pricingRows)
            rows << row.toMap().value("groupLabel").toString() + ' ' + row.toMap().value("perPerson").toString() + ' '
                        + row.toMap().value("savings").toString() + (row.toMap().value("highlighted").toBool() ? " *" : "");
        // With price 99: 99 × 0.95 = 94.05 → $94, 99 × 0.90 = 89.1 → $89, and 99 × 0.85 = 84.15 →
        // $84. The first row shows "-" for no saving, and only the last row is highlighted, marked
        // " *".
        QCOMPARE(rows, (QStringList{"1-3 persons $99 -", "4-5 persons $94 Save 5%", "6-9 persons $89 Save 10%",
                                    "10+ persons $84 Save 15% *"}));
        // The base tour has no short_description, so the flag is false here.
        QVERIFY(!content.hasShortDescription);
    }
};

// Uses a core application rather than a GUI one, so the colour and text checks run without a
// display.
QTEST_GUILESS_MAIN(TestTourDetailsPresenters)
#include "tst_tour_details_presenters.moc"
