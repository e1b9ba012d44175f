// The details page's state holder as the page sees it, over real loopback HTTP against the
// stand-in API: the load it starts, what it hands out for every tour of the sample catalogue
// (the booking page's QVariant included), the error texts, and closing the holder when the page
// goes, also while a reply is still on its way.
#include "api_stub_server.h"
#include "core/network/network_info.h"
#include "core/platform/connectivity_checker.h"
#include "features/tours/data/datasources/tour_remote_data_source.h"
#include "features/tours/data/repositories/tour_repository_impl.h"
#include "features/tours/domain/usecases/get_featured_tours_usecase.h"
#include "features/tours/domain/usecases/get_tour_details_usecase.h"
#include "features/tours/domain/usecases/get_tours_usecase.h"
#include "features/tours/presentation/bloc/tour_bloc.h"
#include "features/tours/presentation/details/tour_details_screen.h"
#include "support/http_fixture.h"

#include <QJSEngine>
#include <QSignalSpy>
#include <QTest>

namespace {

class SwitchableLink : public ConnectivityChecker {
public:
    SwitchableLink() : ConnectivityChecker(nullptr) {}
    bool online = true;
    QCoro::Task<QList<LinkKind>> linkKinds() override
    {
        co_return online ? QList<LinkKind>{LinkKind::wifi} : QList<LinkKind>{LinkKind::none};
    }
};

} // namespace

class TestTourDetailsScreen : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<HttpFixture> m_fixture;
    std::shared_ptr<SwitchableLink> m_link;
    std::shared_ptr<TourRepositoryImpl> m_repository;
    std::weak_ptr<TourBloc> m_lastBloc; // the holder the last screen took
    int m_blocsMade = 0;

    TourDetailsScreen::BlocFactory factory()
    {
        return [this] {
            auto bloc = std::make_shared<TourBloc>(std::make_shared<GetToursUseCase>(m_repository),
                                                   std::make_shared<GetTourDetailsUseCase>(m_repository),
                                                   std::make_shared<GetFeaturedToursUseCase>(m_repository));
            m_lastBloc = bloc;
            ++m_blocsMade;
            return bloc;
        };
    }

    std::unique_ptr<TourDetailsScreen> open(int tourId)
    {
        auto screen = std::make_unique<TourDetailsScreen>(factory());
        screen->setTourId(tourId);
        screen->start();
        return screen;
    }

    static bool settle(TourDetailsScreen &screen)
    {
        return QTest::qWaitFor([&] {
            return screen.status() == TourDetailsScreen::Loaded || screen.status() == TourDetailsScreen::Error;
        }, 15000);
    }

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<HttpFixture>();
        m_link = std::make_shared<SwitchableLink>();
        auto dataSource = std::make_shared<TourRemoteDataSourceImpl>(m_fixture->makeClient());
        m_repository = std::make_shared<TourRepositoryImpl>(dataSource, std::make_shared<NetworkInfo>(m_link));
    }

    void init()
    {
        m_fixture->stub().reset();
        m_link->online = true;
        m_blocsMade = 0;
    }

    void loadsOnceAndHandsOutTheTour()
    {
        auto screen = std::make_unique<TourDetailsScreen>(factory());
        QSignalSpy changes(screen.get(), &TourDetailsScreen::statusChanged);
        screen->setTourId(15);
        QCOMPARE(screen->status(), TourDetailsScreen::Initial);
        QCOMPARE(m_blocsMade, 0); // nothing before the page is built
        screen->start();
        screen->start(); // a second call loads nothing more
        QCOMPARE(m_blocsMade, 1);
        QCOMPARE(screen->status(), TourDetailsScreen::Loading);
        QVERIFY(settle(*screen));
        QCOMPARE(screen->status(), TourDetailsScreen::Loaded);
        QCOMPARE(changes.count(), 2); // loading, loaded

        int detailRequests = 0;
        for (const RecordedRequest &request : m_fixture->stub().requests())
            detailRequests += request.path == QLatin1String("/tours/15");
        QCOMPARE(detailRequests, 1);

        // The booking page receives the loaded record itself.
        const QVariant tour = screen->tour();
        QVERIFY(tour.canConvert<TourDetailEntity>());
        const TourDetailEntity entity = tour.value<TourDetailEntity>();
        QCOMPARE(entity.id, 15);
        QCOMPARE(entity.title, QStringLiteral("Three Passes Sportive"));
        QCOMPARE(entity, std::get<TourDetailsLoaded>(m_lastBloc.lock()->state()).tour);
        // It survives the trip through QML's JavaScript (the push of the booking page).
        QJSEngine engine;
        const QVariant roundTrip = engine.toScriptValue(tour).toVariant();
        QVERIFY(roundTrip.canConvert<TourDetailEntity>());
        QCOMPARE(roundTrip.value<TourDetailEntity>(), entity);

        QCOMPARE(screen->title(), QStringLiteral("Three Passes Sportive"));
        QStringList keys;
        for (const QVariant &section : screen->sections())
            keys << section.toMap().value("key").toString();
        QCOMPARE(keys, (QStringList{"overview", "highlights", "itinerary", "included", "accommodation", "requirements",
                                    "logistics", "pricing", "locations"}));
        // Its "reviews" member is a text, so it has no review section.
        QCOMPARE(screen->itinerary().size(), 3);
        QCOMPARE(screen->itinerary().at(1).toMap().value("distance").toString(), QStringLiteral("62 km"));
        QCOMPARE(screen->itinerary().at(1).toMap().value("highlights").toString(),
                 QStringLiteral("[Summit photo, Glacier view]"));
        QCOMPARE(screen->galleryImages().size(), 4);
        QCOMPARE(screen->counterText(1), QStringLiteral("2/4"));
        QVERIFY(screen->errorMessage().isEmpty());
    }

    // Every tour of the sample catalogue opens and yields its sections.
    void everyCatalogueTourOpens()
    {
        for (int id = 1; id <= 40; ++id) {
            auto screen = open(id);
            QVERIFY2(settle(*screen), qPrintable(QStringLiteral("tour %1 did not load").arg(id)));
            QVERIFY2(screen->status() == TourDetailsScreen::Loaded,
                     qPrintable(QStringLiteral("tour %1: %2").arg(id).arg(screen->errorMessage())));
            const QVariantList sections = screen->sections();
            QVERIFY(sections.size() >= 2);
            QCOMPARE(sections.first().toMap().value("key").toString(), QStringLiteral("overview"));
            QVERIFY(!screen->pricingRows().isEmpty());
            QVERIFY(screen->pricingRows().last().toMap().value("highlighted").toBool());
            QVERIFY(screen->tour().value<TourDetailEntity>().id == id);
        }
    }

    void errors_data()
    {
        QTest::addColumn<int>("tourId");
        QTest::addColumn<bool>("online");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown tour") << 999 << true << 0 << "The requested resource was not found.";
        QTest::newRow("offline") << 1 << false << 0 << "No internet connection";
        QTest::newRow("server error") << 1 << true << 500 << "";
    }

    void errors()
    {
        QFETCH(int, tourId);
        QFETCH(bool, online);
        QFETCH(int, status);
        QFETCH(QString, message);
        m_link->online = online;
        if (status)
            m_fixture->stub().addFault(FaultRule{QStringLiteral("GET"), QStringLiteral("/tours/*"), -1, FaultRule::Status{status}});
        auto screen = open(tourId);
        QVERIFY(settle(*screen));
        QCOMPARE(screen->status(), TourDetailsScreen::Error);
        if (!message.isEmpty())
            QCOMPARE(screen->errorMessage(), message);
        QVERIFY(!screen->errorMessage().isEmpty());
        QVERIFY(!screen->tour().isValid());
        QVERIFY(screen->sections().isEmpty());
    }

    // A reply of the wrong shape is the customer's "unexpected error", not a parser's text.
    void wrongTypesShowTheErrorView()
    {
        m_fixture->stub().addFault(FaultRule{QStringLiteral("GET"), QStringLiteral("/tours/1"), -1, FaultRule::WrongTypes{}});
        auto screen = open(1);
        QVERIFY(settle(*screen));
        QCOMPARE(screen->status(), TourDetailsScreen::Error);
        QCOMPARE(screen->errorMessage(), QStringLiteral("An unexpected error occurred."));
    }

    // The page goes while the reply is on its way: the holder is closed at once and the late
    // reply changes nothing.
    void leavingClosesTheHolder()
    {
        m_fixture->stub().addFault(FaultRule{QStringLiteral("GET"), QStringLiteral("/tours/2"), -1, FaultRule::Delay{300}});
        auto screen = open(2);
        QCOMPARE(screen->status(), TourDetailsScreen::Loading);
        const std::shared_ptr<TourBloc> bloc = m_lastBloc.lock();
        QVERIFY(bloc);
        QVERIFY(!bloc->isClosed());
        screen.reset();
        QVERIFY(bloc->isClosed());
        // The handler still runs to its end, then emits nothing: once a later load of the same
        // tour (same delay, sent after it) has come back, so has the first reply.
        auto later = open(2);
        QVERIFY(settle(*later));
        QCOMPARE(later->status(), TourDetailsScreen::Loaded);
        QVERIFY(bloc->stateIs<TourDetailsLoading>());
    }

    void closeStopsUpdates()
    {
        m_fixture->stub().addFault(FaultRule{QStringLiteral("GET"), QStringLiteral("/tours/3"), -1, FaultRule::Delay{200}});
        auto screen = open(3);
        screen->close();
        QVERIFY(screen->isClosed());
        QVERIFY(m_lastBloc.lock()->isClosed());
        auto later = open(3);
        QVERIFY(settle(*later));
        QCOMPARE(screen->status(), TourDetailsScreen::Loading);
        // Nothing starts after closing.
        auto other = std::make_unique<TourDetailsScreen>(factory());
        other->close();
        other->start();
        QCOMPARE(other->status(), TourDetailsScreen::Initial);
    }

    void aHolderThatCannotBeMadeIsAnError()
    {
        TourDetailsScreen screen([]() -> std::shared_ptr<TourBloc> { throw std::logic_error("not registered"); });
        screen.setTourId(1);
        screen.start();
        QCOMPARE(screen.status(), TourDetailsScreen::Error);
        QCOMPARE(screen.errorMessage(), QStringLiteral("An unexpected error occurred."));
    }
};

QTEST_MAIN(TestTourDetailsScreen)
#include "tst_tour_details_screen.moc"
