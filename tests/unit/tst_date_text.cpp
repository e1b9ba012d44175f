// Dates as the screens write them, by pattern, in a given locale's names (the system's in the app).
#include "core/format/date_text.h"

#include <QTest>

// Each data row names a locale and the four texts expected for Saturday 14 March 2026 in it.
// patterns() formats that one date with every pattern and compares each result with its column.
class TestDateText : public QObject {
    Q_OBJECT

private slots:
    void patterns_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("longDate");
        QTest::addColumn<QString>("mediumDate");
        QTest::addColumn<QString>("shortDayDate");
        QTest::addColumn<QString>("monthYear");

        // The French row keeps the English order of parts and changes only the names. A row added
        // for another locale must spell its day and month names exactly as that locale's QLocale
        // data gives them.
        QTest::newRow("English") << "en_US" << "Saturday, March 14, 2026" << "Mar 14, 2026" << "Sat, Mar 14" << "March 2026";
        QTest::newRow("French") << "fr_FR" << "samedi, mars 14, 2026" << "mars 14, 2026" << "sam., mars 14" << "mars 2026";
    }

    void patterns()
    {
        QFETCH(QString, locale);
        const QLocale l(locale);
        const QDate date(2026, 3, 14);
        QTEST(date_text::longDate(date, l), "longDate");
        QTEST(date_text::mediumDate(date, l), "mediumDate");
        QTEST(date_text::shortDayDate(date, l), "shortDayDate");
        QTEST(date_text::monthYear(2026, 3, l), "monthYear");
    }
};

QTEST_GUILESS_MAIN(TestDateText)
#include "tst_date_text.moc"
