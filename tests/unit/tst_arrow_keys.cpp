// Left and Right through a row in the reading order: which way each arrow goes in either writing
// direction, which keys are no step, and where a step leads at the ends of a row.
#include "core/widgets/arrow_keys.h"

#include <QTest>

// Checks two ArrowKeys helpers through data-driven Qt tests. stepOf maps a key, its modifiers and
// a mirrored flag to a step of 1, -1 or 0. targetOf maps a current index, a step and a row length
// to the index to move to, or to -1 when there is none. Each _data function adds named rows, and
// the test of the same name fetches one row per run and compares. The step test also runs an
// ArrowKeys object's step, given the modifiers as a plain int, and expects the same answer.
class TestArrowKeys : public QObject {
    Q_OBJECT

private slots:
    void step_data()
    {
        QTest::addColumn<int>("key");
        // Modifiers are held as an int column, so the test turns them back into
        // Qt::KeyboardModifiers before calling stepOf.
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("mirrored");
        QTest::addColumn<int>("expected");

        QTest::newRow("right goes on") << int(Qt::Key_Right) << 0 << false << 1;
        QTest::newRow("left goes back") << int(Qt::Key_Left) << 0 << false << -1;
        QTest::newRow("right goes back, right to left") << int(Qt::Key_Right) << 0 << true << -1;
        QTest::newRow("left goes on, right to left") << int(Qt::Key_Left) << 0 << true << 1;
        // KeypadModifier alone still makes a step, while Shift, Ctrl and Alt in the rows below
        // give 0 in either writing direction.
        QTest::newRow("the number pad's arrow") << int(Qt::Key_Right) << int(Qt::KeypadModifier) << false << 1;
        QTest::newRow("up is no step") << int(Qt::Key_Up) << 0 << false << 0;
        QTest::newRow("down is no step") << int(Qt::Key_Down) << 0 << true << 0;
        QTest::newRow("tab is no step") << int(Qt::Key_Tab) << 0 << false << 0;
        QTest::newRow("shift right is left to the control") << int(Qt::Key_Right) << int(Qt::ShiftModifier) << false << 0;
        QTest::newRow("ctrl left is left to the control") << int(Qt::Key_Left) << int(Qt::ControlModifier) << true << 0;
        QTest::newRow("alt right is left to the control") << int(Qt::Key_Right) << int(Qt::AltModifier) << false << 0;
    }

    void step()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, mirrored);
        QFETCH(int, expected);
        QCOMPARE(ArrowKeys::stepOf(key, Qt::KeyboardModifiers(modifiers), mirrored), expected);
        ArrowKeys keys;
        QCOMPARE(keys.step(key, modifiers, mirrored), expected);
    }

    void target_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("expected");

        QTest::newRow("on") << 1 << 1 << 4 << 2;
        QTest::newRow("back") << 1 << -1 << 4 << 0;
        // From index 3 of 4, a step on would reach 4, which is past the end, so the answer is -1
        // and not a wrap to 0.
        QTest::newRow("on from the last") << 3 << 1 << 4 << -1;
        QTest::newRow("back from the first") << 0 << -1 << 4 << -1;
        QTest::newRow("no step") << 2 << 0 << 4 << -1;
        QTest::newRow("from outside the row") << 5 << -1 << 4 << -1;
        QTest::newRow("from no item") << -1 << 1 << 4 << -1;
        QTest::newRow("an empty row") << 0 << 1 << 0 << -1;
    }

    void target()
    {
        QFETCH(int, index);
        QFETCH(int, step);
        QFETCH(int, count);
        QFETCH(int, expected);
        QCOMPARE(ArrowKeys::targetOf(index, step, count), expected);
    }
};

QTEST_GUILESS_MAIN(TestArrowKeys)
#include "tst_arrow_keys.moc"
