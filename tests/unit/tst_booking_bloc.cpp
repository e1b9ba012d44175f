// BookingBloc over a scripted repository: the states of a list load and of a creation, the
// request and its attempt's key passed on unchanged, the newest list load winning over an older one that ends last,
// nothing after close, and the locator wiring of the bookings' services.
#include "core/di/injection.h"
#include "core/network/api_client.h"
#include "core/network/dio_client.h"
#include "core/network/network_info.h"
#include "features/bookings/bookings_injection.h"
#include "features/bookings/data/repositories/booking_repository_impl.h"
#include "features/bookings/presentation/bloc/booking_bloc.h"
#include "support/scripted_booking_repository.h"

#include <QCoreApplication>
#include <QTest>

#include <memory>

using nlohmann::ordered_json;

namespace {

// Builds a booking whose reference pads the id to six digits with zeros, so id 5 gives
// QF-2026-000005, the text the Created(...) expectations look for. The dates are fixed, so no
// value depends on when the test runs.
BookingEntity booking(int id)
{
    BookingEntity b;
    b.id = id;
    b.bookingReference = QStringLiteral("QF-2026-%1").arg(id, 6, 10, QLatin1Char('0'));
    b.bookingDate = IsoDateTime::day(QDate(2026, 3, 14));
    b.createdAt = IsoDateTime::instant(QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC));
    return b;
}

QString describe(const BookingState &state)
{
    // Turns each state into one short text, so a whole sequence of states can be compared as a
    // QStringList. A Loaded state lists its ids in the order the repository gave them, so
    // Loaded[3,1,2] also shows that the bloc keeps that order.
    return std::visit(
        [](const auto &s) -> QString {
            using S = std::decay_t<decltype(s)>;
            // The final else takes every alternative not named before it and reads its message
            // member, so it stands for the error state.
            if constexpr (std::is_same_v<S, BookingInitial>)
                return QStringLiteral("Initial");
            else if constexpr (std::is_same_v<S, BookingLoading>)
                return QStringLiteral("Loading");
            else if constexpr (std::is_same_v<S, BookingsLoaded>) {
                QStringList ids;
                for (const BookingEntity &b : s.bookings)
                    ids << QString::number(b.id);
                return QStringLiteral("Loaded[%1]").arg(ids.join(QLatin1Char(',')));
            } else if constexpr (std::is_same_v<S, BookingCreating>)
                return QStringLiteral("Creating");
            else if constexpr (std::is_same_v<S, BookingCreated>)
                return QStringLiteral("Created(%1)").arg(s.booking.bookingReference);
            else
                return QStringLiteral("Error(%1)").arg(s.message);
        },
        state);
}

// Collects every state the bloc emits. repository is declared before bloc because members are
// built in declaration order and the bloc's constructor takes the repository.
struct Harness {
    std::shared_ptr<ScriptedBookingRepository> repository = std::make_shared<ScriptedBookingRepository>();
    std::shared_ptr<BookingBloc> bloc = std::make_shared<BookingBloc>(repository);
    QStringList seen;

    Harness()
    {
        // The bloc is both the sender and the context object, so the connection goes away with the
        // bloc.
        QObject::connect(bloc.get(), &BlocBase::stateChanged, bloc.get(), [this] { seen << describe(bloc->state()); });
    }

    void add(BookingEvent event)
    {
        bloc->add(std::move(event));
        // Lets queued work run before returning, so the caller can check the repository's recorded
        // calls right after add, as every test here does.
        QCoreApplication::processEvents();
    }

    // std::exchange hands back the collected states and leaves the list empty, so each check sees
    // only what came since the previous take.
    QStringList take() { return std::exchange(seen, {}); }
};

// Wraps the given ids into a successful list result. An empty initializer gives a list with no
// bookings, not a failure.
BookingsResult list(std::initializer_list<int> ids)
{
    QList<BookingEntity> bookings;
    for (int id : ids)
        bookings << booking(id);
    return BookingsResult::right(BookingList(bookings));
}

} // namespace

class TestBookingBloc : public QObject {
    Q_OBJECT

private slots:
    void startsInitial()
    {
        Harness h;
        QCOMPARE(describe(h.bloc->state()), QStringLiteral("Initial"));
    }

    void aListLoadEndsLoadedOrInError()
    {
        Harness h;
        h.add(LoadBookingsEvent{});
        // Each load records one pending call, which the test finishes by hand through complete.
        // The indexes therefore grow with every load on the same harness: 0, then 1, then 2.
        QCOMPARE(h.repository->listCalls.size(), 1);
        ScriptedBookingRepository::complete(h.repository->listCalls[0], list({3, 1, 2}));
        QCOMPARE(h.take(), (QStringList{"Loading", "Loaded[3,1,2]"}));

        h.add(LoadBookingsEvent{});
        // The second load ends in a server failure, and the error state carries the failure's
        // message text unchanged.
        ScriptedBookingRepository::complete(h.repository->listCalls[1],
                                            BookingsResult::left(ServerFailure(QStringLiteral("Invalid response format"))));
        QCOMPARE(h.take(), (QStringList{"Loading", "Error(Invalid response format)"}));

        // An empty list is a list.
        h.add(LoadBookingsEvent{});
        ScriptedBookingRepository::complete(h.repository->listCalls[2], list({}));
        QCOMPARE(h.take(), (QStringList{"Loading", "Loaded[]"}));
    }

    void aCreationPassesTheRequestOnUnchanged()
    {
        Harness h;
        // The request holds a null member. Because ordered_json keeps member order, comparing the
        // two dumps checks that order and the null as well as the values.
        const ordered_json request = ordered_json::parse(R"({"tour_id": 7, "base_price": 100.0, "special_requirements": null})");
        h.add(CreateBookingEvent{request, QStringLiteral("attempt-1")});
        QCOMPARE(h.repository->requests.size(), 1);
        QCOMPARE(h.repository->requests[0].dump(), request.dump());
        // The attempt's key reaches the repository as given. The later creations pass an empty
        // QString as their key.
        QCOMPARE(h.repository->idempotencyKeys[0], QStringLiteral("attempt-1"));
        ScriptedBookingRepository::complete(h.repository->createCalls[0], BookingResult::right(booking(5)));
        QCOMPARE(h.take(), (QStringList{"Creating", "Created(QF-2026-000005)"}));

        // After a failure the holder takes the next request as usual.
        h.add(CreateBookingEvent{request, QString()});
        ScriptedBookingRepository::complete(h.repository->createCalls[1],
                                            BookingResult::left(ValidationFailure(QStringLiteral("The preferred date must be today or later."))));
        QCOMPARE(h.take(), (QStringList{"Creating", "Error(The preferred date must be today or later.)"}));
        h.add(CreateBookingEvent{request, QString()});
        ScriptedBookingRepository::complete(h.repository->createCalls[2], BookingResult::right(booking(6)));
        QCOMPARE(h.take(), (QStringList{"Creating", "Created(QF-2026-000006)"}));
    }

    // The newest load wins, whichever answer comes last.
    void anOlderLoadEndingLastDoesNotReplaceTheNewest_data()
    {
        // Each row runs the test once, with the older load either succeeding or failing after the
        // newer one has finished.
        QTest::addColumn<bool>("olderFails");
        QTest::newRow("older succeeds") << false;
        QTest::newRow("older fails") << true;
    }

    void anOlderLoadEndingLastDoesNotReplaceTheNewest()
    {
        QFETCH(bool, olderFails);
        Harness h;
        h.add(LoadBookingsEvent{});
        // Two loads in a row leave two pending calls, yet only one Loading appears in what is
        // seen.
        h.add(LoadBookingsEvent{});
        QCOMPARE(h.repository->listCalls.size(), 2);
        // The newer call (index 1) finishes first and the older (index 0) after it. The
        // expectation shows that the older answer adds nothing, whether it is a list or a failure.
        ScriptedBookingRepository::complete(h.repository->listCalls[1], list({2}));
        ScriptedBookingRepository::complete(h.repository->listCalls[0],
                                            olderFails ? BookingsResult::left(NetworkFailure(QStringLiteral("offline")))
                                                       : list({1}));
        QCOMPARE(h.take(), (QStringList{"Loading", "Loaded[2]"}));
    }

    void anOlderLoadEndingFirstIsNotShownEither()
    {
        Harness h;
        h.add(LoadBookingsEvent{});
        h.add(LoadBookingsEvent{});
        ScriptedBookingRepository::complete(h.repository->listCalls[0], list({1}));
        // The older answer arrives first and is dropped, so nothing but Loading has been seen
        // until the newer one finishes.
        QCOMPARE(h.take(), QStringList{"Loading"});
        ScriptedBookingRepository::complete(h.repository->listCalls[1], list({2}));
        QCOMPARE(h.take(), QStringList{"Loaded[2]"});
    }

    void aCreationAndALoadEachEmitTheirOutcome()
    {
        Harness h;
        h.add(LoadBookingsEvent{});
        h.add(CreateBookingEvent{ordered_json::object(), QString()});
        // The creation finishes before the load, and both outcomes appear in the order they
        // finished, so neither operation discards the other's result.
        ScriptedBookingRepository::complete(h.repository->createCalls[0], BookingResult::right(booking(9)));
        ScriptedBookingRepository::complete(h.repository->listCalls[0], list({9}));
        QCOMPARE(h.take(), (QStringList{"Loading", "Creating", "Created(QF-2026-000009)", "Loaded[9]"}));
    }

    void nothingIsEmittedAfterClose()
    {
        Harness h;
        h.add(LoadBookingsEvent{});
        h.add(CreateBookingEvent{ordered_json::object(), QString()});
        // Closing before either call finishes means the later completions must add no state.
        h.bloc->close();
        ScriptedBookingRepository::complete(h.repository->listCalls[0], list({1}));
        ScriptedBookingRepository::complete(h.repository->createCalls[0], BookingResult::right(booking(1)));
        QCOMPARE(h.take(), (QStringList{"Loading", "Creating"}));
    }

    void detailsAndCancellationOnlyReportLoading()
    {
        Harness h;
        h.add(LoadBookingDetailsEvent{});
        QCOMPARE(h.take(), QStringList{"Loading"});
        h.add(CreateBookingEvent{ordered_json::object(), QString()});
        ScriptedBookingRepository::complete(h.repository->createCalls[0], BookingResult::right(booking(1)));
        // Discards the creation's states, so the next check sees only what the cancel event
        // produced.
        h.take();
        h.add(CancelBookingEvent{});
        QCOMPARE(h.take(), QStringList{"Loading"});
        // Neither the details event nor the cancel event asks the repository for a list.
        QVERIFY(h.repository->listCalls.isEmpty());
    }

    void locatorWiring()
    {
        // Starts from an empty locator, so the registration count and the creation checks see only
        // what this test adds. The three core services are registered before the bookings wiring
        // runs.
        getIt.reset();
        getIt.registerLazySingleton<DioClient>([] { return std::make_shared<DioClient>(nullptr); });
        getIt.registerLazySingleton<ApiClient>([] { return std::make_shared<ApiClient>(getIt.get<DioClient>()); });
        getIt.registerLazySingleton<NetworkInfo>([] { return std::make_shared<NetworkInfo>(nullptr); });
        const std::size_t before = getIt.registrationCount();
        _initBookings();
        // _initBookings adds exactly two registrations, and being lazy it creates no repository
        // until something asks for one.
        QCOMPARE(getIt.registrationCount(), before + 2);
        QVERIFY(!getIt.isCreated<BookingRepository>());

        // The first BookingBloc makes the repository, ApiClient and DioClient, never NetworkInfo.
        const auto a = getIt.get<BookingBloc>();
        QVERIFY(getIt.isCreated<BookingRepository>() && getIt.isCreated<ApiClient>() && getIt.isCreated<DioClient>());
        QVERIFY(!getIt.isCreated<NetworkInfo>());
        const auto b = getIt.get<BookingBloc>();
        // Two requests for the bloc give two distinct objects, while two requests for the
        // repository give one shared object of the concrete BookingRepositoryImpl type.
        QVERIFY(a && b && a != b);
        QVERIFY(getIt.get<BookingRepository>() == getIt.get<BookingRepository>());
        QVERIFY(dynamic_cast<BookingRepositoryImpl *>(getIt.get<BookingRepository>().get()));
        // Empties the locator again, so later tests start without these registrations.
        getIt.reset();
    }
};

QTEST_GUILESS_MAIN(TestBookingBloc)
#include "tst_booking_bloc.moc"
