// The real program on Qt Quick's software renderer (as on a machine without usable OpenGL),
// against the stand-in API: the demo customer scrolls the whole catalogue with the wheel, top to
// bottom and back, while the grid lends its cards to new cells and takes them off the window.
// The program keeps running and closes normally.
//
// One round trip by default (several minutes on a loaded machine); QUILLFEN_SCROLL_ROUNDS=20 runs
// more by hand, with QTest's limit for one test function raised (QTEST_FUNCTION_TIMEOUT=7200000).
#include "stored_session.h"
#include "larger_catalogue.h"
#include "ui_test_support.h"

#include "api_stub_server.h"
#include "stub_store.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

using ui_test::waitUntil;

namespace {

int scrollRounds()
{
    bool ok = false;
    const int rounds = qEnvironmentVariableIntValue("QUILLFEN_SCROLL_ROUNDS", &ok);
    return ok && rounds > 0 ? rounds : 1;
}

} // namespace

class TestCatalogueScroll : public QObject {
    Q_OBJECT

    X11Driver m_x11;
    ApiStubServer m_stub;
    QTemporaryDir m_home;
    QTemporaryDir m_data;
    UiProbe m_probe;
    QProcess m_app;
    int m_total = 0;

    bool flag(const char *prop) { return m_probe.property(QStringLiteral("toursGrid"), QLatin1String(prop)).toBool(); }
    int count() { return m_probe.property(QStringLiteral("toursGrid"), QStringLiteral("count")).toInt(); }
    bool running() const { return m_app.state() == QProcess::Running; }

    // Turns the wheel over the grid, a few notches at a time, until the grid is at its end (the
    // bottom once every page is in, or the top); false if the program stopped or the grid never
    // got there.
    bool wheelTo(bool bottom, QString *why)
    {
        const int notches = bottom ? 40 : -40;
        QDeadlineTimer deadline(180000);
        while (!deadline.hasExpired()) {
            if (!running()) {
                *why = QStringLiteral("the program stopped");
                return false;
            }
            const bool there = bottom ? count() == m_total && flag("atYEnd") : flag("atYBeginning");
            if (there && !flag("moving"))
                return true;
            if (!there && !m_probe.wheel(QStringLiteral("toursGrid"), notches)) {
                *why = m_probe.lastError();
                return false;
            }
            if (there) // still settling
                QTest::qWait(50);
        }
        *why = QStringLiteral("the grid did not reach its %1 (%2 of %3 cards)")
                   .arg(bottom ? QStringLiteral("bottom") : QStringLiteral("top"))
                   .arg(count())
                   .arg(m_total);
        return false;
    }

private slots:
    void initTestCase()
    {
        UI_REQUIRE_DESKTOP(m_x11);
        m_stub.setDataFile(ui_test::writeLargerCatalogue(m_data.path(), 1000, &m_total));
        QVERIFY(m_stub.listen(0));
        QVERIFY(ui_test::forgetStoredSession());
    }

    void cleanupTestCase() { QVERIFY(ui_test::closeQuillfen(m_app, m_probe, m_x11)); }

    void scrollsTheWholeCatalogueOnTheSoftwareRenderer()
    {
        QProcessEnvironment env;
        env.insert("QUILLFEN_API_BASE_URL", m_stub.baseUrl().toString());
        env.insert("QT_QUICK_BACKEND", "software");
        ui_test::startQuillfen(m_app, m_home.path(), m_probe, env);
        UI_VERIFY(m_probe, m_probe.connectToApp());
        UI_VERIFY(m_probe, ui_test::signInAsDemo(m_probe));
        UI_VERIFY(m_probe, m_probe.waitForObject("toursGrid"));
        UI_VERIFY(m_probe, m_probe.waitForProperty("toursGrid", "count", 15));
        QVERIFY(m_total > 100);

        const int rounds = scrollRounds();
        QElapsedTimer clock;
        clock.start();
        for (int round = 1; round <= rounds; ++round) {
            QString why;
            QVERIFY2(wheelTo(true, &why), qPrintable(QStringLiteral("round %1 down: %2").arg(round).arg(why)));
            QVERIFY2(wheelTo(false, &why), qPrintable(QStringLiteral("round %1 up: %2").arg(round).arg(why)));
            qInfo("round %d of %d down and up, %lld s so far", round, rounds, clock.elapsed() / 1000);
        }
        qInfo("%d round trips through %d tours", rounds, m_total);

        QVERIFY(running());
        QVERIFY(ui_test::closeQuillfen(m_app, m_probe, m_x11));
        QCOMPARE(m_app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_app.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestCatalogueScroll)
#include "tst_catalogue_scroll.moc"
