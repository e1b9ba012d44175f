// The tour catalogue over real loopback HTTP against the stand-in API: the query the data source
// sends (encoding included), every tour of the sample catalogue read in full, paging with the
// real TourBloc, details, images, and every error path ending in the customer's text.
#include "api_stub_server.h"
#include "core/network/dio_client.h"
#include "core/network/network_info.h"
#include "core/platform/connectivity_checker.h"
#include "features/tours/data/datasources/tour_remote_data_source.h"
#include "features/tours/data/repositories/tour_repository_impl.h"
#include "features/tours/domain/pricing/booking_price_calculator.h"
#include "features/tours/domain/usecases/get_featured_tours_usecase.h"
#include "features/tours/domain/usecases/get_tour_details_usecase.h"
#include "features/tours/domain/usecases/get_tours_usecase.h"
#include "features/tours/presentation/bloc/tour_bloc.h"
#include "support/http_fixture.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <QCoroNetworkReply>

using nlohmann::ordered_json;

namespace {

// Reports whichever links the test sets.
class FakeConnectivity : public ConnectivityChecker {
public:
    FakeConnectivity() : ConnectivityChecker(nullptr) {}
    // Starts on wifi, and init() puts it back to wifi before every test, so a test that switches
    // links affects only itself.
    QList<LinkKind> links{LinkKind::wifi};
    QCoro::Task<QList<LinkKind>> linkKinds() override
    {
        QList<LinkKind> current = links; // a copy: co_return of a member would move it out
        co_return current;
    }
};

// The text that an unparseable body, a wrongly typed body or an HTML page served with status 200
// each end in, compared against Failure::message.
const QString kUnexpected = QStringLiteral("An unexpected error occurred.");

} // namespace

// One fixture and one data source, repository and connectivity chain are built in initTestCase and
// shared by every test; init() resets the stub so each test counts only its own requests.
class TestToursRemote : public QObject {
    Q_OBJECT

private:
    // Owns the stub server and the client factory; it is released last in cleanupTestCase, after
    // the repository and data source built on its client.
    std::unique_ptr<HttpFixture> m_fixture;
    std::shared_ptr<FakeConnectivity> m_connectivity;
    std::shared_ptr<TourRemoteDataSourceImpl> m_dataSource;
    std::shared_ptr<TourRepositoryImpl> m_repository;

    // Valid only between initTestCase and cleanupTestCase, while m_fixture exists.
    ApiStubServer &stub() { return m_fixture->stub(); }

    ToursResult getTours(std::optional<QString> difficulty, int page, std::optional<QString> search,
                         std::optional<QString> sortBy)
    {
        // awaitHttp keeps the event loop turning so the loopback server can answer, then the
        // result's value is dereferenced without a check.
        return *awaitHttp(m_repository->getTours(std::move(difficulty), page, std::move(search), std::move(sortBy))).value;
    }

    // Same pattern as getTours, for a single tour by id.
    TourDetailsResult getDetails(int id) { return *awaitHttp(m_repository->getTourDetails(id)).value; }

    std::shared_ptr<TourBloc> makeBloc() const
    {
        // A fresh TourBloc on the shared repository, so its requests land in the same
        // stub().requests() record the test reads.
        return std::make_shared<TourBloc>(std::make_shared<GetToursUseCase>(m_repository),
                                          std::make_shared<GetTourDetailsUseCase>(m_repository),
                                          std::make_shared<GetFeaturedToursUseCase>(m_repository));
    }

    // Runs the loop until the bloc leaves its loading states.
    static bool settle(TourBloc &bloc)
    {
        // Waits up to 10 s. TourInitial counts as unsettled, so a check made right after add()
        // cannot pass before the event is handled. It returns false on timeout, which callers wrap
        // in QVERIFY.
        return QTest::qWaitFor([&] {
            return !bloc.stateIs<TourLoading>() && !bloc.stateIs<TourLoadingMore>() && !bloc.stateIs<TourDetailsLoading>()
                && !bloc.stateIs<TourInitial>();
        }, 10000);
    }

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<HttpFixture>();
        m_fixture->clearSession();
        m_connectivity = std::make_shared<FakeConnectivity>();
        m_dataSource = std::make_shared<TourRemoteDataSourceImpl>(m_fixture->makeClient());
        // The repository asks NetworkInfo, which wraps the fake, whether it is online; changing
        // m_connectivity->links switches between online and offline without touching HTTP.
        m_repository = std::make_shared<TourRepositoryImpl>(m_dataSource, std::make_shared<NetworkInfo>(m_connectivity));
    }

    void init()
    {
        // query() and others assert exact request counts, so the stub's record starts from zero in
        // each test.
        stub().reset();
        m_connectivity->links = {LinkKind::wifi};
    }

    void cleanupTestCase()
    {
        m_repository.reset();
        m_dataSource.reset();
        m_fixture.reset();
    }

    // What the list request puts on the wire, and what the server reads back from it.
    void query_data()
    {
        QTest::addColumn<QString>("difficulty"); // "<none>" for absent
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("sortBy");
        // The exact query text the server received, which pins both the parameter order (page,
        // per_page, difficulty, search, sort_by) and the percent-encoding.
        QTest::addColumn<QString>("rawQuery");
        QTest::addColumn<QString>("serverSearch"); // "<none>" when the server sees no search

        const QString none = QStringLiteral("<none>");
        QTest::newRow("first page without filters") << none << 1 << none << none << "page=1&per_page=15" << none;
        // An empty search is dropped entirely, yet a single space (next row) goes out as %20: only
        // emptiness leaves the parameter out.
        QTest::newRow("empty search is left out") << none << 1 << "" << none << "page=1&per_page=15" << none;
        QTest::newRow("a blank is sent") << none << 1 << " " << none << "page=1&per_page=15&search=%20" << " ";
        // If '+' and '&' were not encoded, '+' would decode to a space and '&' would split off a
        // separate item named "c".
        QTest::newRow("plus and ampersand stay one value")
            << none << 1 << "a+b&c" << none << "page=1&per_page=15&search=a%2Bb%26c" << "a+b&c";
        QTest::newRow("every filter in order")
            << "hard" << 2 << "Pass" << "price-low" << "page=2&per_page=15&difficulty=hard&search=Pass&sort_by=price-low"
            << "Pass";
        QTest::newRow("hash and equals") << none << 3 << "#1=x" << "duration-long"
                                         << "page=3&per_page=15&search=%231%3Dx&sort_by=duration-long" << "#1=x";
    }

    void query()
    {
        QFETCH(QString, difficulty);
        QFETCH(int, page);
        QFETCH(QString, search);
        QFETCH(QString, sortBy);
        QFETCH(QString, rawQuery);
        QFETCH(QString, serverSearch);
        auto opt = [](const QString &v) { return v == QLatin1String("<none>") ? std::nullopt : std::optional<QString>(v); };

        const ToursResult result = getTours(opt(difficulty), page, opt(search), opt(sortBy));
        // On failure the check prints the failure message, or nothing when the result is Right.
        QVERIFY2(result.isRight(), qPrintable(result.isLeft() ? result.leftValue().message : QString()));

        const auto requests = stub().requests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].method, QByteArray("GET"));
        QCOMPARE(requests[0].path, QStringLiteral("/tours"));
        QCOMPARE(requests[0].rawQuery, rawQuery);
        const QUrlQuery &received = requests[0].query;
        // The server sees a search item exactly when the row expects one.
        QCOMPARE(received.hasQueryItem(QStringLiteral("search")), serverSearch != QLatin1String("<none>"));
        if (serverSearch != QLatin1String("<none>")) {
            // A fully decoded compare: there is exactly one search value, equal to the text sent,
            // e.g. "a+b&c" arrives whole.
            QCOMPARE(received.allQueryItemValues(QStringLiteral("search"), QUrl::FullyDecoded), QStringList{serverSearch});
            // A split at '&' or '=' would surface as extra items named after fragments of the
            // search text.
            QVERIFY(!received.hasQueryItem(QStringLiteral("c")) && !received.hasQueryItem(QStringLiteral("b")));
        }
    }

    void searchAndFilterResults()
    {
        // Matching is case-insensitive on the title or the short description. A tour without a
        // short description must match on its title.
        const ToursResult gavia = getTours(std::nullopt, 1, QStringLiteral("gavia"), std::nullopt);
        QVERIFY(gavia.isRight());
        QVERIFY(!gavia.rightValue().isEmpty());
        for (const TourEntity &tour : gavia.rightValue())
            QVERIFY(tour.title.contains(QLatin1String("gavia"), Qt::CaseInsensitive)
                    || tour.shortDescription.value_or(QString()).contains(QLatin1String("gavia"), Qt::CaseInsensitive));

        const ToursResult hard = getTours(QStringLiteral("hard"), 1, std::nullopt, std::nullopt);
        QVERIFY(hard.isRight() && !hard.rightValue().isEmpty());
        for (const TourEntity &tour : hard.rightValue())
            QCOMPARE(tour.difficultyLevel, QStringLiteral("hard"));

        // A search that matches nothing is a Right holding an empty list, not a failure.
        const ToursResult nothing = getTours(std::nullopt, 1, QStringLiteral("no such ride"), std::nullopt);
        QVERIFY(nothing.isRight() && nothing.rightValue().isEmpty());
    }

    void sortKeys_data()
    {
        QTest::addColumn<QString>("sortBy");
        // One data row per sort key, and each row is named after its key.
        for (const char *key : {"featured", "price-low", "price-high", "duration-short", "duration-long", "difficulty"})
            QTest::newRow(key) << QString::fromLatin1(key);
    }

    // Every sort key over the whole catalogue: the pages read, cover every tour once, in order.
    void sortKeys()
    {
        QFETCH(QString, sortBy);
        QList<TourEntity> all;
        // 40 tours at 15 per page: pages 1 and 2 hold 15, and page 3 holds the remaining 10 (40 −
        // 30).
        for (int page = 1; page <= 3; ++page) {
            const ToursResult result = getTours(std::nullopt, page, std::nullopt, sortBy);
            QVERIFY2(result.isRight(), qPrintable(result.isLeft() ? result.leftValue().message : QString()));
            QCOMPARE(result.rightValue().size(), page < 3 ? 15 : 10);
            all += result.rightValue();
        }
        QSet<int> ids;
        for (const TourEntity &tour : all)
            ids.insert(tour.id);
        // 40 distinct ids across the three pages means that under this sort no tour repeats or
        // goes missing at a page boundary.
        QCOMPARE(ids.size(), 40);

        // The rank order for the difficulty sort. indexOf gives −1 for an unlisted level, which
        // would rank before "easy".
        static const QStringList levels{"easy", "moderate", "hard", "extreme"};
        // Each adjacent pair is checked over the concatenated pages, so the order must hold across
        // page boundaries too.
        for (qsizetype i = 1; i < all.size(); ++i) {
            const TourEntity &a = all[i - 1];
            const TourEntity &b = all[i];
            // For featured, once a non-featured tour appears, no featured tour may follow it.
            if (sortBy == QLatin1String("featured"))
                QVERIFY(a.isFeatured || !b.isFeatured);
            else if (sortBy == QLatin1String("price-low"))
                QVERIFY(a.price <= b.price);
            else if (sortBy == QLatin1String("price-high"))
                QVERIFY(a.price >= b.price);
            else if (sortBy == QLatin1String("duration-short"))
                QVERIFY(a.durationDays * 24 + a.durationHours.value_or(0) <= b.durationDays * 24 + b.durationHours.value_or(0));
            else if (sortBy == QLatin1String("duration-long"))
                QVERIFY(a.durationDays * 24 + a.durationHours.value_or(0) >= b.durationDays * 24 + b.durationHours.value_or(0));
            else
                QVERIFY(levels.indexOf(a.difficultyLevel) <= levels.indexOf(b.difficultyLevel));
        }
    }

    // Every tour of the sample catalogue reads in full, and its prices work out.
    void everyTourDetailReads()
    {
        // These counters prove that the catalogue exercises the optional parts; the thresholds are
        // checked after the loop.
        int withTiers = 0;
        int withItinerary = 0;
        int withReviews = 0;
        for (int id = 1; id <= 40; ++id) {
            const TourDetailsResult result = getDetails(id);
            // The message names the tour id along with the failure text.
            QVERIFY2(result.isRight(), qPrintable(QStringLiteral("tour %1: %2").arg(id).arg(
                                           result.isLeft() ? result.leftValue().message : QString())));
            const TourDetailEntity &tour = result.rightValue();
            QCOMPARE(tour.id, id);
            QVERIFY(!tour.description.isEmpty());
            if (tour.featuredImage)
                QVERIFY(tour.featuredImage->startsWith(stub().baseUrl().toString() + QStringLiteral("/media/tours/")));
            // The bool adds 0 or 1, so an absent tier list and an empty one both count 0.
            withTiers += tour.pricingTiers && !tour.pricingTiers->empty();
            withItinerary += tour.itineraryItems && !tour.itineraryItems->empty();
            withReviews += !tour.reviews.isEmpty();
            // Group sizes 1 to 12 with the "premium" option. Every size must give a non-negative
            // total and discount and a non-empty tier description.
            for (int n = 1; n <= 12; ++n) {
                const BookingPriceCalculator calc(tour, n, QStringLiteral("premium"));
                QVERIFY(calc.totalPrice() >= 0.0);
                QVERIFY(calc.discount() >= 0.0);
                QVERIFY(!calc.pricingTierInfo().isEmpty());
            }
        }
        // Requires more than 10 tours with tiers, more than 5 with an itinerary and more than 10
        // with reviews.
        QVERIFY(withTiers > 10 && withItinerary > 5 && withReviews > 10);
    }

    void detailsRequest()
    {
        const TourDetailsResult result = getDetails(2);
        QVERIFY(result.isRight());
        const auto requests = stub().requests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].path, QStringLiteral("/tours/2"));
        // A details request carries no query string at all.
        QVERIFY(requests[0].rawQuery.isEmpty());
        // Tour 2 sends its included items as a plain text: the fallback list is used.
        QCOMPARE(result.rightValue().whatsIncluded, std::optional<QString>(QStringLiteral("Guide\nSupport van\n{item: Snacks}")));
        // Its tiers start at 2 people: one person pays the tour price.
        const BookingPriceCalculator calc(result.rightValue(), 1);
        // No third argument is passed, so the calculator's default option applies here.
        QCOMPARE(calc.tierPrice(), result.rightValue().price);
        // Both tiers are listed even when neither applies, and with one person both are inactive.
        QCOMPARE(calc.pricingTierInfo().size(), 2);
        QVERIFY(!calc.pricingTierInfo()[0].active && !calc.pricingTierInfo()[1].active);
        // Its first tier's bounds come as whole reals (2.0 to 5.0): three people pay that tier's price.
        const BookingPriceCalculator three(result.rightValue(), 3);
        // QCOMPARE on doubles is a fuzzy compare, so 134.1 matches within floating-point
        // tolerance.
        QCOMPARE(three.tierPrice(), 134.1);
        QVERIFY(three.pricingTierInfo()[0].active);
    }

    void errors_data()
    {
        QTest::addColumn<QString>("path");
        // kind chooses how the fault rule breaks the response; status is used only by kinds 0 and
        // 3.
        QTest::addColumn<int>("kind"); // 0 status, 1 malformed JSON, 2 wrong types, 3 HTML body
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");

        QTest::newRow("list 500") << "/tours" << 0 << 500 << "Our servers are having trouble. Please try again later.";
        QTest::newRow("list 429") << "/tours" << 0 << 429 << "Too many requests. Please wait a moment and try again.";
        QTest::newRow("list malformed") << "/tours" << 1 << 0 << kUnexpected;
        QTest::newRow("list wrong types") << "/tours" << 2 << 0 << kUnexpected;
        QTest::newRow("list HTML 200") << "/tours" << 3 << 200 << kUnexpected;
        QTest::newRow("details 503") << "/tours/3" << 0 << 503 << "Our servers are having trouble. Please try again later.";
        QTest::newRow("details wrong types") << "/tours/3" << 2 << 0 << kUnexpected;
        QTest::newRow("details malformed") << "/tours/3" << 1 << 0 << kUnexpected;
    }

    void errors()
    {
        QFETCH(QString, path);
        QFETCH(int, kind);
        QFETCH(int, status);
        QFETCH(QString, message);
        // A single-use rule (times = 1) for GET on the row's path.
        FaultRule rule;
        rule.method = QStringLiteral("GET");
        rule.path = path;
        rule.times = 1;
        switch (kind) {
        case 0: rule.action = FaultRule::Status{status}; break;
        case 1: rule.action = FaultRule::MalformedJson{}; break;
        case 2: rule.action = FaultRule::WrongTypes{}; break;
        // Kind 3 answers with status 200 but an HTML body typed text/html, which must still fail
        // as unexpected.
        default: rule.action = FaultRule::Status{status, QByteArray("<html>maintenance</html>"), "text/html"}; break;
        }
        stub().addFault(rule);
        // The call is chosen by path; every details row targets tour 3.
        const Failure failure = path == QLatin1String("/tours") ? getTours(std::nullopt, 1, std::nullopt, std::nullopt).leftValue()
                                                                : getDetails(3).leftValue();
        QCOMPARE(failure.message, message);
    }

    void unknownTourIsNotFound()
    {
        // An id outside the 40-tour catalogue gives NotFoundFailure with its own text rather than
        // the generic one.
        const TourDetailsResult result = getDetails(4242);
        QVERIFY(result.isLeft());
        QVERIFY(result.leftValue().is<NotFoundFailure>());
        QCOMPARE(result.leftValue().message, QStringLiteral("The requested resource was not found."));
    }

    void offlineSendsNothing()
    {
        // With only a VPN link, NetworkInfo reports no internet, and both calls fail with the same
        // NetworkFailure.
        m_connectivity->links = {LinkKind::vpn};
        const ToursResult list = getTours(std::nullopt, 1, std::nullopt, std::nullopt);
        const TourDetailsResult details = getDetails(1);
        QVERIFY(list.isLeft() && details.isLeft());
        QVERIFY(list.leftValue() == NetworkFailure(QStringLiteral("No internet connection")));
        QVERIFY(details.leftValue() == NetworkFailure(QStringLiteral("No internet connection")));
        // The connectivity check comes before any HTTP, so the stub records no request.
        QVERIFY(stub().requests().isEmpty());
    }

    // One broken tour in the data: its page fails as a whole, the other pages still read.
    void oneBrokenTourFailsItsPage_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("value");
        // Each row breaks one member of tour 7. value is parsed as JSON, and "<absent>" erases the
        // member instead.
        QTest::newRow("price not a number") << "price" << R"("on request")";
        QTest::newRow("id as text") << "id" << R"("7")";
        QTest::newRow("title missing") << "title" << "<absent>";
        QTest::newRow("category as text") << "category" << R"("Road")";
    }

    void oneBrokenTourFailsItsPage()
    {
        QFETCH(QString, member);
        QFETCH(QString, value);
        // The broken copy of the catalogue is written into a temporary directory that is removed
        // when dir leaves scope.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString dataPath = dir.filePath(QStringLiteral("stub.json"));
        QFile seed(QStringLiteral(":/api-stub/seed/seed.json"));
        QVERIFY(seed.open(QIODevice::ReadOnly));
        // ordered_json keeps the seed's member order, so the dumped file differs from the seed
        // only in the broken member.
        ordered_json data = ordered_json::parse(seed.readAll().toStdString());
        // Index 6 is tour 7, which falls in page 1 (tours 1–15).
        ordered_json &broken = data["tours"][6]; // tour 7, on the first page
        if (value == QLatin1String("<absent>"))
            broken.erase(member.toStdString());
        else
            broken[member.toStdString()] = ordered_json::parse(value.toStdString());
        QFile file(dataPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(data.dump()));
        file.close();

        // The stub now serves this file. The two calls at the end return it to the seed for later
        // tests.
        stub().setDataFile(dataPath);
        const ToursResult first = getTours(std::nullopt, 1, std::nullopt, std::nullopt);
        // A single bad tour fails its whole page rather than being skipped.
        QVERIFY(first.isLeft());
        QCOMPARE(first.leftValue().message, kUnexpected);
        // Page 2 does not hold tour 7, so it still reads.
        QVERIFY(getTours(std::nullopt, 2, std::nullopt, std::nullopt).isRight());
        // The details of tour 7 are checked only when its id member is intact.
        if (member != QLatin1String("id")) {
            QCOMPARE(getDetails(7).leftValue().message, kUnexpected);
        }
        stub().setDataFile(QString());
        stub().reset();
    }

    // The list with the real state holder: three pages, then no more.
    void pagingWithTheStateHolder()
    {
        auto bloc = makeBloc();
        // A default event loads page 1 with no filters.
        bloc->add(LoadToursEvent{});
        QVERIFY(settle(*bloc));
        QVERIFY(bloc->stateIs<ToursLoaded>());
        QCOMPARE(std::get<ToursLoaded>(bloc->state()).tours.size(), 15);
        // A full page of 15 leaves hasMore true.
        QVERIFY(std::get<ToursLoaded>(bloc->state()).hasMore);

        for (int page = 2; page <= 3; ++page) {
            // Pages 2 and 3 with the last field set to true; the list grows 15 → 30 → 40 instead
            // of being replaced.
            bloc->add(LoadToursEvent{{}, {}, {}, page, true});
            QVERIFY(settle(*bloc));
        }
        const auto &loaded = std::get<ToursLoaded>(bloc->state());
        QCOMPARE(loaded.tours.size(), 40);
        // Page 3 brought only 10, fewer than 15, so hasMore turns false.
        QVERIFY(!loaded.hasMore);
        QCOMPARE(loaded.currentPage, 3);

        // A new filtered load with no page or append flag replaces the 40 tours with easy ones
        // only.
        bloc->add(LoadToursEvent{QStringLiteral("easy"), {}, QStringLiteral("price-low")});
        QVERIFY(settle(*bloc));
        for (const TourEntity &tour : std::get<ToursLoaded>(bloc->state()).tours)
            QCOMPARE(tour.difficultyLevel, QStringLiteral("easy"));
        bloc->add(RefreshToursEvent{});
        // This lets the refresh event be handled first; otherwise settle could return at once on
        // the still-loaded state.
        QTest::qWait(0);
        QVERIFY(settle(*bloc));
        const auto last = stub().requests().last();
        // Refresh reloads page 1 with the last filters, shown by the last recorded query.
        QCOMPARE(last.rawQuery, QStringLiteral("page=1&per_page=15&difficulty=easy&sort_by=price-low"));

        bloc->add(LoadTourDetailsEvent{5});
        QVERIFY(settle(*bloc));
        QVERIFY(bloc->stateIs<TourDetailsLoaded>());
        QCOMPARE(std::get<TourDetailsLoaded>(bloc->state()).tour.id, 5);
        // The bloc is closed here at the end of the test.
        bloc->close();
    }

    void imagesAreServed()
    {
        const TourDetailsResult result = getDetails(1);
        QVERIFY(result.isRight() && result.rightValue().featuredImage);
        QNetworkAccessManager manager;
        // A plain QNetworkAccessManager fetches the image URL as returned, outside the app's
        // client.
        QNetworkReply *reply = manager.get(QNetworkRequest(QUrl(*result.rightValue().featuredImage)));
        // Runs the event loop until the reply finishes.
        QCoro::waitFor(qCoro(reply).waitForFinished());
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QCOMPARE(reply->header(QNetworkRequest::ContentTypeHeader).toString(), QStringLiteral("image/png"));
        // The body must begin with the PNG file signature, matching the declared content type.
        QVERIFY(reply->readAll().startsWith("\x89PNG\r\n\x1a\n"));
        reply->deleteLater();
    }
};

// A GUI-less main, so no QApplication is created.
QTEST_GUILESS_MAIN(TestToursRemote)
#include "tst_tours_remote.moc"
