// The host program in a real window: title, start size and place, size limits, the saved
// frame at the next start, and a clean exit when its window is closed.
#include "ui_test_support.h"

#include <QTemporaryDir>

#include <functional>

using ui_test::waitUntil;

namespace {

struct HostProcess {
    QProcess process;
    void start(const QString &home) { ui_test::startQuillfen(process, home); }
};

} // namespace

class TestHostWindow : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;
    X11Driver m_x11;

    // The window keeps the geometry it was given before it was shown: it is final once mapped.
    quint32 waitForWindow() { return ui_test::waitForMainWindow(m_x11); }

    // Asks for a frame, then waits (a long while, for a loaded machine) until the window shows
    // the one expected: the window system applies the request first, then the program clamps
    // it to its limits. Returns the last frame read, for the comparison.
    QRect resizeAndWaitFor(quint32 window, const QRect &asked, const std::function<bool(const QRect &)> &expected)
    {
        m_x11.requestGeometry(window, asked);
        QRect frame;
        waitUntil([&] { return expected(frame = m_x11.geometry(window)); }, kSettleMs);
        return frame;
    }

    static constexpr int kSettleMs = 30000;

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY") || !m_x11.isConnected())
            QSKIP("No X display: run the tests under xvfb-run");
        QVERIFY(QFile::exists(QUILLFEN_BUNDLE_DIR "/Quillfen"));
        QVERIFY(m_home.isValid());
    }

    void firstStartIsCentredWithItsTitleAndSize()
    {
        HostProcess host;
        host.start(m_home.path());
        const quint32 window = waitForWindow();
        QVERIFY2(window, "the window did not appear");
        QCOMPARE(m_x11.title(window), QString("Quillfen"));
        const QRect frame = m_x11.geometry(window);
        QCOMPARE(frame.size(), QSize(430, 880));
        const QRect screen = m_x11.screenGeometry();
        QVERIFY2(qAbs(frame.center().x() - screen.center().x()) <= 1, qPrintable(QString::number(frame.x())));
        QVERIFY2(qAbs(frame.center().y() - screen.center().y()) <= 1, qPrintable(QString::number(frame.y())));

        m_x11.requestClose(window);
        QVERIFY(host.process.waitForFinished(10000));
        QCOMPARE(host.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(host.process.exitCode(), 0);
    }

    void sizesOutsideTheLimitsAreRefused_data()
    {
        QTest::addColumn<QSize>("asked");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("too small") << QSize(300, 500) << QSize(380, 640);
        QTest::newRow("too large") << QSize(900, 4200) << QSize(620, 4000);
        QTest::newRow("narrow but tall") << QSize(200, 1000) << QSize(380, 1000);
        QTest::newRow("within") << QSize(500, 700) << QSize(500, 700);
    }
    void sizesOutsideTheLimitsAreRefused()
    {
        QFETCH(QSize, asked);
        QFETCH(QSize, expected);
        HostProcess host;
        host.start(m_home.path());
        const quint32 window = waitForWindow();
        const QRect frame = resizeAndWaitFor(window, QRect(QPoint(20, 20), asked),
                                             [&](const QRect &now) { return now.size() == expected; });
        QCOMPARE(frame.size(), expected);
        m_x11.requestClose(window);
        QVERIFY(host.process.waitForFinished(10000));
    }

    void theFrameComesBackAtTheNextStart()
    {
        const QRect wanted(111, 57, 500, 700);
        {
            HostProcess host;
            host.start(m_home.path());
            const quint32 window = waitForWindow();
            QCOMPARE(resizeAndWaitFor(window, wanted, [&](const QRect &now) { return now == wanted; }), wanted);
            m_x11.requestClose(window);
            QVERIFY(host.process.waitForFinished(10000));
            QCOMPARE(host.process.exitCode(), 0);
        }
        HostProcess again;
        again.start(m_home.path());
        const quint32 window = waitForWindow();
        QRect frame;
        waitUntil([&] { return (frame = m_x11.geometry(window)) == wanted; }, kSettleMs);
        QCOMPARE(frame, wanted);
        m_x11.requestClose(window);
        QVERIFY(again.process.waitForFinished(10000));
        QCOMPARE(again.process.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestHostWindow)
#include "tst_host_window.moc"
