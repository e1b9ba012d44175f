// Money texts: halves away from zero (also exact binary ties at a decimal place), a '.'
// decimal point, no grouping, never a negative zero.
#include "core/format/money.h"
#include "core/json/json_read.h"

#include <QLocale>
#include <QTest>

#include <clocale>
#include <cmath>
#include <string>
#include <limits>

// Covers money::toFixed, the dollar texts, roundHalfAwayFromZero, and the json_read parsers for
// decimal and integer text.
class TestMoney : public QObject {
    Q_OBJECT

private slots:
    // Rows give the amount, the number of decimal places and the exact text expected.
    void toFixed_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected");

        QTest::newRow("617.5 whole") << 617.5 << 0 << "618";
        QTest::newRow("0.5 whole") << 0.5 << 0 << "1";
        QTest::newRow("2.5 whole") << 2.5 << 0 << "3";          // printf alone gives 2
        QTest::newRow("-2.5 whole") << -2.5 << 0 << "-3";
        // 94.05 has a fraction below one half, so it rounds down to 94 with no decimals.
        QTest::newRow("94.05 whole") << 94.05 << 0 << "94";
        // -0.4 rounds to zero and must print "0", not "-0".
        QTest::newRow("-0.4 whole") << -0.4 << 0 << "0";
        QTest::newRow("two decimals") << 617.5 << 2 << "617.50";
        // 0.125, 0.375, 2.625 and -0.125 are exactly representable in binary, so each is a true
        // tie and goes away from zero. For example, 0.125 gives 0.13 and -0.125 gives -0.13.
        QTest::newRow("exact tie .125") << 0.125 << 2 << "0.13";  // printf alone gives 0.12
        QTest::newRow("exact tie .375") << 0.375 << 2 << "0.38";
        QTest::newRow("exact tie 2.625") << 2.625 << 2 << "2.63";
        QTest::newRow("exact tie -0.125") << -0.125 << 2 << "-0.13";
        // Literals that binary cannot hold exactly round by their stored value: 9.995 and 1.005
        // both sit just below the tie, so they round down to 9.99 and 1.00.
        QTest::newRow("carry 9.995 tie-free") << 9.995 << 2 << "9.99"; // 9.995 is stored just below
        // 99.999 rounds up through every nine, giving 100.00, so the whole part gains a digit.
        QTest::newRow("carry through nines") << 99.999 << 2 << "100.00";
        QTest::newRow("tie carrying") << 9.875 << 2 << "9.88";
        QTest::newRow("1.005 stored below") << 1.005 << 2 << "1.00";
        // No thousands separator is ever inserted: 1234567.891 gives 1234567.89.
        QTest::newRow("no grouping") << 1234567.891 << 2 << "1234567.89";
        // -0.001 rounds to zero at two places, and the sign is dropped, giving 0.00.
        QTest::newRow("negative zero") << -0.001 << 2 << "0.00";
        // A long unrounded quotient is rounded only when formatted: 16.666666666666664 gives
        // 16.67.
        QTest::newRow("unrounded amount") << 16.666666666666664 << 2 << "16.67";
        QTest::newRow("zero") << 0.0 << 2 << "0.00";
    }

    void toFixed()
    {
        QFETCH(double, amount);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        QCOMPARE(money::toFixed(amount, decimals), expected);
    }

    // Switches both the Qt default locale and the C locale to French, where the decimal mark is a
    // comma. The dollar texts and parseDecimal must still use '.' with no grouping. Both locales
    // are restored at the end.
    void textsDoNotFollowTheLocale()
    {
        const QLocale previous;
        // The name is copied into a std::string because the pointer setlocale returns may be
        // overwritten by the next setlocale call.
        const std::string previousC = std::setlocale(LC_ALL, nullptr);
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        std::setlocale(LC_ALL, "fr_FR.UTF-8"); // if installed; the texts must not change either way
        QCOMPARE(money::dollarsTwoDecimals(1234.5), QStringLiteral("$1234.50"));
        // dollarsWhole rounds half away from zero: 1234.5 gives "$1235", while dollarsTwoDecimals
        // keeps "$1234.50".
        QCOMPARE(money::dollarsWhole(1234.5), QStringLiteral("$1235"));
        QCOMPARE(json_read::parseDecimal("1234.5"), std::optional<double>(1234.5));
        std::setlocale(LC_ALL, previousC.c_str());
        QLocale::setDefault(previous);
    }

    // Exact halves go away from zero for both signs, and 12.49, below the half, goes down to 12.
    void roundHalfAwayFromZero()
    {
        QCOMPARE(money::roundHalfAwayFromZero(12.5), 13.0);
        QCOMPARE(money::roundHalfAwayFromZero(-12.5), -13.0);
        QCOMPARE(money::roundHalfAwayFromZero(12.49), 12.0);
    }

    // Rows give the text, whether it parses, and the value expected when it does.
    void parseDecimal_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<double>("value");

        QTest::newRow("integer") << "120" << true << 120.0;
        QTest::newRow("fraction") << "80.50" << true << 80.5;
        // Blanks and tabs around the number are accepted and ignored.
        QTest::newRow("blanks") << "  7.25\t" << true << 7.25;
        QTest::newRow("plus sign") << "+3" << true << 3.0;
        QTest::newRow("minus sign") << "-3.5" << true << -3.5;
        QTest::newRow("exponent") << "1.5e2" << true << 150.0;
        QTest::newRow("leading point") << ".5" << true << 0.5;
        QTest::newRow("trailing point") << "5." << true << 5.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("blank") << " " << false << 0.0;
        QTest::newRow("letters") << "abc" << false << 0.0;
        // The whole text must be a number: a valid prefix followed by letters fails, and so does a
        // comma used as the decimal mark.
        QTest::newRow("trailing letters") << "12abc" << false << 0.0;
        QTest::newRow("comma") << "1,5" << false << 0.0;
        // NaN, the infinity spellings and hex are rejected, although C's strtod accepts all of
        // them.
        QTest::newRow("NaN") << "NaN" << false << 0.0;
        QTest::newRow("inf") << "inf" << false << 0.0;
        QTest::newRow("Infinity") << "Infinity" << false << 0.0;
        QTest::newRow("hex") << "0x10" << false << 0.0;
        // A value past the largest double fails, whether written as 1e309 or as 401 nines followed
        // by ".5".
        QTest::newRow("overflow") << "1e309" << false << 0.0;
        // Underflow is not an error. Values below the smallest subnormal read as 0, and 5e-324
        // reads as that subnormal itself.
        QTest::newRow("underflow reads as zero") << "2.4e-324" << true << 0.0;
        QTest::newRow("underflow after a point") << "0.0000024e-318" << true << 0.0;
        QTest::newRow("smallest subnormal") << "5e-324" << true << 4.9406564584124654e-324;
        QTest::newRow("overflow of many digits") << "9" + QString(400, QLatin1Char('9')) + ".5" << false << 0.0;
        // A sign, point or exponent marker with no digits fails, and so do two signs in a row.
        QTest::newRow("lone sign") << "-" << false << 0.0;
        QTest::newRow("lone point") << "." << false << 0.0;
        QTest::newRow("exponent without digits") << "1e" << false << 0.0;
        QTest::newRow("two signs") << "+-1" << false << 0.0;
    }

    void parseDecimal()
    {
        QFETCH(QString, text);
        QFETCH(bool, readable);
        QFETCH(double, value);
        const auto parsed = json_read::parseDecimal(text.toStdString());
        QCOMPARE(parsed.has_value(), readable);
        // The value is compared only for rows that parse, so the failing rows' 0.0 is never
        // checked.
        if (readable)
            QCOMPARE(*parsed, value);
    }

    // Rows give the text, whether it parses as a whole number, and the value expected.
    void parseInteger_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<qint64>("value");

        QTest::newRow("digits") << "4" << true << qint64(4);
        QTest::newRow("blanks and sign") << " -12 " << true << qint64(-12);
        QTest::newRow("plus") << "+7" << true << qint64(7);
        // "4.0" fails: only whole-number text is read, with no decimal point.
        QTest::newRow("real") << "4.0" << false << qint64(0);
        QTest::newRow("letters") << "four" << false << qint64(0);
        QTest::newRow("empty") << "" << false << qint64(0);
        // Out-of-range integers clamp instead of failing. 2^63 and 2^64 both read as the largest
        // qint64, -2^63 reads exactly, and -2^63-1 reads as the smallest.
        QTest::newRow("beyond 64 bits reads as the largest") << "9223372036854775808" << true
                                                             << std::numeric_limits<qint64>::max();
        QTest::newRow("beyond 64 unsigned bits") << "+18446744073709551616" << true << std::numeric_limits<qint64>::max();
        QTest::newRow("smallest") << "-9223372036854775808" << true << std::numeric_limits<qint64>::min();
        QTest::newRow("below 64 bits reads as the smallest") << " -9223372036854775809" << true
                                                             << std::numeric_limits<qint64>::min();
        // A 1 followed by 400 zeros is rejected rather than clamped, unlike the 20-digit rows
        // above.
        QTest::newRow("beyond the doubles") << "1" + QString(400, QLatin1Char('0')) << false << qint64(0);
    }

    void parseInteger()
    {
        QFETCH(QString, text);
        QFETCH(bool, readable);
        QFETCH(qint64, value);
        const auto parsed = json_read::parseInteger(text.toStdString());
        QCOMPARE(parsed.has_value(), readable);
        if (readable)
            QCOMPARE(*parsed, value);
    }
};

QTEST_GUILESS_MAIN(TestMoney)
#include "tst_money.moc"
