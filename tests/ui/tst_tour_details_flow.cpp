// The real program against the stand-in API: the demo customer signs in, opens a tour from the
// tours tab, reads it to the bottom with the wheel and the keyboard, and goes back to the list
// (with the back button, then with Escape), which is as it was: the same search, the same
// filters, the same place in the grid, and no new load.
#include "stored_session.h"
#include "ui_test_support.h"

#include "api_stub_server.h"

#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using ui_test::waitUntil;

class TestTourDetailsFlow : public QObject {
    Q_OBJECT

    X11Driver m_x11;
    ApiStubServer m_stub;
    QTemporaryDir m_home;
    UiProbe m_probe;
    QProcess m_app;

    QString top() { return m_probe.stack().value("top").toString(); }

    int detailRequests(int tourId) const
    {
        int n = 0;
        for (const RecordedRequest &r : m_stub.requests())
            n += r.method == "GET" && r.path == QStringLiteral("/tours/%1").arg(tourId);
        return n;
    }

    bool atBottom() { return m_probe.property("detailsScroller", "atYEnd").toBool(); }

    double gridY() { return m_probe.property("toursGrid", "contentY").toDouble(); }

    int tourListRequests() const
    {
        int n = 0;
        for (const RecordedRequest &r : m_stub.requests())
            n += r.method == "GET" && r.path == QLatin1String("/tours");
        return n;
    }

    // What the customer left on the tours tab.
    struct ListAsLeft {
        QString search;
        QString difficulty;
        QString sort;
        int count = 0;
        double y = 0;
        bool operator==(const ListAsLeft &) const = default;
        friend char *toString(const ListAsLeft &l)
        {
            return QTest::toString(QStringLiteral("search '%1', difficulty '%2', sort '%3', %4 cards, at %5")
                                       .arg(l.search, l.difficulty, l.sort).arg(l.count).arg(l.y));
        }
    };
    ListAsLeft listNow()
    {
        return {m_probe.text("toursPage/searchField"), m_probe.text("difficultyFilterChipLabel"),
                m_probe.text("sortFilterChipLabel"), m_probe.property("toursGrid", "count").toInt(), gridY()};
    }

    // The id of a tour card that shows whole in the grid, or 0.
    int cardInView()
    {
        for (int id = 1; id <= 40; ++id) {
            const QJsonObject card = m_probe.find(QStringLiteral("tourCard_%1").arg(id));
            if (card.value("found").toBool() && card.value("visible").toBool() && card.value("inView").toBool())
                return id;
        }
        return 0;
    }

private slots:
    void initTestCase()
    {
        UI_REQUIRE_DESKTOP(m_x11);
        QVERIFY(m_stub.listen(0));
        QVERIFY(ui_test::forgetStoredSession());

        QProcessEnvironment api;
        api.insert("QUILLFEN_API_BASE_URL", m_stub.baseUrl().toString());
        ui_test::startQuillfen(m_app, m_home.path(), m_probe, api);
        UI_VERIFY(m_probe, m_probe.connectToApp());
        UI_VERIFY(m_probe, ui_test::signInAsDemo(m_probe));
    }

    void cleanupTestCase()
    {
        QVERIFY(ui_test::closeQuillfen(m_app, m_probe, m_x11));
    }

    void openReadToTheEndAndGoBack()
    {
        UI_VERIFY(m_probe, m_probe.click("tabButton0"));
        UI_VERIFY(m_probe, m_probe.waitForObject("toursPage"));
        UI_VERIFY(m_probe, m_probe.waitForProperty("toursGrid", "count", 15, 30000));

        // A search, filters and a scrolled grid: all must be there after each visit.
        UI_VERIFY(m_probe, m_probe.fill("toursPage/searchField", "Ride"));
        UI_VERIFY(m_probe, m_probe.click("filterButton"));
        UI_VERIFY(m_probe, m_probe.waitForObject("tourFilterSheet"));
        UI_VERIFY(m_probe, m_probe.click("difficultyOption_easy"));
        UI_VERIFY(m_probe, m_probe.click("sortOption_price-low"));
        UI_VERIFY(m_probe, m_probe.click("applyFiltersButton"));
        UI_VERIFY(m_probe, m_probe.waitForGone("tourFilterSheet"));
        UI_VERIFY(m_probe, m_probe.waitForObject("filterDot"));
        // The eight easy rides of the catalogue.
        UI_VERIFY(m_probe, m_probe.waitForProperty("toursGrid", "count", 8, 30000));
        UI_VERIFY(m_probe, m_probe.waitForObject("toursGrid"));
        UI_VERIFY(m_probe, m_probe.wheel("toursGrid", 3));
        QVERIFY(waitUntil([&] { return gridY() > 0; }, 10000));
        UI_VERIFY(m_probe, m_probe.waitForObject("toursGrid"));
        const ListAsLeft before = listNow();
        const int listLoads = tourListRequests();

        // A card that shows whole, so that the click does not scroll the grid first.
        const int tourId = cardInView();
        QVERIFY2(tourId > 0, "no card shows whole in the scrolled grid");
        const QString title = m_probe.text(QStringLiteral("tourCard_%1/tourTitle").arg(tourId));
        QVERIFY(!title.isEmpty());

        UI_VERIFY(m_probe, m_probe.click(QStringLiteral("tourCard_%1").arg(tourId)));
        UI_VERIFY(m_probe, m_probe.waitForObject("tourDetailsPage"));
        UI_VERIFY(m_probe, m_probe.waitForObject("detailsTitle", 30000));
        QCOMPARE(top(), QStringLiteral("tourDetailsPage"));
        QCOMPARE(m_probe.text("detailsTitle"), title);
        QVERIFY(m_probe.text("headerPrice").startsWith(QLatin1Char('$')));
        QCOMPARE(detailRequests(tourId), 1);
        // The sections every tour of the catalogue has: the overview and the group prices.
        UI_VERIFY(m_probe, m_probe.find("section_overview").value("found").toBool());
        UI_VERIFY(m_probe, m_probe.find("section_pricing").value("found").toBool());

        // The wheel scrolls the page; the gallery folds into the pinned bar.
        UI_VERIFY(m_probe, m_probe.wheel("detailsScroller", 5));
        QVERIFY(waitUntil([&] { return m_probe.property("detailsScroller", "contentY").toDouble() > 0; }, 10000));
        // The keyboard takes it to the bottom: the group price table and the booking bar show.
        UI_VERIFY(m_probe, m_probe.key("End"));
        QVERIFY(waitUntil([&] { return atBottom(); }, 10000));
        UI_VERIFY(m_probe, m_probe.waitForObject("priceTable"));
        UI_VERIFY(m_probe, m_probe.waitForObject("bookNowButton"));
        QCOMPARE(m_probe.property("galleryBar", "height").toDouble(),
                 m_probe.property("galleryBar", "toolbarHeight").toDouble());
        // And back to the top.
        UI_VERIFY(m_probe, m_probe.key("Home"));
        QVERIFY(waitUntil([&] { return m_probe.property("detailsScroller", "contentY").toDouble() == 0; }, 10000));

        // The floating back button returns to the list as it was.
        UI_VERIFY(m_probe, m_probe.click("floatingBackButton"));
        UI_VERIFY(m_probe, m_probe.waitForGone("tourDetailsPage"));
        UI_VERIFY(m_probe, m_probe.waitForObject("toursGrid"));
        QCOMPARE(top(), QStringLiteral("mainPage"));
        QCOMPARE(listNow(), before);

        // Escape goes back as well, from a tour read to its end.
        UI_VERIFY(m_probe, m_probe.click(QStringLiteral("tourCard_%1").arg(tourId)));
        UI_VERIFY(m_probe, m_probe.waitForObject("detailsTitle", 30000));
        UI_VERIFY(m_probe, m_probe.key("End"));
        QVERIFY(waitUntil([&] { return atBottom(); }, 10000));
        UI_VERIFY(m_probe, m_probe.key("Escape"));
        UI_VERIFY(m_probe, m_probe.waitForGone("tourDetailsPage"));
        UI_VERIFY(m_probe, m_probe.waitForObject("toursGrid"));
        QCOMPARE(top(), QStringLiteral("mainPage"));
        QCOMPARE(listNow(), before);
        QCOMPARE(detailRequests(tourId), 2);
        // Going back does not load the list again.
        QCOMPARE(tourListRequests(), listLoads);
    }
};

QTEST_GUILESS_MAIN(TestTourDetailsFlow)
#include "tst_tour_details_flow.moc"
