// The JSON reading rules every record reader relies on: null reads as absent, no value is
// converted from another JSON type (numbers may come as numeric text where a reader says so),
// integers must fit, the lenient readers never throw, and deep nesting is refused.
#include "core/errors/exceptions.h"
#include "core/json/json_read.h"

#include <QTest>

#include <functional>
#include <limits>
#include <string>

using json_read::Json;

namespace {

QString shown(const std::optional<QString> &v) { return v ? *v : QStringLiteral("<none>"); }
QString shown(const std::optional<int> &v) { return v ? QString::number(*v) : QStringLiteral("<none>"); }
QString shown(const std::optional<bool> &v) { return v ? QString(*v ? "true" : "false") : QStringLiteral("<none>"); }
QString shown(const std::optional<double> &v) { return v ? QString::number(*v) : QStringLiteral("<none>"); }
QString shown(const std::optional<std::int64_t> &v) { return v ? QString::number(*v) : QStringLiteral("<none>"); }
QString shown(const Json *v) { return v ? QString::fromStdString(v->dump()) : QStringLiteral("<none>"); }

// Each reader applied to the member "m" of an object, its result as text.
const QHash<QString, std::function<QString(const Json &)>> &readers()
{
    using namespace json_read;
    // Each entry reads member m of the object it is given. The two lenient readers are passed the
    // value of m itself rather than the object, so only rows that have an m use them.
    static const QHash<QString, std::function<QString(const Json &)>> table{
        {"requiredInt", [](const Json &o) { return QString::number(requiredInt(o, "m")); }},
        {"optionalInt", [](const Json &o) { return shown(optionalInt(o, "m")); }},
        {"requiredInt64", [](const Json &o) { return QString::number(requiredInt64(o, "m")); }},
        {"requiredText", [](const Json &o) { return requiredText(o, "m"); }},
        {"optionalText", [](const Json &o) { return shown(optionalText(o, "m")); }},
        {"requiredBool", [](const Json &o) { return QString(requiredBool(o, "m") ? "true" : "false"); }},
        {"optionalBool", [](const Json &o) { return shown(optionalBool(o, "m")); }},
        {"requiredReal", [](const Json &o) { return QString::number(requiredReal(o, "m")); }},
        {"optionalReal", [](const Json &o) { return shown(optionalReal(o, "m")); }},
        {"requiredObject", [](const Json &o) { return QString::fromStdString(requiredObject(o, "m").dump()); }},
        {"optionalList", [](const Json &o) { return shown(optionalList(o, "m")); }},
        {"member", [](const Json &o) { return shown(member(o, "m")); }},
        {"numberOrNumericText", [](const Json &o) { return shown(numberOrNumericText(o.at("m"))); }},
        {"integerOrIntegerText", [](const Json &o) { return shown(integerOrIntegerText(o.at("m"))); }},
    };
    return table;
}

} // namespace

class TestJsonRead : public QObject {
    Q_OBJECT

private slots:
    void memberRules_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("object"); // the object the member "m" is read from
        QTest::addColumn<QString>("result"); // "<throws>" when the read fails

        // The marker for rows where the read must throw TypeConversionError rather than give a
        // value.
        const QString fails = QStringLiteral("<throws>");
        QTest::newRow("int") << "requiredInt" << R"({"m": -7})" << "-7";
        // A JSON 7.0 is a real even though it is whole. The strict integer reader refuses it,
        // while the lenient integer reader accepts 4.0 further down.
        QTest::newRow("int written as a real") << "requiredInt" << R"({"m": 7.0})" << fails;
        QTest::newRow("int as text") << "requiredInt" << R"({"m": "7"})" << fails;
        // 2147483648 is one beyond the largest 32-bit int, and -2147483649 is one below the
        // smallest. Both fail the fit check instead of wrapping around.
        QTest::newRow("int too large") << "requiredInt" << R"({"m": 2147483648})" << fails;
        QTest::newRow("int too small") << "requiredInt" << R"({"m": -2147483649})" << fails;
        QTest::newRow("int absent") << "requiredInt" << R"({})" << fails;
        QTest::newRow("int null") << "requiredInt" << R"({"m": null})" << fails;
        // Null reads as absent for the optional readers but fails the required ones, as the int
        // null row above shows.
        QTest::newRow("optional int null") << "optionalInt" << R"({"m": null})" << "<none>";
        QTest::newRow("optional int of another type") << "optionalInt" << R"({"m": true})" << fails;
        // The largest int64 is read exactly, and one more is refused.
        QTest::newRow("int64 largest") << "requiredInt64" << R"({"m": 9223372036854775807})" << "9223372036854775807";
        QTest::newRow("int64 beyond") << "requiredInt64" << R"({"m": 9223372036854775808})" << fails;
        QTest::newRow("text") << "requiredText" << R"({"m": "Zoë"})" << "Zoë";
        QTest::newRow("text from a number") << "requiredText" << R"({"m": 5})" << fails;
        QTest::newRow("empty text is text") << "optionalText" << R"({"m": ""})" << "";
        QTest::newRow("optional text absent") << "optionalText" << R"({"x": "y"})" << "<none>";
        QTest::newRow("optional text a list") << "optionalText" << R"({"m": ["a"]})" << fails;
        QTest::newRow("bool") << "requiredBool" << R"({"m": false})" << "false";
        QTest::newRow("bool from 1") << "requiredBool" << R"({"m": 1})" << fails;
        QTest::newRow("optional bool from text") << "optionalBool" << R"({"m": "true"})" << fails;
        QTest::newRow("optional bool null") << "optionalBool" << R"({"m": null})" << "<none>";
        QTest::newRow("real from a number") << "requiredReal" << R"({"m": 12})" << "12";
        // Numeric text may have blanks around it, and its trailing zero is dropped in the result.
        // A comma as the decimal separator does not make numeric text.
        QTest::newRow("real from numeric text") << "requiredReal" << R"({"m": " 12.50 "})" << "12.5";
        QTest::newRow("real from other text") << "requiredReal" << R"({"m": "12,50"})" << fails;
        QTest::newRow("real from a boolean") << "optionalReal" << R"({"m": true})" << fails;
        QTest::newRow("optional real null") << "optionalReal" << R"({"m": null})" << "<none>";
        QTest::newRow("object") << "requiredObject" << R"({"m": {"a": 1}})" << R"({"a":1})";
        QTest::newRow("object from a list") << "requiredObject" << R"({"m": []})" << fails;
        QTest::newRow("object null") << "requiredObject" << R"({"m": null})" << fails;
        QTest::newRow("list") << "optionalList" << R"({"m": [1]})" << "[1]";
        QTest::newRow("list null") << "optionalList" << R"({"m": null})" << "<none>";
        QTest::newRow("list from an object") << "optionalList" << R"({"m": {}})" << fails;
        QTest::newRow("member null") << "member" << R"({"m": null})" << "<none>";
        // member on a non-object gives nothing rather than throwing, as every lenient reader here
        // does.
        QTest::newRow("member of a non-object") << "member" << R"([1])" << "<none>";
        QTest::newRow("lenient number from text") << "numberOrNumericText" << R"({"m": "1e2"})" << "100";
        QTest::newRow("lenient number from bad text") << "numberOrNumericText" << R"({"m": "1,5"})" << "<none>";
        QTest::newRow("lenient number from a list") << "numberOrNumericText" << R"({"m": [1]})" << "<none>";
        QTest::newRow("lenient integer from text") << "integerOrIntegerText" << R"({"m": " -4 "})" << "-4";
        // A JSON real with no fraction is taken as an integer, but 2.5 is not.
        QTest::newRow("lenient integer from a whole real") << "integerOrIntegerText" << R"({"m": 4.0})" << "4";
        QTest::newRow("lenient integer from a real with a fraction") << "integerOrIntegerText" << R"({"m": 2.5})" << "<none>";
        QTest::newRow("lenient integer from whole-real text") << "integerOrIntegerText" << R"({"m": "2.0"})" << "2";
        QTest::newRow("lenient integer from text of two zeros") << "integerOrIntegerText" << R"({"m": " 2.00 "})" << "2";
        QTest::newRow("lenient integer from text with a fraction") << "integerOrIntegerText" << R"({"m": "2.50"})" << "<none>";
        // Text with a point and no digits after it counts as whole, so "5." reads as 5.
        QTest::newRow("lenient integer from a point alone") << "integerOrIntegerText" << R"({"m": "5."})" << "5";
        QTest::newRow("lenient integer from negative zero") << "integerOrIntegerText" << R"({"m": -0.0})" << "0";
        // The digits before a fraction of zeros are read exactly, beyond what a double holds.
        QTest::newRow("lenient integer from whole-real text past 2^53") << "integerOrIntegerText"
                                                                        << R"({"m": "9007199254740993.000"})" << "9007199254740993";
        // The lowest int64 is read exactly from whole-real text, where a round trip through a
        // double would also have been exact only by chance.
        QTest::newRow("lenient integer from whole-real text at the end of int64") << "integerOrIntegerText"
                                                                                  << R"({"m": "-9223372036854775808.0"})"
                                                                                  << QString::number(std::numeric_limits<std::int64_t>::min());
        // A value beyond 64 bits is clamped to the largest int64 rather than refused. The next
        // test's rows show the same for every value too large or too small.
        QTest::newRow("lenient integer beyond 64 bits") << "integerOrIntegerText" << R"({"m": 18446744073709551615})"
                                                        << QString::number(std::numeric_limits<std::int64_t>::max());
        QTest::newRow("lenient integer from a boolean") << "integerOrIntegerText" << R"({"m": true})" << "<none>";
        // "2.4e-324" underflows to 0 and is read, while "1e400" overflows a double and fails.
        QTest::newRow("real text too small for a double") << "requiredReal" << R"({"m": "2.4e-324"})" << "0";
        QTest::newRow("real text too large for a double") << "optionalReal" << R"({"m": "1e400"})" << fails;
    }

    // A number sent as text means what the same digits mean as a JSON number: each row's digits
    // are read both ways, by the lenient integer and real readers. "<unreadable>": the JSON number
    // makes the whole document unreadable, and the text is no number either.
    void numbersReadAlikeAsNumbersOrText_data()
    {
        // integer is what integerOrIntegerText gives and real is what numberOrNumericText gives,
        // for the digits both as a JSON number and as JSON text.
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("integer");
        QTest::addColumn<QString>("real");

        const QString highest = QString::number(std::numeric_limits<std::int64_t>::max());
        const QString lowest = QString::number(std::numeric_limits<std::int64_t>::min());
        const QString unreadable = QStringLiteral("<unreadable>");
        QTest::newRow("integer") << "4" << "4" << "4";
        QTest::newRow("negative integer") << "-12" << "-12" << "-12";
        // The real column is QString::number's default of six significant digits, hence
        // 9.22337e+18.
        QTest::newRow("largest int64") << "9223372036854775807" << highest << "9.22337e+18";
        QTest::newRow("one beyond int64") << "9223372036854775808" << highest << "9.22337e+18";
        QTest::newRow("largest uint64") << "18446744073709551615" << highest << "1.84467e+19";
        QTest::newRow("one beyond uint64") << "18446744073709551616" << highest << "1.84467e+19";
        QTest::newRow("21 digits") << "100000000000000000000" << highest << "1e+20";
        QTest::newRow("300 digits") << "1" + QString(299, QLatin1Char('0')) << highest << "1e+299";
        QTest::newRow("exponent beyond int64") << "1e20" << highest << "1e+20";
        QTest::newRow("smallest int64") << "-9223372036854775808" << lowest << "-9.22337e+18";
        QTest::newRow("one below int64") << "-9223372036854775809" << lowest << "-9.22337e+18";
        QTest::newRow("far below int64") << "-1e30" << lowest << "-1e+30";
        QTest::newRow("whole real") << "4.0" << "4" << "4";
        QTest::newRow("whole real, two zeros") << "2.00" << "2" << "2";
        QTest::newRow("whole real with an exponent") << "2.5e1" << "25" << "25";
        QTest::newRow("negative whole real") << "-3.0" << "-3" << "-3";
        QTest::newRow("fraction") << "2.5" << "<none>" << "2.5";
        QTest::newRow("fraction with an exponent") << "2.55e1" << "<none>" << "25.5";
        QTest::newRow("large whole real within int64") << "1e18" << "1000000000000000000" << "1e+18";
        // Too small for a double, these read as the real 0, which is whole.
        QTest::newRow("below the doubles") << "2.4e-324" << "0" << "0";
        QTest::newRow("below the doubles, negative") << "-2.4e-324" << "0" << "0";
        QTest::newRow("far below the doubles") << "0.000001e-99999999999999999999" << "0" << "0";
        QTest::newRow("smallest double") << "3e-324" << "<none>" << "4.94066e-324";
        // Past the largest double, the parser refuses the whole document, and the same digits as
        // text read as no number.
        QTest::newRow("beyond the doubles") << "1e400" << unreadable << unreadable;
        QTest::newRow("beyond the doubles, negative") << "-1.8e308" << unreadable << unreadable;
        QTest::newRow("far beyond the doubles") << "1e99999999999999999999" << unreadable << unreadable;
        QTest::newRow("400 digits") << "1" + QString(399, QLatin1Char('0')) << unreadable << unreadable;
    }

    void numbersReadAlikeAsNumbersOrText()
    {
        QFETCH(QString, digits);
        QFETCH(QString, integer);
        QFETCH(QString, real);
        // The digits as a JSON string, to be read alongside the parsed JSON number.
        const Json text = Json(digits.toStdString());
        if (real == QLatin1String("<unreadable>")) {
            // Parsing without exceptions marks an unreadable document as discarded instead of
            // throwing, so the row checks that refusal directly.
            QVERIFY(Json::parse(digits.toStdString(), nullptr, /*allow_exceptions=*/false).is_discarded());
            QCOMPARE(shown(json_read::integerOrIntegerText(text)), QStringLiteral("<none>"));
            QCOMPARE(shown(json_read::numberOrNumericText(text)), QStringLiteral("<none>"));
            return;
        }
        // Outside the unreadable rows the digits must parse, or the test fails here with the
        // parser's exception.
        const Json number = Json::parse(digits.toStdString());
        QCOMPARE(shown(json_read::integerOrIntegerText(number)), integer);
        QCOMPARE(shown(json_read::integerOrIntegerText(text)), integer);
        QCOMPARE(shown(json_read::numberOrNumericText(number)), real);
        QCOMPARE(shown(json_read::numberOrNumericText(text)), real);
        // The strict real readers take the text as the lenient one does.
        QCOMPARE(json_read::requiredReal(Json{{"m", text}}, "m"), *json_read::numberOrNumericText(number));
    }

    void memberRules()
    {
        QFETCH(QString, reader);
        QFETCH(QString, object);
        QFETCH(QString, result);
        const Json json = Json::parse(object.toStdString());
        const auto read = readers().value(reader);
        QVERIFY(read);
        if (result == QLatin1String("<throws>")) {
            // A failure must surface as TypeConversionError in particular. Any other exception
            // type, or no exception, fails the row.
            QVERIFY_THROWS_EXCEPTION(TypeConversionError, read(json));
            return;
        }
        // Rows that do not throw compare the text the reader's result gives through shown().
        QCOMPARE(read(json), result);
    }

    void errorsNameTheMemberNotItsValue()
    {
        try {
            // The member holds digits that would show in the message if the value were echoed, so
            // the checks below can tell the name from the value.
            json_read::requiredInt(Json::parse(R"({"card_number": "4111 1111 1111 1111"})"), "card_number");
            QFAIL("a text was read as an integer");
        } catch (const TypeConversionError &error) {
            const QString message = QString::fromUtf8(error.what());
            // The name must be there for a reader of the error to find the member.
            QVERIFY2(message.contains(QLatin1String("card_number")), qPrintable(message));
            QVERIFY2(!message.contains(QLatin1String("4111")), qPrintable(message));
        }
    }

    void nestingIsBounded()
    {
        // Builds depth brackets around 1, e.g. depth 2 gives [[1]].
        auto nested = [](int depth) {
            return Json::parse(std::string(depth, '[') + "1" + std::string(depth, ']'));
        };
        // Exactly kMaxNesting levels pass, and one level more throws TypeConversionError.
        json_read::checkNesting(nested(json_read::kMaxNesting), "value");
        QVERIFY_THROWS_EXCEPTION(TypeConversionError, json_read::checkNesting(nested(json_read::kMaxNesting + 1), "value"));
        // Far deeper than a call stack could recurse through.
        QVERIFY_THROWS_EXCEPTION(TypeConversionError, json_read::checkNesting(nested(200000), "value"));
    }
};

QTEST_GUILESS_MAIN(TestJsonRead)
#include "tst_json_read.moc"
