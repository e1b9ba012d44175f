// Record ids as decimal text, the form in which they cross into QML and back: every qint64 makes
// the round trip, and only a plain decimal integer that fits a qint64 names an id.
#include "core/format/record_id.h"

#include <QTest>

#include <limits>
#include <optional>

// Each "_data" slot fills a table of rows, and the slot of the same name without the suffix runs
// once per row, reading the row's columns with QFETCH.
class TestRecordId : public QObject {
    Q_OBJECT

private slots:
    void roundTrip_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("text");

        // 2^53 + 1 is the first positive integer a double cannot hold, so text that passed through
        // floating point would come back as ...992 and fail this row.
        QTest::newRow("2^53") << Q_INT64_C(9007199254740992) << "9007199254740992";
        QTest::newRow("2^53 + 1") << Q_INT64_C(9007199254740993) << "9007199254740993";
        QTest::newRow("largest") << std::numeric_limits<qint64>::max() << "9223372036854775807";
        QTest::newRow("smallest") << std::numeric_limits<qint64>::min() << "-9223372036854775808";
        QTest::newRow("zero") << Q_INT64_C(0) << "0";
        QTest::newRow("negative") << Q_INT64_C(-1) << "-1";
        QTest::newRow("past 32 bits") << Q_INT64_C(2147483653) << "2147483653";
    }

    void roundTrip()
    {
        QFETCH(qint64, id);
        QFETCH(QString, text);
        // text() must give exactly the row's string, with a minus only on negatives; that string
        // must then parse back to the same id.
        QCOMPARE(record_id::text(id), text);
        const std::optional<qint64> parsed = record_id::parse(text);
        QVERIFY(parsed.has_value());
        QCOMPARE(*parsed, id);
    }

    // Each string lies just outside what parse accepts: a sign other than one leading minus, a
    // blank at either end, a fraction, an exponent, a prefix, a non-ASCII digit, or one past
    // either qint64 limit.
    void textsThatNameNoId_data()
    {
        QTest::addColumn<QString>("text");

        QTest::newRow("empty") << "";
        QTest::newRow("a minus alone") << "-";
        QTest::newRow("a plus sign") << "+5";
        QTest::newRow("leading blank") << " 5";
        QTest::newRow("trailing blank") << "5 ";
        QTest::newRow("fraction") << "1.5";
        QTest::newRow("exponent") << "9.007199254740993e15";
        QTest::newRow("letters after") << "12abc";
        QTest::newRow("hexadecimal") << "0x10";
        QTest::newRow("past the largest") << "9223372036854775808";
        QTest::newRow("below the smallest") << "-9223372036854775809";
        QTest::newRow("two minus signs") << "--5";
        QTest::newRow("Arabic-Indic digits") << QStringLiteral("\u0665");
        QTest::newRow("full-width digit") << QStringLiteral("\uFF15");
    }

    void textsThatNameNoId()
    {
        QFETCH(QString, text);
        const std::optional<qint64> parsed = record_id::parse(text);
        // If parse accepts a row, the message prints the value it produced; value_or(0) only keeps
        // the message buildable when there is none.
        QVERIFY2(!parsed.has_value(), qPrintable(QString::number(parsed.value_or(0))));
    }
};

// No application object is made, since these checks use strings only.
QTEST_APPLESS_MAIN(TestRecordId)
#include "tst_record_id.moc"
