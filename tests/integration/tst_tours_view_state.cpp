// The tours tab's state behind the page, over real loopback HTTP against the stand-in API: its
// own TourBloc from the locator (closed with the tab), the list model appending a next page and
// replacing it for a new first page, the 90 % rule, and the list area's state for every outcome.
#include "api_stub_server.h"
#include "core/di/injection.h"
#include "core/network/dio_client.h"
#include "core/network/network_info.h"
#include "core/platform/connectivity_checker.h"
#include "features/tours/presentation/bloc/tour_bloc.h"
#include "features/tours/presentation/pages/tours_view_state.h"
#include "features/tours/tours_injection.h"
#include "support/http_fixture.h"

#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

namespace {

// Connectivity switched by one bool: online reports an ethernet link, offline reports
// LinkKind::none.
class SwitchableConnectivity : public ConnectivityChecker {
public:
    SwitchableConnectivity() : ConnectivityChecker(nullptr) {}
    bool online = true;
    QCoro::Task<QList<LinkKind>> linkKinds() override
    {
        co_return online ? QList<LinkKind>{LinkKind::ethernet} : QList<LinkKind>{LinkKind::none};
    }
};

} // namespace

// The real locator setup is registered once, pointing at a stub server this class owns. Each tab
// built by buildTab resolves its own bloc from the locator and loads its first page.
class TestToursViewState : public QObject {
    Q_OBJECT

private:
    // Starts listening in initTestCase; its base URL is given to the DioClient registered there.
    ApiStubServer m_stub;
    // The locator hands out this same object, so flipping online changes what every tab's
    // NetworkInfo reports.
    std::shared_ptr<SwitchableConnectivity> m_link = std::make_shared<SwitchableConnectivity>();

    // The query of every "/tours" request since the last reset, as "k=v&k=v" (decoded).
    QStringList tourQueries() const
    {
        // Only list requests are kept, so counts and queries refer to list loads alone and not to
        // other paths such as media.
        QStringList queries;
        for (const RecordedRequest &request : m_stub.requests()) {
            if (request.path == QLatin1String("/tours"))
                queries << request.query.toString(QUrl::FullyDecoded);
        }
        return queries;
    }

    std::unique_ptr<ToursViewState> buildTab()
    {
        // classBegin then componentComplete, in the order QML calls them; after that the first
        // page load goes out, as the two page=1 queries in the first test show.
        auto state = std::make_unique<ToursViewState>();
        state->classBegin();
        state->componentComplete();
        return state;
    }

    static bool settled(const ToursViewState &state)
    {
        // Settled means neither Idle nor Loading, and no next page in flight.
        return state.status() != ToursViewState::Idle && state.status() != ToursViewState::Loading && !state.loadingMore();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_stub.listen());
        // Clears the locator so these registrations start from an empty locator.
        getIt.reset();
        auto keys = std::make_shared<HttpTestKeyStore>();
        const QUrl base = m_stub.baseUrl();
        // A copy of the shared pointer for the lambda to capture.
        auto link = m_link;
        getIt.registerLazySingleton<SecureKeyStore>([keys] { return keys; });
        getIt.registerLazySingleton<ConnectivityChecker>([link] { return link; });
        // Lazy: the client is built on first use, after listen(), so it gets the stub's bound
        // address.
        getIt.registerLazySingleton<DioClient>([base] {
            auto client = std::make_shared<DioClient>(getIt.get<SecureKeyStore>());
            client->setBaseUrl(base);
            return client;
        });
        getIt.registerLazySingleton<NetworkInfo>([] { return std::make_shared<NetworkInfo>(getIt.get<ConnectivityChecker>()); });
        // Registers the tours feature on top of the core services registered above.
        _initTours();
    }

    void cleanupTestCase() { getIt.reset(); }

    void init()
    {
        m_stub.reset();
        m_link->online = true;
    }

    void theTabHasItsOwnHolderAndClosesItWhenItGoes()
    {
        auto first = buildTab();
        auto second = buildTab();
        // The test keeps its own shared pointer so that the bloc outlives the tab.
        const std::shared_ptr<TourBloc> bloc = first->bloc();
        QVERIFY(bloc);
        QVERIFY(bloc != second->bloc());
        QTRY_VERIFY_WITH_TIMEOUT(settled(*first) && settled(*second), 10000);
        // Each tab loaded its own first page, so the stub saw two identical queries.
        QCOMPARE(tourQueries(), (QStringList{"page=1&per_page=15", "page=1&per_page=15"}));
        QVERIFY(!bloc->isClosed());
        // Destroying the tab closes the bloc even though the test still holds a reference, so
        // closing follows the tab and not the last owner.
        first.reset();
        QVERIFY(bloc->isClosed());
    }

    void aNextPageIsAppendedAndANewFirstPageReplaces()
    {
        auto tab = buildTab();
        TourListModel *model = tab->tours();
        QTRY_COMPARE_WITH_TIMEOUT(tab->status(), ToursViewState::Loaded, 10000);
        QCOMPARE(model->tourCount(), 15);
        const qint64 firstId = model->tourIdAt(0).toLongLong();

        QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(model, &QAbstractItemModel::modelReset);
        // 900 of an extent of 1000 is exactly 90 %, the point at which the next page is asked for.
        tab->scrolled(900, 1000);
        QTRY_VERIFY(tab->loadingMore());
        // While the next page loads, the model shows the 15 tours plus one extra loading row.
        QCOMPARE(model->rowCount(), 16); // the loading row
        QTRY_VERIFY_WITH_TIMEOUT(settled(*tab), 10000);
        QCOMPARE(model->tourCount(), 30);
        QCOMPARE(model->rowCount(), 30);
        // No model reset means the new rows were appended.
        QCOMPARE(reset.size(), 0);
        QCOMPARE(model->tourIdAt(0).toLongLong(), firstId);
        // rowsInserted's arguments are parent, first and last: rows 15 to 29 are the 15 new tours
        // after the first 15.
        QCOMPARE(inserted.last().at(1).toInt(), 15);
        QCOMPARE(inserted.last().at(2).toInt(), 29);
        QCOMPARE(tourQueries().last(), QStringLiteral("page=2&per_page=15"));

        // Page 3 holds the last 10: nothing more is asked for afterwards.
        tab->scrolled(1000, 1000);
        QTRY_VERIFY_WITH_TIMEOUT(model->tourCount() == 40 && settled(*tab), 10000);
        tab->scrolled(1000, 1000);
        // Allows 100 ms for a request that must not go out.
        QTest::qWait(100);
        QCOMPARE(tourQueries().size(), 3);

        // A search is a new first page: the rows are replaced.
        tab->search(QStringLiteral("Stelvio"));
        QTRY_VERIFY_WITH_TIMEOUT(settled(*tab) && tourQueries().size() == 4, 10000);
        QCOMPARE(reset.size(), 1);
        // A search gives between 1 and 14 tours, and no loading row remains.
        QVERIFY(model->tourCount() > 0 && model->tourCount() < 15);
        QCOMPARE(model->rowCount(), model->tourCount());
    }

    void theNextPageComesOnlyPastNinetyPercentAndOneAtATime_data()
    {
        QTest::addColumn<qreal>("offset");
        QTest::addColumn<qreal>("extent");
        QTest::addColumn<bool>("asks");
        // 89 % is below the threshold and 90 % is at it; a negative offset, pulled past the top,
        // never asks.
        QTest::newRow("89 %") << 890.0 << 1000.0 << false;
        QTest::newRow("90 %") << 900.0 << 1000.0 << true;
        QTest::newRow("at the end") << 1000.0 << 1000.0 << true;
        QTest::newRow("pulled past the top") << -40.0 << 1000.0 << false;
    }

    void theNextPageComesOnlyPastNinetyPercentAndOneAtATime()
    {
        QFETCH(qreal, offset);
        QFETCH(qreal, extent);
        QFETCH(bool, asks);
        auto tab = buildTab();
        QTRY_COMPARE_WITH_TIMEOUT(tab->status(), ToursViewState::Loaded, 10000);
        // Delays the next list request by 300 ms so the second scroll lands while it is in flight.
        m_stub.addFault(FaultRule{QStringLiteral("GET"), QStringLiteral("/tours"), 1, FaultRule::Delay{300}});
        tab->scrolled(offset, extent);
        tab->scrolled(offset + 5, extent); // while the next page loads, nothing more
        // Waits past the 300 ms delay before counting.
        QTest::qWait(600);
        QTRY_VERIFY_WITH_TIMEOUT(settled(*tab), 10000);
        // At most one extra query: the second scroll sent nothing while the first was pending.
        QCOMPARE(tourQueries().size(), asks ? 2 : 1);
        QCOMPARE(tab->tours()->tourCount(), asks ? 30 : 15);
    }

    void aFilteredPageOfFewerThanFifteenHasNoNextPage()
    {
        auto tab = buildTab();
        QTRY_COMPARE_WITH_TIMEOUT(tab->status(), ToursViewState::Loaded, 10000);
        // The filter gives 11 tours, fewer than 15, so no next page exists.
        tab->applyFilters(QStringLiteral("easy"), QString()); // 11 easy tours
        QTRY_VERIFY_WITH_TIMEOUT(settled(*tab) && tourQueries().size() == 2, 10000);
        QCOMPARE(tab->tours()->tourCount(), 11);
        tab->scrolled(1000, 1000);
        QTest::qWait(100);
        // Scrolling to the end sends nothing more.
        QCOMPARE(tourQueries().size(), 2);
    }

    void filtersAndSearchGoOutAsTyped()
    {
        auto tab = buildTab();
        QTRY_COMPARE_WITH_TIMEOUT(tab->status(), ToursViewState::Loaded, 10000);
        QSignalSpy filters(tab.get(), &ToursViewState::filtersChanged);
        tab->applyFilters(QStringLiteral("hard"), QStringLiteral("price-low"));
        QVERIFY(tab->hasActiveFilters());
        QCOMPARE(tab->difficultyChipLabel(), QStringLiteral("hard"));
        QCOMPARE(tab->sortChipLabel(), QStringLiteral("Price: Low to High"));
        // The search text mixes query delimiters, '#', '%', an emoji and non-Latin script, so it
        // checks that every character survives the encoding.
        const QString awkward = QStringLiteral("a+b & c#d=e%f 🚴 درّاجة");
        tab->search(awkward);
        tab->clearDifficulty();
        QCOMPARE(tab->difficultyChipLabel(), QString());
        QVERIFY(tab->hasActiveFilters());
        tab->clearFilters();
        QVERIFY(!tab->hasActiveFilters());
        QCOMPARE(tab->searchText(), awkward); // "Clear Filters" keeps the search
        QVERIFY(filters.size() >= 4);
        // Five list loads: the first page on build, then one each for applyFilters, search,
        // clearDifficulty and clearFilters.
        QTRY_VERIFY_WITH_TIMEOUT(settled(*tab) && tourQueries().size() == 5, 10000);

        // The four loads after the first go out at once, each on its own connection: the stand-in
        // may hear them in any order. Each is named by its filters (page and size left out); a
        // search split at "&" or "=" would add names of its own.
        QStringList sent;
        for (const RecordedRequest &request : m_stub.requests()) {
            if (request.path != QLatin1String("/tours"))
                continue;
            QStringList items;
            // The fully decoded items give back each value exactly as typed.
            for (const auto &[name, value] : request.query.queryItems(QUrl::FullyDecoded)) {
                if (name != QLatin1String("page") && name != QLatin1String("per_page"))
                    items << name + QLatin1Char('=') + value;
            }
            // Sorting the items makes their order on the wire irrelevant.
            items.sort();
            sent << items.join(QLatin1String(" | "));
        }
        QCOMPARE(sent.size(), 5);
        // The first load, made at build, carries no filters.
        QCOMPARE(sent[0], QString());
        QStringList later = sent.mid(1);
        // The later loads are compared as sorted lists because their arrival order varies.
        later.sort();
        QStringList expected{
            QStringLiteral("difficulty=hard | sort_by=price-low"),
            QStringLiteral("difficulty=hard | search=") + awkward + QStringLiteral(" | sort_by=price-low"),
            QStringLiteral("search=") + awkward + QStringLiteral(" | sort_by=price-low"),
            QStringLiteral("search=") + awkward,
        };
        expected.sort();
        QCOMPARE(later, expected);
    }

    void theListAreaFollowsEveryOutcome_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        // The status goes in as an int so that it compares with int(tab->status()) below.
        QTest::newRow("offline") << "offline" << int(ToursViewState::Error) << "No internet connection";
        QTest::newRow("500") << "500" << int(ToursViewState::Error) << "Our servers are having trouble. Please try again later.";
        QTest::newRow("malformed") << "malformed" << int(ToursViewState::Error) << "An unexpected error occurred.";
        QTest::newRow("wrong types") << "wrong types" << int(ToursViewState::Error) << "An unexpected error occurred.";
        // No fault here: a search that finds nothing gives the Empty status with no message.
        QTest::newRow("nothing found") << "empty" << int(ToursViewState::Empty) << "";
    }

    void theListAreaFollowsEveryOutcome()
    {
        QFETCH(QString, fault);
        QFETCH(int, status);
        QFETCH(QString, message);
        if (fault == QLatin1String("offline"))
            m_link->online = false;
        else if (fault == QLatin1String("500"))
            m_stub.addFault(FaultRule{QStringLiteral("GET"), QStringLiteral("/tours"), -1, FaultRule::Status{500}});
        else if (fault == QLatin1String("malformed"))
            m_stub.addFault(FaultRule{QStringLiteral("GET"), QStringLiteral("/tours"), -1, FaultRule::MalformedJson{}});
        else if (fault == QLatin1String("wrong types"))
            m_stub.addFault(FaultRule{QStringLiteral("GET"), QStringLiteral("/tours"), -1, FaultRule::WrongTypes{}});

        auto tab = buildTab();
        // The Empty case needs a loaded tab first, then a search that matches nothing.
        if (fault == QLatin1String("empty")) {
            QTRY_COMPARE_WITH_TIMEOUT(tab->status(), ToursViewState::Loaded, 10000);
            tab->search(QStringLiteral("no tour is called this"));
        }
        // Waits for the expected status, then for any loading to end.
        QTRY_COMPARE_WITH_TIMEOUT(int(tab->status()), status, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(settled(*tab), 10000);
        QCOMPARE(tab->errorMessage(), message);
        if (status == ToursViewState::Empty)
            QCOMPARE(tab->tours()->rowCount(), 0);

        // "Try Again" loads page 1 again with the last filters; the server is well again.
        m_stub.clearFaults();
        m_link->online = true;
        // Taken before refresh so that exactly one new load is expected.
        const qsizetype before = tourQueries().size();
        tab->refresh();
        QTRY_VERIFY_WITH_TIMEOUT(tourQueries().size() == before + 1 && settled(*tab), 10000);
        QVERIFY(tourQueries().last().startsWith(QLatin1String("page=1&per_page=15")));
        // The retry keeps the failed search, so an empty result stays Empty, while the other
        // outcomes now load.
        QCOMPARE(tab->status(), status == ToursViewState::Empty ? ToursViewState::Empty : ToursViewState::Loaded);
    }

    void aFailedNextPageShowsTheErrorAndTryAgainStartsOver()
    {
        auto tab = buildTab();
        QTRY_COMPARE_WITH_TIMEOUT(tab->status(), ToursViewState::Loaded, 10000);
        // The next page's request gets a 503 once.
        m_stub.addFault(FaultRule{QStringLiteral("GET"), QStringLiteral("/tours"), 1, FaultRule::Status{503}});
        // 95 % is past the threshold, so the next page is requested.
        tab->scrolled(950, 1000);
        QTRY_COMPARE_WITH_TIMEOUT(tab->status(), ToursViewState::Error, 10000);
        // The failed page clears the loading-more flag.
        QVERIFY(!tab->loadingMore());
        tab->refresh();
        QTRY_VERIFY_WITH_TIMEOUT(settled(*tab) && tab->status() == ToursViewState::Loaded, 10000);
        // 15 tours and 15 rows: the load started over at page 1 and no loading row remains.
        QCOMPARE(tab->tours()->tourCount(), 15);
        QCOMPARE(tab->tours()->rowCount(), 15);
    }
};

// A full application object here, unlike the GUI-less main used for the data-layer tests.
QTEST_MAIN(TestToursViewState)
#include "tst_tours_view_state.moc"
