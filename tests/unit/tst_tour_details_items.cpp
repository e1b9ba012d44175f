// The item readers of the tour details sections over the raw JSON lists of a tour: itinerary
// days, the three icon lists, accommodation cards and logistics entries, including members of
// other types than the sections expect (shown by their text form or skipped, never refused).
#include "core/theme/app_theme.h"
#include "core/theme/material_colors.h"
#include "features/tours/presentation/details/accommodation_options.h"
#include "features/tours/presentation/details/icon_list_entries.h"
#include "features/tours/presentation/details/itinerary_days.h"
#include "features/tours/presentation/details/logistics_entries.h"

#include <QTest>

using nlohmann::ordered_json;

namespace {

// Parses with nlohmann ordered_json, so object members keep the order they are written in; this is
// the order the object text forms in the expected rows follow, such as "{note: no item, color:
// green}". Malformed text would throw, and every row supplies a well-formed literal.
RawJsonList list(const char *json)
{
    return ordered_json::parse(json);
}

// The palette name of a colour the presenters hand out.
QString colorName(const QColor &color)
{
    // Primary is checked before the switch, so if the theme's primary ever equals one of the
    // material values it is still reported as "primary". Any colour outside the table falls to its
    // #AARRGGBB hex form, so an unexpected colour shows up plainly in a failed comparison.
    const QRgb rgba = color.rgba();
    if (color == AppTheme::primary())
        return QStringLiteral("primary");
    switch (rgba) {
    case material_colors::blue: return QStringLiteral("blue");
    case material_colors::green: return QStringLiteral("green");
    case material_colors::orange: return QStringLiteral("orange");
    case material_colors::purple: return QStringLiteral("purple");
    case material_colors::red: return QStringLiteral("red");
    case material_colors::amber: return QStringLiteral("amber");
    default: return color.name(QColor::HexArgb);
    }
}

// "day|title|description|distance|highlights", "-" for an absent optional.
QStringList describe(const QList<ItineraryDay> &days)
{
    // An absent optional prints "-" while a present empty string stays empty, so "1|A||-|-" reads
    // as day 1, title A, empty description, no distance, no highlights.
    QStringList out;
    for (const ItineraryDay &day : days)
        out << QStringList{day.dayNumber, day.title, day.description, day.distance.value_or("-"),
                           day.highlights.value_or("-")}.join('|');
    return out;
}

// "group:<name>:<accent>:<icon>:<line;line>" or "line:<text>:<accent>".
QStringList describe(const QList<IconListEntry> &entries)
{
    QStringList out;
    for (const IconListEntry &entry : entries) {
        // Lines are joined with ';', so a group with no lines ends in a bare colon, as in
        // "group:Extras:blue:backpack:".
        if (entry.form == IconListEntry::Form::Group)
            out << QStringList{"group", entry.text, colorName(entry.accent), entry.icon, entry.lines.join(';')}.join(':');
        else
            out << QStringList{"line", entry.text, colorName(entry.accent)}.join(':');
    }
    return out;
}

// "type|description|icon|colour".
QStringList describe(const QList<AccommodationOption> &options)
{
    QStringList out;
    // The description sits between two '|' and is empty when the option has none, as in
    // "Guesthouse||house|orange".
    for (const AccommodationOption &option : options)
        out << QStringList{option.type, option.description, option.icon, colorName(option.color)}.join('|');
    return out;
}

// "box:<title or ->:<text>" or "bullet:<text>".
QStringList describe(const QList<LogisticsEntry> &entries)
{
    QStringList out;
    for (const LogisticsEntry &entry : entries) {
        // The title comes before the text, so a text that itself holds colons, like "08:30 at the
        // square.", still compares as one whole string.
        if (entry.form == LogisticsEntry::Form::InfoBox)
            out << QStringLiteral("box:") + entry.title.value_or("-") + ':' + entry.text;
        else
            out << QStringLiteral("bullet:") + entry.text;
    }
    return out;
}

} // namespace

// Each reader is tested as a data-driven pair: the _data slot adds rows of json and expected
// lines, and QTest runs the slot with the same name once per row, fetching both columns by name.
class TestTourDetailsItems : public QObject {
    Q_OBJECT

private slots:
    void itinerary_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QStringList>("expected");

        // With no day number, each day gets its one-based position in the list.
        QTest::newRow("day numbers default to the position")
            << R"([{"title": "A"}, {"title": "B"}, {"title": "C"}])"
            << QStringList{"1|A||-|-", "2|B||-|-", "3|C||-|-"};
        // A given number does not shift the count: the day after day 5 is still 2, its own
        // position.
        QTest::newRow("a day number in first place, the next by position")
            << R"([{"day_number": 5, "title": "A"}, {"title": "B"}])"
            << QStringList{"5|A||-|-", "2|B||-|-"};
        // A null number falls back to the position, while a string or a float is kept in its text
        // form, so 3.0 stays "3.0" rather than becoming 3.
        QTest::newRow("a null day number counts as absent")
            << R"([{"day_number": null}, {"day_number": "Day 2"}, {"day_number": 3.0}])"
            << QStringList{"1|||-|-", "Day 2|||-|-", "3.0|||-|-"};
        // Distance gets " km" after the value's text form: 42.5 gives "42.5 km", the string "42"
        // gives "42 km", and 42.0 keeps its ".0"; a missing distance gives "-".
        QTest::newRow("distance from the value's text form")
            << R"([{"distance": 42.5}, {"distance": "42"}, {"distance": 42.0}, {"distance": 42}, {}])"
            << QStringList{"1|||42.5 km|-", "2|||42 km|-", "3|||42.0 km|-", "4|||42 km|-", "5|||-|-"};
        QTest::newRow("a null distance shows no pill")
            << R"([{"distance": null}])" << QStringList{"1|||-|-"};
        // A list is shown in its text form "[a, b]", while an empty string and null both count as
        // no highlights.
        QTest::newRow("highlights: a list, an empty text, null, a text")
            << R"([{"highlights": ["a", "b"]}, {"highlights": ""}, {"highlights": null}, {"highlights": "Summit"}])"
            << QStringList{"1|||-|[a, b]", "2|||-|-", "3|||-|-", "4|||-|Summit"};
        QTest::newRow("description shown as sent")
            << R"([{"title": "Climb", "description": "Steady climb.", "distance": 21}])"
            << QStringList{"1|Climb|Steady climb.|21 km|-"};
        // Members of other types: their text form.
        QTest::newRow("a title that is a number, a description that is an object")
            << R"([{"title": 7, "description": {"text": "x"}}, {"title": true, "description": ["p", 2]}])"
            << QStringList{"1|7|{text: x}|-|-", "2|true|[p, 2]|-|-"};
        // Elements that are not objects: a day titled with the text form; null is skipped but
        // still counts for the positions after it.
        QTest::newRow("elements that are not objects")
            << R"(["Rest day", null, 12, ["x"], {"title": "Back on the bike"}])"
            << QStringList{"1|Rest day||-|-", "3|12||-|-", "4|[x]||-|-", "5|Back on the bike||-|-"};
        // An empty list reads as no days.
        QTest::newRow("empty list") << "[]" << QStringList{};
    }

    // The QByteArray from toUtf8 lives to the end of the full expression, so constData stays valid
    // while list parses it.
    void itinerary()
    {
        QFETCH(QString, json);
        QFETCH(QStringList, expected);
        QCOMPARE(describe(itineraryDays(list(json.toUtf8().constData()))), expected);
    }

    // The readers also accept std::nullopt, for a tour that sends no list at all.
    void itineraryWithoutAList()
    {
        QVERIFY(itineraryDays(std::nullopt).isEmpty());
        // Not a list at all (the reader refuses this, but the section never trusts it).
        QVERIFY(itineraryDays(list(R"({"title": "A"})")).isEmpty());
    }

    void iconList_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QStringList>("expected");

        // A bare string becomes a line with the primary accent.
        QTest::newRow("a plain text: primary dot")
            << R"(["Water bottle"])" << QStringList{"line:Water bottle:primary"};
        // A known category on an object that has an item still sets the accent: a safety category
        // gives green.
        QTest::newRow("an object with a safety category: green")
            << R"([{"item": "Helmet", "category": "Safety Equipment"}])" << QStringList{"line:Helmet:green"};
        // A known category's colour wins over the given "red": cycling gives blue and the
        // pedal_bike icon, and items may mix strings with objects holding an item.
        QTest::newRow("category override wins over the colour, group icon and lines")
            << R"([{"category": "Cycling Equipment", "items": ["Gloves", {"item": "Pump"}], "color": "red"}])"
            << QStringList{"group:Cycling Equipment:blue:pedal_bike:Gloves;Pump"};
        // For an unknown category the colour comes from "color", and the icon is the section icon
        // passed to the reader. Here "PRIMARY" gives blue, not the primary accent.
        QTest::newRow("an unknown category keeps the colour and the section icon")
            << R"([{"category": "Extras", "items": [], "color": "PRIMARY"}])"
            << QStringList{"group:Extras:blue:backpack:"};
        // Without "items" the object is a line rather than a group: its text is the whole object's
        // text form, and its accent still comes from the category.
        QTest::newRow("a category without items is a line")
            << R"([{"category": "Support"}])" << QStringList{"line:{category: Support}:orange"};
        // Category names match in any case: "support" gives orange and support_agent.
        QTest::newRow("support group")
            << R"([{"category": "support", "items": ["Medical form signed"]}])"
            << QStringList{"group:support:orange:support_agent:Medical form signed"};
        // The safety category gives green and shield, overriding the given "blue".
        QTest::newRow("safety group")
            << R"([{"category": "SAFETY EQUIPMENT", "items": ["Helmet", "Lights"], "color": "blue"}])"
            << QStringList{"group:SAFETY EQUIPMENT:green:shield:Helmet;Lights"};
        // Colour names match in any case. "teal", null or no colour give the primary accent, while
        // the name "primary" maps to blue.
        QTest::newRow("accent colours, any case")
            << R"([{"item": "a", "color": "Blue"}, {"item": "b", "color": "green"}, {"item": "c", "color": "ORANGE"},
                   {"item": "d", "color": "purple"}, {"item": "e", "color": "red"}, {"item": "f", "color": "teal"},
                   {"item": "g", "color": null}, {"item": "h"}, {"item": "i", "color": "primary"}])"
            << QStringList{"line:a:blue", "line:b:green", "line:c:orange", "line:d:purple", "line:e:red",
                           "line:f:primary", "line:g:primary", "line:h:primary", "line:i:blue"};
        // Without an item, or with a null item, the line shows the whole object's text form, and
        // its own colour still applies.
        QTest::newRow("a line object without item shows its text form")
            << R"([{"note": "no item", "color": "green"}, {"item": null}])"
            << QStringList{"line:{note: no item, color: green}:green", "line:{item: null}:primary"};
        // Group lines use the text form of whatever they hold; here 2.50 is expected as "2.5".
        QTest::newRow("group lines: object without item, numbers, nested lists")
            << R"([{"category": "Extras", "items": [{"note": "x"}, 3, 2.50, ["a", "b"], {"item": null}]}])"
            << QStringList{"group:Extras:primary:backpack:{note: x};3;2.5;[a, b];{item: null}"};
        // Members of other types.
        QTest::newRow("an item that is a number, a category that is a number")
            << R"([{"item": 42}, {"category": 5, "items": ["x"]}])"
            << QStringList{"line:42:primary", "group:5:primary:backpack:x"};
        // A single string or object in "items" becomes one line, and null items give a group with
        // no lines.
        QTest::newRow("items that are not a list: one line; null items: none")
            << R"([{"category": "Extras", "items": "Gloves"}, {"category": "Extras", "items": {"item": "Pump"}},
                   {"category": "Extras", "items": null}])"
            << QStringList{"group:Extras:primary:backpack:Gloves", "group:Extras:primary:backpack:Pump",
                           "group:Extras:primary:backpack:"};
        // A colour that is not a string is ignored, leaving the primary accent.
        QTest::newRow("a colour that is not a text")
            << R"([{"item": "a", "color": ["red"]}, {"item": "b", "color": 7}])"
            << QStringList{"line:a:primary", "line:b:primary"};
        // A bare null here becomes a line reading "null", unlike the itinerary reader, which skips
        // null elements.
        QTest::newRow("plain values of every kind")
            << R"([12, 2.0, true, null, ["x"]])"
            << QStringList{"line:12:primary", "line:2.0:primary", "line:true:primary", "line:null:primary",
                           "line:[x]:primary"};
    }

    void iconList()
    {
        QFETCH(QString, json);
        QFETCH(QStringList, expected);
        // "backpack" is the section icon that the unknown-category rows expect.
        QCOMPARE(describe(iconListEntries(list(json.toUtf8().constData()), QStringLiteral("backpack"))), expected);
    }

    // Checks that the section icon comes from the argument and not a fixed name, and that
    // std::nullopt yields no entries.
    void iconListUsesTheSectionIcon()
    {
        const auto entries = iconListEntries(list(R"([{"category": "Extras", "items": []}])"), QStringLiteral("sports"));
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.first().icon, QStringLiteral("sports"));
        QVERIFY(iconListEntries(std::nullopt, QStringLiteral("sports")).isEmpty());
    }

    void accommodation_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QStringList>("expected");

        // A given colour replaces the icon's own colour: building maps to apartment, which is
        // shown in orange here.
        QTest::newRow("the colour replaces the icon's colour")
            << R"([{"type": "Hill lodge", "icon": "building", "color": "orange"}])"
            << QStringList{"Hill lodge||apartment|orange"};
        // Icon names match in any case: building maps to apartment in blue, tent to cabin in
        // green, and star to star in amber. Unknown, absent or null icons give house in orange.
        QTest::newRow("icons and their colours")
            << R"([{"type": "a", "icon": "building"}, {"type": "b", "icon": "TENT"}, {"type": "c", "icon": "Star"},
                   {"type": "d", "icon": "castle"}, {"type": "e"}, {"type": "f", "icon": null}])"
            << QStringList{"a||apartment|blue", "b||cabin|green", "c||star|amber", "d||house|orange", "e||house|orange",
                           "f||house|orange"};
        // The colour table has no "primary", so that name falls back to orange even on a building.
        // A null colour keeps the icon's colour, green for tent.
        QTest::newRow("colour table: no primary, orange fall-back")
            << R"([{"type": "a", "color": "blue"}, {"type": "b", "color": "GREEN"}, {"type": "c", "color": "purple"},
                   {"type": "d", "color": "red"}, {"type": "e", "color": "primary", "icon": "building"},
                   {"type": "f", "color": null, "icon": "tent"}])"
            << QStringList{"a||house|blue", "b||house|green", "c||house|purple", "d||house|red", "e||apartment|orange",
                           "f||cabin|green"};
        // A bare string becomes the type, with the house icon, orange and an empty description.
        QTest::newRow("a plain text: house, orange, no description")
            << R"(["Guesthouse"])" << QStringList{"Guesthouse||house|orange"};
        // A missing type is an empty string.
        QTest::newRow("no type, a description")
            << R"([{"description": "Type left to the planning of the day."}])"
            << QStringList{"|Type left to the planning of the day.|house|orange"};
        // A non-string type or description shows its text form, and a number as icon gives house.
        // Bare 4.5 and null become types, so null is not skipped here.
        QTest::newRow("members of other types")
            << R"([{"type": 3, "description": ["twin", "double"], "icon": 5}, 4.5, null])"
            << QStringList{"3|[twin, double]|house|orange", "4.5||house|orange", "null||house|orange"};
    }

    void accommodation()
    {
        QFETCH(QString, json);
        QFETCH(QStringList, expected);
        QCOMPARE(describe(accommodationOptions(list(json.toUtf8().constData()))), expected);
    }

    void logistics_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QStringList>("expected");

        // An object holding both title and content becomes an information box.
        QTest::newRow("title and content: an information box")
            << R"([{"title": "Meeting point", "content": "08:30 at the square."}])"
            << QStringList{"box:Meeting point:08:30 at the square."};
        // Content alone still makes a box, and the title is absent.
        QTest::newRow("content alone: a box without title")
            << R"([{"content": "The van follows."}])" << QStringList{"box:-:The van follows."};
        // An object with only an item becomes a bullet.
        QTest::newRow("only an item: a bullet")
            << R"([{"item": "Bring a photo ID"}])" << QStringList{"bullet:Bring a photo ID"};
        // A title without content does not make a box: it becomes a bullet showing the object's
        // text form.
        QTest::newRow("a title without content: the object's text form")
            << R"([{"title": "X"}])" << QStringList{"bullet:{title: X}"};
        QTest::newRow("a plain text: a bullet")
            << R"(["Tours run in rain."])" << QStringList{"bullet:Tours run in rain."};
        // The content key decides on a box even when null: a null content gives empty text and a
        // null title counts as absent. A null item falls back to the object's text form.
        QTest::newRow("a null content is still a box, a null item is the object's form")
            << R"([{"content": null, "title": null}, {"item": null}])"
            << QStringList{"box:-:", "bullet:{item: null}"};
        // Non-string members show their text form, as do bare numbers and booleans.
        QTest::newRow("members of other types")
            << R"([{"title": 1, "content": {"a": 1}}, {"item": [1, 2]}, 3, false])"
            << QStringList{"box:1:{a: 1}", "bullet:[1, 2]", "bullet:3", "bullet:false"};
    }

    void logistics()
    {
        QFETCH(QString, json);
        QFETCH(QStringList, expected);
        QCOMPARE(describe(logisticsEntries(list(json.toUtf8().constData()))), expected);
    }
};

// Generates main, which runs every private slot. The .moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestTourDetailsItems)
#include "tst_tour_details_items.moc"
