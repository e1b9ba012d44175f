// TourBloc sequences over a scripted repository: paging and the has-more rule, load-more with
// the stored filters, refresh, details, and stale results (a superseded search, a load-more
// from before a newer search) dropped. Also the locator wiring of the tour services.
#include "core/di/injection.h"
#include "core/errors/failures.h"
#include "core/network/dio_client.h"
#include "core/network/network_info.h"
#include "features/tours/data/datasources/tour_remote_data_source.h"
#include "features/tours/domain/repositories/tour_repository.h"
#include "features/tours/domain/usecases/get_featured_tours_usecase.h"
#include "features/tours/domain/usecases/get_tour_details_usecase.h"
#include "features/tours/domain/usecases/get_tours_usecase.h"
#include "features/tours/presentation/bloc/tour_bloc.h"
#include "features/tours/tours_injection.h"
#include "support/call_gate.h"

#include <QCoreApplication>
#include <QTest>

#include <coroutine>
#include <memory>

namespace {

// One recorded getTours call. It holds the arguments the call was made with and, for a held call,
// the gate it waits on and the result the test hands it through complete().
struct ToursCall {
    std::optional<QString> difficulty;
    int page = 0;
    std::optional<QString> search;
    std::optional<QString> sortBy;
    bool held = false;
    Gate gate;
    std::optional<ToursResult> result;

    // Compares all four arguments. An empty optional matches only an empty one, so passing {}
    // checks that a filter was not sent at all.
    bool sameRequest(std::optional<QString> d, int p, std::optional<QString> s, std::optional<QString> so) const
    {
        return difficulty == d && page == p && search == s && sortBy == so;
    }
};

// A repository whose answers the test scripts: either answered at once (queued results) or
// held until the test completes the call.
class ScriptedTourRepository : public TourRepository {
public:
    // Every getTours call in the order the bloc made it, held or not. complete(index) and calls[i]
    // in the tests count requests in this order, not pages.
    QList<std::shared_ptr<ToursCall>> calls;
    QList<ToursResult> queued;    // answered at once, in order
    bool holdCalls = false;       // otherwise every call waits for complete()
    std::optional<TourDetailsResult> detailsResult;
    QList<qint64> detailIds;

    // Records the call first, so held and queued calls both show up in calls. Then it either
    // returns the next queued result at once, asserting that one exists, or suspends on the call's
    // gate until complete() stores a result and opens it.
    QCoro::Task<ToursResult> getTours(std::optional<QString> difficulty, int page, std::optional<QString> search,
                                      std::optional<QString> sortBy) override
    {
        auto call = std::make_shared<ToursCall>();
        call->difficulty = difficulty;
        call->page = page;
        call->search = search;
        call->sortBy = sortBy;
        calls << call;
        if (!holdCalls) {
            Q_ASSERT(!queued.isEmpty());
            co_return queued.takeFirst();
        }
        call->held = true;
        co_await call->gate.wait();
        ToursResult result = *call->result; // co_return of an lvalue would move it out
        co_return result;
    }

    // The result is stored before the gate opens because the resumed coroutine dereferences it
    // straight away. processEvents then lets the bloc's resulting state changes reach the harness
    // before the test inspects them.
    void complete(int index, ToursResult result)
    {
        calls[index]->result = std::move(result);
        calls[index]->gate.open();
        QCoreApplication::processEvents();
    }

    // Answers at once from detailsResult, which the test must set first, and records every
    // requested id in order.
    QCoro::Task<TourDetailsResult> getTourDetails(qint64 tourId) override
    {
        detailIds << tourId;
        TourDetailsResult result = *detailsResult;
        co_return result;
    }
};

// Tour n has id n, a title carrying n and price 10 × n. Lists built from the same range therefore
// compare equal to those inside the bloc's state.
TourEntity tour(int id)
{
    TourEntity t;
    t.id = id;
    t.title = QStringLiteral("Tour %1").arg(id);
    t.price = 10.0 * id;
    return t;
}

// Consecutive ids starting at from; for example, tours(16, 15) gives ids 16 to 30.
QList<TourEntity> tours(int from, int count)
{
    QList<TourEntity> list;
    for (int i = 0; i < count; ++i)
        list << tour(from + i);
    return list;
}

ToursResult ok(QList<TourEntity> list)
{
    return ToursResult::right(std::move(list));
}

ToursResult offline()
{
    return ToursResult::left(NetworkFailure(QStringLiteral("No internet connection")));
}

// Builds a bloc whose three use cases share one scripted repository, and records every state the
// bloc emits, in order.
struct Harness {
    std::shared_ptr<ScriptedTourRepository> repository = std::make_shared<ScriptedTourRepository>();
    std::shared_ptr<TourBloc> bloc = std::make_shared<TourBloc>(std::make_shared<GetToursUseCase>(repository),
                                                                std::make_shared<GetTourDetailsUseCase>(repository),
                                                                std::make_shared<GetFeaturedToursUseCase>(repository));
    QList<TourState> seen;

    Harness()
    {
        // The state is read inside the stateChanged handler, so seen holds each state as it was
        // emitted, including states already replaced by the time the test looks.
        QObject::connect(bloc.get(), &BlocBase::stateChanged, bloc.get(), [this] { seen << bloc->state(); });
    }

    // processEvents after adding lets the bloc run its handler and, for queued answers, reach its
    // result before the test checks.
    void add(TourEvent event)
    {
        bloc->add(std::move(event));
        QCoreApplication::processEvents();
    }

    // The states since the last call.
    QList<TourState> take() { return std::exchange(seen, {}); }
};

// A page-1 request with the load-more flag false. The tests expect the filters it carries to
// replace the stored ones, empty ones included.
LoadToursEvent firstPage(std::optional<QString> difficulty = {}, std::optional<QString> search = {},
                         std::optional<QString> sortBy = {})
{
    return LoadToursEvent{std::move(difficulty), std::move(search), std::move(sortBy), 1, false};
}

// Only difficulty and page are filled, and the last field true marks a load-more. The tests expect
// the bloc to ignore these filters and use its stored ones.
LoadToursEvent loadMore(int page, std::optional<QString> difficulty = {})
{
    return LoadToursEvent{std::move(difficulty), {}, {}, page, true};
}

// "Loading", "Loaded(15, more, p1)" ... for readable comparisons.
QString describe(const TourState &state)
{
    // Formats each state variant in turn. A loaded list shows its size, first id (0 when empty),
    // more or end, and the page. For example, 30 tours from id 1 with more on page 2 print as
    // Loaded(30 from #1, more, p2). The final else covers the remaining error variant.
    return std::visit(
        [](const auto &s) -> QString {
            using S = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<S, TourInitial>)
                return QStringLiteral("Initial");
            else if constexpr (std::is_same_v<S, TourLoading>)
                return QStringLiteral("Loading");
            else if constexpr (std::is_same_v<S, TourLoadingMore>)
                return QStringLiteral("LoadingMore(%1)").arg(s.tours.size());
            else if constexpr (std::is_same_v<S, ToursLoaded>)
                return QStringLiteral("Loaded(%1 from #%2, %3, p%4)")
                    .arg(s.tours.size())
                    .arg(s.tours.isEmpty() ? 0 : s.tours.first().id)
                    .arg(s.hasMore ? QStringLiteral("more") : QStringLiteral("end"))
                    .arg(s.currentPage);
            else if constexpr (std::is_same_v<S, TourDetailsLoading>)
                return QStringLiteral("DetailsLoading");
            else if constexpr (std::is_same_v<S, TourDetailsLoaded>)
                return QStringLiteral("DetailsLoaded(%1)").arg(s.tour.id);
            else
                return QStringLiteral("Error(%1)").arg(s.message);
        },
        state);
}

QStringList describe(const QList<TourState> &states)
{
    QStringList out;
    for (const auto &s : states)
        out << describe(s);
    return out;
}

} // namespace

class TestTourBloc : public QObject {
    Q_OBJECT

private slots:
    // A new bloc has no stored difficulty, search or sort order.
    void startsInitial()
    {
        Harness h;
        QVERIFY(h.bloc->stateIs<TourInitial>());
        QVERIFY(!h.bloc->difficulty() && !h.bloc->search() && !h.bloc->sortBy());
    }

    // Whether more pages may exist is decided by the count of the last page alone.
    void hasMoreFollowsThePageSize_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("hasMore");
        QTest::newRow("empty") << 0 << false;
        QTest::newRow("14") << 14 << false;
        QTest::newRow("exactly 15") << 15 << true;
        QTest::newRow("more than asked") << 16 << true;
    }

    // The page size is 15. A page of 14 ends the list, while 15 or 16 tours leave hasMore true
    // even if the next page later turns out empty.
    void hasMoreFollowsThePageSize()
    {
        QFETCH(int, count);
        QFETCH(bool, hasMore);
        Harness h;
        h.repository->queued << ok(tours(1, count));
        h.add(firstPage());
        QCOMPARE(h.seen.size(), 2);
        QVERIFY(h.seen[0] == TourState{TourLoading{}});
        QVERIFY(h.seen[1] == TourState{(ToursLoaded{tours(1, count), hasMore, 1})});
        QVERIFY(h.repository->calls[0]->sameRequest({}, 1, {}, {}));
    }

    // A full first page promises more, so only the empty second page reveals the end. The list
    // stays at 15 tours, yet the page number still moves to 2.
    void fullPageThenEmptyNextPage()
    {
        Harness h;
        h.repository->queued << ok(tours(1, 15)) << ok({});
        h.add(firstPage());
        h.take();
        h.add(loadMore(2));
        const auto states = h.take();
        QCOMPARE(describe(states), (QStringList{"LoadingMore(15)", "Loaded(15 from #1, end, p2)"}));
        QVERIFY(states[1] == TourState{(ToursLoaded{tours(1, 15), false, 2})});
    }

    // Pages append in order: 15 + 15 + 3 give 33 tours, and the short third page ends the list at
    // p3.
    void loadMoreAppendsThePage()
    {
        Harness h;
        h.repository->queued << ok(tours(1, 15)) << ok(tours(16, 15)) << ok(tours(31, 3));
        h.add(firstPage());
        h.add(loadMore(2));
        h.add(loadMore(3));
        QCOMPARE(describe(h.take()), (QStringList{"Loading", "Loaded(15 from #1, more, p1)", "LoadingMore(15)",
                                                  "Loaded(30 from #1, more, p2)", "LoadingMore(30)",
                                                  "Loaded(33 from #1, end, p3)"}));
        QVERIFY(std::get<ToursLoaded>(h.bloc->state()).tours == tours(1, 33));
    }

    // The load-more event carries different filters, yet the second request repeats the first
    // page's three filters with page 2, and the stored filters stay unchanged.
    void loadMoreUsesTheStoredFilters()
    {
        Harness h;
        h.repository->queued << ok(tours(1, 15)) << ok(tours(16, 2));
        h.add(firstPage(QStringLiteral("hard"), QStringLiteral("lake"), QStringLiteral("price-low")));
        h.add(LoadToursEvent{QStringLiteral("easy"), QStringLiteral("other"), QStringLiteral("difficulty"), 2, true});
        QVERIFY(h.repository->calls[1]->sameRequest(QStringLiteral("hard"), 2, QStringLiteral("lake"), QStringLiteral("price-low")));
        QCOMPARE(h.bloc->difficulty(), std::optional<QString>(QStringLiteral("hard")));
        QCOMPARE(h.bloc->search(), std::optional<QString>(QStringLiteral("lake")));
        QCOMPARE(h.bloc->sortBy(), std::optional<QString>(QStringLiteral("price-low")));
    }

    // A first-page event replaces all three stored filters, so filters it does not give are
    // cleared rather than kept from the previous search.
    void firstPageReplacesAndClearsFilters()
    {
        Harness h;
        h.repository->queued << ok(tours(1, 2)) << ok(tours(5, 1));
        h.add(firstPage(QStringLiteral("hard"), QStringLiteral("lake")));
        h.add(firstPage({}, {}, QStringLiteral("featured")));
        QVERIFY(h.repository->calls[1]->sameRequest({}, 1, {}, QStringLiteral("featured")));
        QVERIFY(!h.bloc->difficulty() && !h.bloc->search());
    }

    // Three answers are queued. The first refresh uses the first answer; the filtered first page
    // uses the second, which take() discards; and the second refresh uses the third, repeating the
    // stored difficulty and search with page 1.
    void refreshUsesTheStoredFilters()
    {
        Harness h;
        h.repository->queued << ok(tours(1, 3)) << ok(tours(1, 4)) << ok(tours(1, 5));
        h.add(RefreshToursEvent{});
        QVERIFY(h.repository->calls[0]->sameRequest({}, 1, {}, {}));
        QCOMPARE(describe(h.take()), (QStringList{"Loading", "Loaded(3 from #1, end, p1)"}));

        h.add(firstPage(QStringLiteral("hard"), QStringLiteral("a b")));
        h.take();
        h.add(RefreshToursEvent{});
        QVERIFY(h.repository->calls[2]->sameRequest(QStringLiteral("hard"), 1, QStringLiteral("a b"), {}));
        QCOMPARE(describe(h.take()), (QStringList{"Loading", "Loaded(5 from #1, end, p1)"}));
    }

    // A failed page replaces the loaded list with the error state, rather than keeping the 15
    // tours already shown.
    void failedLoadMoreReplacesTheList()
    {
        Harness h;
        h.repository->queued << ok(tours(1, 15)) << offline();
        h.add(firstPage());
        h.take();
        h.add(loadMore(2));
        QCOMPARE(describe(h.take()), (QStringList{"LoadingMore(15)", "Error(No internet connection)"}));
    }

    // holdCalls is set only after the first page, so only the later calls wait. The second
    // load-more makes no request, which leaves two calls, and index 1 is the held page 2.
    void aSecondLoadMoreWhileOneRunsIsIgnored()
    {
        Harness h;
        h.repository->queued << ok(tours(1, 15));
        h.add(firstPage());
        h.take();
        h.repository->holdCalls = true;
        h.add(loadMore(2));
        h.add(loadMore(2)); // a second scroll to the end before the page arrived
        QCOMPARE(h.repository->calls.size(), 2);
        h.repository->complete(1, ok(tours(16, 15)));
        QCOMPARE(describe(h.take()), (QStringList{"LoadingMore(15)", "Loaded(30 from #1, more, p2)"}));
    }

    // With both calls held, the load-more's Loading is not recorded a second time. Each result is
    // then shown as its own page, in the order completed: the page-2 result appears alone, and the
    // older page-1 result replaces it afterwards.
    void loadMoreWhileLoadingGivesItsPageAlone()
    {
        Harness h;
        h.repository->holdCalls = true;
        h.add(firstPage());
        h.add(loadMore(2));
        QCOMPARE(describe(h.take()), QStringList{"Loading"}); // the second Loading equals the first
        h.repository->complete(1, ok(tours(16, 15)));
        QCOMPARE(describe(h.take()), QStringList{"Loaded(15 from #16, more, p2)"});
        h.repository->complete(0, ok(tours(1, 15)));
        QCOMPARE(describe(h.take()), QStringList{"Loaded(15 from #1, more, p1)"});
    }

    // A search typed in two steps: only the latest one's result may show, whichever completes first.
    void staleSearchResultIsDropped_data()
    {
        QTest::addColumn<bool>("newerFirst");
        QTest::newRow("newer completes first") << true;
        QTest::newRow("older completes first") << false;
    }

    // Both searches are held. Whichever order they complete in, only the newer search's two tours
    // from id 20 appear, and the older result produces no state at all.
    void staleSearchResultIsDropped()
    {
        QFETCH(bool, newerFirst);
        Harness h;
        h.repository->holdCalls = true;
        h.add(firstPage({}, QStringLiteral("l")));
        h.add(firstPage({}, QStringLiteral("la")));
        QCOMPARE(describe(h.take()), QStringList{"Loading"});
        if (newerFirst) {
            h.repository->complete(1, ok(tours(20, 2)));
            h.repository->complete(0, ok(tours(1, 15)));
        } else {
            h.repository->complete(0, ok(tours(1, 15)));
            h.repository->complete(1, ok(tours(20, 2)));
        }
        QCOMPARE(describe(h.take()), QStringList{"Loaded(2 from #20, end, p1)"});
        QCOMPARE(h.bloc->search(), std::optional<QString>(QStringLiteral("la")));
    }

    // The older search's failure arrives after the newer result and must emit no error state.
    void staleFailureIsDroppedToo()
    {
        Harness h;
        h.repository->holdCalls = true;
        h.add(firstPage({}, QStringLiteral("l")));
        h.add(firstPage({}, QStringLiteral("la")));
        h.repository->complete(1, ok(tours(20, 2)));
        h.repository->complete(0, offline());
        QCOMPARE(describe(h.take()), (QStringList{"Loading", "Loaded(2 from #20, end, p1)"}));
    }

    // The page-2 request was made before the new search, so its result is dropped without any
    // state. Call index 2 is the new search's own request.
    void loadMoreFromBeforeANewSearchIsDropped()
    {
        Harness h;
        h.repository->queued << ok(tours(1, 15));
        h.add(firstPage());
        h.take();
        h.repository->holdCalls = true;
        h.add(loadMore(2));
        h.add(firstPage({}, QStringLiteral("lake")));
        QCOMPARE(describe(h.take()), (QStringList{"LoadingMore(15)", "Loading"}));
        h.repository->complete(1, ok(tours(16, 15))); // page 2 of the old list
        QCOMPARE(describe(h.take()), QStringList{});
        h.repository->complete(2, ok(tours(40, 4)));
        QCOMPARE(describe(h.take()), QStringList{"Loaded(4 from #40, end, p1)"});
    }

    // After close() the held result emits nothing and the bloc keeps its last state, Loading.
    void nothingIsEmittedAfterClose()
    {
        Harness h;
        h.repository->holdCalls = true;
        h.add(firstPage());
        h.take();
        h.bloc->close();
        h.repository->complete(0, ok(tours(1, 3)));
        QVERIFY(h.take().isEmpty());
        QVERIFY(h.bloc->stateIs<TourLoading>());
    }

    // Only the local shared_ptr holds the bloc, and it is released at the end of the block. The
    // test expects the running load to keep the bloc alive until the held call completes, and the
    // bloc to be freed right after.
    void aRunningLoadKeepsTheHolderAlive()
    {
        auto repository = std::make_shared<ScriptedTourRepository>();
        repository->holdCalls = true;
        std::weak_ptr<TourBloc> weak;
        {
            auto bloc = std::make_shared<TourBloc>(std::make_shared<GetToursUseCase>(repository),
                                                   std::make_shared<GetTourDetailsUseCase>(repository),
                                                   std::make_shared<GetFeaturedToursUseCase>(repository));
            weak = bloc;
            bloc->add(firstPage());
            bloc->close(); // the screen went away
        }
        QVERIFY(!weak.expired());
        repository->complete(0, ok(tours(1, 1)));
        QVERIFY(weak.expired());
    }

    void details()
    {
        Harness h;
        TourDetailEntity detail;
        detail.id = 42;
        detail.description = QStringLiteral("d");
        h.repository->detailsResult = TourDetailsResult::right(detail);
        h.add(LoadTourDetailsEvent{42});
        QCOMPARE(h.repository->detailIds, QList<qint64>{42});
        const auto states = h.take();
        QCOMPARE(describe(states), (QStringList{"DetailsLoading", "DetailsLoaded(42)"}));
        QVERIFY(states[1] == TourState{TourDetailsLoaded{detail}});

        h.repository->detailsResult = TourDetailsResult::left(ServerFailure(QStringLiteral("An unexpected error occurred.")));
        h.add(LoadTourDetailsEvent{43});
        QCOMPARE(describe(h.take()), (QStringList{"DetailsLoading", "Error(An unexpected error occurred.)"}));
    }

    void featuredToursLoadTheFirstPageSortedByFeatured()
    {
        Harness h;
        h.repository->queued << ok(tours(1, 15));
        h.add(LoadFeaturedToursEvent{});
        QVERIFY(h.repository->calls[0]->sameRequest({}, 1, {}, QStringLiteral("featured")));
        QCOMPARE(describe(h.take()), (QStringList{"Loading", "Loaded(15 from #1, more, p1)"}));
    }

    // Resets the process-wide locator and registers the client and network info with null
    // arguments before the tour registrations, so their lookups succeed without a network.
    // Registration alone must create no repository, because the singletons are lazy.
    void locatorWiring()
    {
        getIt.reset();
        getIt.registerLazySingleton<DioClient>([] { return std::make_shared<DioClient>(nullptr); });
        getIt.registerLazySingleton<NetworkInfo>([] { return std::make_shared<NetworkInfo>(nullptr); });
        _initTours();
        QVERIFY(!getIt.isCreated<TourRepository>());

        // The featured use case looks the repository up, so it exists afterwards.
        getIt.get<GetFeaturedToursUseCase>();
        QVERIFY(getIt.isCreated<TourRepository>());
        QVERIFY(getIt.isCreated<TourRemoteDataSource>());
        QVERIFY(getIt.isCreated<DioClient>() && getIt.isCreated<NetworkInfo>());
        QVERIFY(!getIt.isCreated<GetToursUseCase>());

        // TourBloc is registered so that each lookup gives a new instance, while GetToursUseCase
        // is shared. The data source resolves to the Impl type.
        const auto a = getIt.get<TourBloc>();
        const auto b = getIt.get<TourBloc>();
        QVERIFY(a && b && a != b);
        QVERIFY(getIt.get<GetToursUseCase>() == getIt.get<GetToursUseCase>());
        QVERIFY(dynamic_cast<TourRemoteDataSourceImpl *>(getIt.get<TourRemoteDataSource>().get()));
        // Reset again so that later tests in the process start from an empty locator.
        getIt.reset();
    }
};

QTEST_GUILESS_MAIN(TestTourBloc)
#include "tst_tour_bloc.moc"
