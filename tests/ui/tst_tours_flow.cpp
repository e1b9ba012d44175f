// The real program against the stand-in API: the demo customer signs in and the tours tab shows
// the first 15 tours with their pictures; a search typed letter by letter, then the filter sheet
// ("Hard", "Price: Low to High") reloads the list with its chips shown; scrolling to the end
// appends page 2. The stand-in's request log holds exactly the expected queries.
#include "stored_session.h"
#include "larger_catalogue.h"
#include "ui_test_support.h"

#include "api_stub_server.h"
#include "stub_store.h"

#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

using ui_test::waitUntil;


class TestToursFlow : public QObject {
    Q_OBJECT

    X11Driver m_x11;
    ApiStubServer m_stub;
    QTemporaryDir m_home;
    QTemporaryDir m_data;
    UiProbe m_probe;

    // The list requests so far, each as its decoded query.
    QList<QUrlQuery> tourQueries() const
    {
        QList<QUrlQuery> queries;
        for (const RecordedRequest &r : m_stub.requests()) {
            if (r.method == "GET" && r.path == QLatin1String("/tours"))
                queries << r.query;
        }
        return queries;
    }

    static QString describe(const QUrlQuery &query) { return query.toString(QUrl::FullyDecoded); }

    int gridCount() { return m_probe.property(QStringLiteral("toursGrid"), QStringLiteral("count")).toInt(); }

private slots:
    void initTestCase()
    {
        UI_REQUIRE_DESKTOP(m_x11);
        m_stub.setDataFile(ui_test::writeLargerCatalogue(m_data.path(), 41));
        QVERIFY(m_stub.listen(0));
        QVERIFY(ui_test::forgetStoredSession());
    }

    void searchFilterAndScroll()
    {
        QProcess app;
        QProcessEnvironment api;
        api.insert("QUILLFEN_API_BASE_URL", m_stub.baseUrl().toString());
        ui_test::startQuillfen(app, m_home.path(), m_probe, api);
        UI_VERIFY(m_probe, m_probe.connectToApp());

        // Signed in, the main page opens on the tours tab.
        UI_VERIFY(m_probe, ui_test::signInAsDemo(m_probe));
        UI_VERIFY(m_probe, m_probe.waitForObject("toursGrid"));
        UI_VERIFY(m_probe, m_probe.waitForProperty("toursGrid", "count", 15));
        // The cards on screen show their pictures.
        UI_VERIFY(m_probe, m_probe.waitForProperty("tourCard_1/tourCardPicture", "status", 2));
        UI_VERIFY(m_probe, m_probe.waitForProperty("tourCard_2/tourCardPicture", "status", 2));
        QCOMPARE(m_probe.text("tourCard_1/tourTitle"), QStringLiteral("Gavia Pass Classic"));
        QCOMPARE(tourQueries().size(), 1);
        QCOMPARE(describe(tourQueries().at(0)), QStringLiteral("page=1&per_page=15"));
        int pictures = 0;
        for (const RecordedRequest &r : m_stub.requests()) {
            if (r.path.startsWith(QLatin1String("/media/tours/"))) {
                ++pictures;
                QVERIFY(!r.hasHeader("Authorization")); // never the customer's token
            }
        }
        QVERIFY(pictures >= 2);

        // A search, typed: one first-page load per letter.
        UI_VERIFY(m_probe, m_probe.fill("toursPage/searchField", "Edition"));
        QVERIFY(waitUntil([&] { return tourQueries().size() == 8; }, 20000));
        QStringList searches;
        for (const QUrlQuery &q : tourQueries().mid(1)) {
            searches << q.queryItemValue("search", QUrl::FullyDecoded);
            QCOMPARE(q.queryItemValue("page"), QStringLiteral("1"));
        }
        searches.sort();
        QCOMPARE(searches, (QStringList{"E", "Ed", "Edi", "Edit", "Editi", "Editio", "Edition"}));
        UI_VERIFY(m_probe, m_probe.waitForProperty("toursGrid", "count", 15));

        // The sheet: "Hard" and "Price: Low to High", applied.
        UI_VERIFY(m_probe, m_probe.click("filterButton"));
        UI_VERIFY(m_probe, m_probe.waitForObject("tourFilterSheet"));
        UI_VERIFY(m_probe, m_probe.click("difficultyOption_hard"));
        UI_VERIFY(m_probe, m_probe.click("sortOption_price-low"));
        UI_VERIFY(m_probe, m_probe.click("applyFiltersButton"));
        UI_VERIFY(m_probe, m_probe.waitForGone("tourFilterSheet"));
        UI_VERIFY(m_probe, m_probe.waitForObject("filterDot"));
        QCOMPARE(m_probe.text("difficultyFilterChipLabel"), QStringLiteral("hard"));
        QCOMPARE(m_probe.text("sortFilterChipLabel"), QStringLiteral("Price: Low to High"));
        QVERIFY(waitUntil([&] { return tourQueries().size() == 9; }, 20000));
        QCOMPARE(describe(tourQueries().at(8)),
                 QStringLiteral("page=1&per_page=15&difficulty=hard&search=Edition&sort_by=price-low"));
        UI_VERIFY(m_probe, m_probe.waitForProperty("toursGrid", "count", 15));

        // Scrolled to the end with the wheel: page 2 is appended.
        for (int turn = 0; turn < 40 && tourQueries().size() < 10; ++turn)
            UI_VERIFY(m_probe, m_probe.wheel("toursGrid", 5));
        QVERIFY(waitUntil([&] { return tourQueries().size() == 10; }, 20000));
        QCOMPARE(describe(tourQueries().at(9)),
                 QStringLiteral("page=2&per_page=15&difficulty=hard&search=Edition&sort_by=price-low"));
        // 22 hard editions: 15, then 7 more after them; the view stays where it was.
        UI_VERIFY(m_probe, m_probe.waitForProperty("toursGrid", "count", 22));
        QVERIFY(m_probe.property("toursGrid", "contentY").toDouble() > 0);
        m_probe.wheel("toursGrid", 10);
        QTest::qWait(300);
        QCOMPARE(tourQueries().size(), 10); // no page 3

        QVERIFY(ui_test::closeQuillfen(app, m_probe, m_x11));
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
    }
};

QTEST_GUILESS_MAIN(TestToursFlow)
#include "tst_tours_flow.moc"
