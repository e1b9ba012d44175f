// The keys that scroll a view: where each key takes it, within its ends, and which keys are left
// to the focused control.
#include "core/widgets/scroll_keys.h"

#include <QTest>

// Qt Test runs each private slot as a test function; target_data supplies the rows, and target
// runs once for each row.
class TestScrollKeys : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a key, its modifiers, the start position, whether the view takes the arrows
    // and Space, how it treats Home and End, and the position expected after the key.
    void target_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<qreal>("from");
        QTest::addColumn<bool>("arrows");
        QTest::addColumn<bool>("space");
        QTest::addColumn<int>("homeEnd");
        QTest::addColumn<qreal>("expected"); // -1: the key is not used

        // A view that scrolls from 0 to 1000, a line of 48, a page of 400.
        const int plain = ScrollKeys::Plain, withControl = ScrollKeys::WithControl, none = ScrollKeys::NoHomeEnd;
        // The modifiers are stored as plain ints to fit the int column, and target turns them back
        // into Qt::KeyboardModifiers.
        const int ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
        // One line down adds the line height: 100 + 48 = 148.
        QTest::newRow("down a line") << int(Qt::Key_Down) << 0 << 100.0 << true << false << plain << 148.0;
        QTest::newRow("up a line") << int(Qt::Key_Up) << 0 << 100.0 << true << false << plain << 52.0;
        // 20 - 48 would be -28, so the result is clamped to the lower end, 0.
        QTest::newRow("up stops at the top") << int(Qt::Key_Up) << 0 << 20.0 << true << false << plain << 0.0;
        QTest::newRow("arrows left to the control") << int(Qt::Key_Down) << 0 << 100.0 << false << false << plain << -1.0;
        // PageDown works even with arrows and Space off: 100 + 400 = 500.
        QTest::newRow("page down") << int(Qt::Key_PageDown) << 0 << 100.0 << false << false << plain << 500.0;
        // 900 + 400 = 1300, which is clamped to the upper end, 1000.
        QTest::newRow("page down stops at the end") << int(Qt::Key_PageDown) << 0 << 900.0 << false << false << plain << 1000.0;
        QTest::newRow("page up") << int(Qt::Key_PageUp) << 0 << 500.0 << false << false << plain << 100.0;
        QTest::newRow("page up stops at the top") << int(Qt::Key_PageUp) << 0 << 100.0 << false << false << plain << 0.0;
        // Space scrolls only when the space flag is on, and Shift reverses it, so the next row
        // goes 500 - 400 = 100.
        QTest::newRow("space pages down") << int(Qt::Key_Space) << 0 << 100.0 << true << true << plain << 500.0;
        QTest::newRow("shift space pages up") << int(Qt::Key_Space) << shift << 500.0 << true << true << plain << 100.0;
        QTest::newRow("space left to the control") << int(Qt::Key_Space) << 0 << 100.0 << true << false << plain << -1.0;
        QTest::newRow("home") << int(Qt::Key_Home) << 0 << 500.0 << true << false << plain << 0.0;
        QTest::newRow("end") << int(Qt::Key_End) << 0 << 500.0 << true << false << plain << 1000.0;
        // With WithControl, a bare Home returns no value and Home with Control scrolls.
        QTest::newRow("home without control left to a field") << int(Qt::Key_Home) << 0 << 500.0 << false << false << withControl << -1.0;
        QTest::newRow("control home") << int(Qt::Key_Home) << ctrl << 500.0 << false << false << withControl << 0.0;
        QTest::newRow("control end") << int(Qt::Key_End) << ctrl << 500.0 << false << false << withControl << 1000.0;
        // With NoHomeEnd, Home is not used even though it is a scroll key elsewhere.
        QTest::newRow("home left to a list") << int(Qt::Key_Home) << 0 << 500.0 << false << false << none << -1.0;
        // A key outside the scroll set returns no value even with every option on.
        QTest::newRow("another key") << int(Qt::Key_A) << 0 << 500.0 << true << true << plain << -1.0;
    }

    void target()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(qreal, from);
        QFETCH(bool, arrows);
        QFETCH(bool, space);
        QFETCH(int, homeEnd);
        QFETCH(qreal, expected);
        // The options are the line height 48, the page height 400, the two flags, and the Home and
        // End mode cast back from its int column.
        const ScrollKeys::Options options{48, 400, arrows, space, ScrollKeys::HomeEnd(homeEnd)};
        // The arguments are the key, the modifiers, the current position, the lower end 0 and the
        // upper end 1000; an empty optional means the key is left to the control.
        const auto to = ScrollKeys::target(key, Qt::KeyboardModifiers(modifiers), from, 0, 1000, options);
        if (expected < 0) {
            QVERIFY(!to.has_value());
        } else {
            QVERIFY(to.has_value());
            QCOMPARE(*to, expected);
        }
    }

    // A view shorter than its content's top margin cannot scroll: both ends are its top.
    void aViewThatCannotScrollStaysAtItsTop()
    {
        // Here the upper end, -40, lies below the lower end, -16, and End still lands on -16, so
        // the lower end wins over the upper one.
        const auto to = ScrollKeys::target(Qt::Key_End, {}, -16, -16, -40, ScrollKeys::Options{});
        QVERIFY(to.has_value());
        QCOMPARE(*to, -16.0);
    }
};

// QTEST_GUILESS_MAIN builds a main() around a QCoreApplication, so no GUI is needed.
QTEST_GUILESS_MAIN(TestScrollKeys)
#include "tst_scroll_keys.moc"
