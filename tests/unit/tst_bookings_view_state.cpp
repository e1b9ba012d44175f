// The bookings tab's screen object over a scripted repository: its own state holder from the
// locator, the first load at build, what each state shows, nothing of an old list after an error,
// the newest load winning, the holder closed when the tab goes; and the private-content road:
// through the repository singleton, one at a time, "Server Error" messages, the fallback message
// for any other error, and silence when the tab has gone meanwhile.
#include "core/account/known_bookings.h"
#include "core/di/injection.h"
#include "features/bookings/presentation/bloc/booking_bloc.h"
#include "features/bookings/presentation/pages/bookings_view_state.h"
#include "support/scripted_booking_repository.h"

#include <QSignalSpy>
#include <QTest>

#include <limits>

namespace {

// Drives the bookings tab, BookingsViewState, built as QML would build it, against a scripted
// repository registered in the getIt locator. Each list or private-content request is held in
// listCalls or privateCalls until a test completes or fails it. The Harness registers that
// repository as a lazy singleton and BookingBloc as a factory counted by blocsMade, so every tab
// gets a fresh bloc over the same repository. Tests finish the held calls in chosen orders and
// check the tab's status, its cards, the KnownBookings singleton and the private-content signals.
// Each test builds its own Harness, which resets the locator when it starts and again when it
// ends.
BookingEntity booking(int id, const QString &status = QStringLiteral("pending"))
{
    BookingEntity b;
    b.id = id;
    b.status = status;
    b.bookingDate = IsoDateTime::day(QDate(2026, 3, 14));
    return b;
}

// Wraps the ids in a successful result whose bookings keep the given order, so list({3, 1}) shows
// cards 3 then 1.
BookingsResult list(std::initializer_list<int> ids)
{
    QList<BookingEntity> bookings;
    for (int id : ids)
        bookings << booking(id);
    return BookingsResult::right(BookingList(bookings));
}

// Reads the bookingId of each card in display order, so tests can compare what the tab shows as a
// plain list.
QList<int> shownIds(BookingsViewState &tab)
{
    QList<int> ids;
    for (const BookingCardView &card : tab.bookings()->cards())
        ids << card.bookingId;
    return ids;
}

struct Harness {
    // One repository is shared by every bloc the factory makes, so calls from any tab land in the
    // same listCalls and privateCalls.
    std::shared_ptr<ScriptedBookingRepository> repository = std::make_shared<ScriptedBookingRepository>();
    // Incremented on each factory call, so it counts how many blocs were asked for rather than how
    // many tabs exist.
    int blocsMade = 0;

    Harness()
    {
        // getIt is global, so registrations left by an earlier test are cleared before this
        // harness registers its own.
        getIt.reset();
        getIt.registerLazySingleton<BookingRepository>([this] { return repository; });
        // A factory rather than a singleton: each get builds a new BookingBloc, which is how two
        // tabs end up with different holders.
        getIt.registerFactory<BookingBloc>([this] {
            ++blocsMade;
            return std::make_shared<BookingBloc>(getIt.get<BookingRepository>());
        });
    }
    ~Harness()
    {
        // Runs before getIt.reset, so any call a test left held is dealt with while the repository
        // is still registered.
        repository->releaseHeldCalls();
        getIt.reset();
    }

    // A tab as QML builds it.
    std::unique_ptr<BookingsViewState> buildTab()
    {
        // classBegin then componentComplete is the order QML uses, and the first load starts on
        // completion.
        auto tab = std::make_unique<BookingsViewState>();
        tab->classBegin();
        tab->componentComplete();
        // Lets queued work run, so by return the first list request sits in listCalls[0] and the
        // tab shows Loading.
        QCoreApplication::processEvents();
        return tab;
    }
};

} // namespace

class TestBookingsViewState : public QObject {
    Q_OBJECT

private slots:
    void theFirstBuildLoadsThroughItsOwnHolder()
    {
        Harness h;
        auto tab = h.buildTab();
        QCOMPARE(h.blocsMade, 1);
        QCOMPARE(h.repository->listCalls.size(), 1);
        QCOMPARE(tab->status(), BookingsViewState::Loading);

        // A second tab has a holder of its own.
        auto other = h.buildTab();
        QCOMPARE(h.blocsMade, 2);
        // The factory ran again, so each tab holds its own bloc instance instead of sharing one.
        QVERIFY(other->bloc() != tab->bloc());
    }

    void eachStateShows()
    {
        Harness h;
        auto tab = h.buildTab();
        // The spy starts after build, while the tab already shows Loading, so the first build's
        // change is not counted.
        QSignalSpy changes(tab.get(), &BookingsViewState::statusChanged);
        ScriptedBookingRepository::complete(h.repository->listCalls[0], list({3, 1}));
        QCOMPARE(tab->status(), BookingsViewState::Loaded);
        QCOMPARE(shownIds(*tab), (QList<int>{3, 1}));

        tab->refresh();
        QCOMPARE(tab->status(), BookingsViewState::Loading);
        // A refresh clears the old cards at once instead of keeping them while the new load runs.
        QVERIFY(shownIds(*tab).isEmpty());
        ScriptedBookingRepository::complete(h.repository->listCalls[1], list({}));
        QCOMPARE(tab->status(), BookingsViewState::Empty);

        tab->refresh();
        ScriptedBookingRepository::complete(h.repository->listCalls[2],
                                            BookingsResult::left(UnauthorizedFailure(QStringLiteral("Unauthenticated."))));
        QCOMPARE(tab->status(), BookingsViewState::Error);
        QCOMPARE(tab->errorMessage(), QStringLiteral("Unauthenticated."));
        // Trace: Loaded, Loading, Empty, Loading, Error gives five statusChanged signals since the
        // spy started.
        QCOMPARE(changes.size(), 5);

        // "Try Again".
        tab->refresh();
        ScriptedBookingRepository::complete(h.repository->listCalls[3], list({7}));
        QCOMPARE(tab->status(), BookingsViewState::Loaded);
        // A successful load after an error clears the old message, so no stale text outlives the
        // Error state.
        QCOMPARE(tab->errorMessage(), QString());
        QCOMPARE(shownIds(*tab), QList<int>{7});
    }

    // The profile tab counts the bookings of each successful load; a failed one changes nothing.
    // Each successful load is published for the app (the statuses, whether that is every booking,
    // how many there are in all); a failed one changes nothing.
    void eachSuccessfulLoadIsPublished()
    {
        Harness h;
        // KnownBookings is process-wide, so it is cleared here and again at the end to keep other
        // tests from seeing this one's data.
        KnownBookings *known = KnownBookings::instance();
        known->forget();
        auto tab = h.buildTab();
        // Nothing is published until a load succeeds; starting one is not enough.
        QVERIFY(!known->latest());
        ScriptedBookingRepository::complete(h.repository->listCalls[0],
                                            BookingsResult::right(QList<BookingEntity>{booking(1, QStringLiteral("Completed")),
                                                                                       booking(2, QStringLiteral("pending")),
                                                                                       booking(3, QStringLiteral("completed"))}));
        QVERIFY(known->latest());
        // Statuses are published as given, case included, so "Completed" and "completed" stay
        // distinct.
        QCOMPARE(known->latest()->statuses, QStringList({"Completed", "pending", "completed"}));
        QVERIFY(known->latest()->complete);
        QCOMPARE(known->latest()->total, std::optional<qint64>(3));

        tab->refresh();
        ScriptedBookingRepository::complete(h.repository->listCalls[1], BookingsResult::left(NetworkFailure(QStringLiteral("offline"))));
        // The offline failure leaves the earlier publication in place, total still 3.
        QCOMPARE(known->latest()->total, std::optional<qint64>(3));

        // The first page of several.
        tab->refresh();
        ScriptedBookingRepository::complete(h.repository->listCalls[2],
                                            BookingsResult::right(BookingList({booking(4, QStringLiteral("completed"))}, false, 40)));
        QCOMPARE(shownIds(*tab), QList<int>{4});
        QCOMPARE(known->latest()->statuses, QStringList({"completed"}));
        QVERIFY(!known->latest()->complete);
        QCOMPARE(known->latest()->total, std::optional<qint64>(40));

        tab->refresh();
        ScriptedBookingRepository::complete(h.repository->listCalls[3], list({}));
        QCOMPARE(known->latest()->statuses, QStringList());
        QVERIFY(known->latest()->complete);
        // An empty list still publishes, as a complete set with total 0 and no statuses.
        QCOMPARE(known->latest()->total, std::optional<qint64>(0));
        known->forget();
    }

    void aBookingBeingCreatedThroughTheHolderShowsNothing()
    {
        Harness h;
        auto tab = h.buildTab();
        ScriptedBookingRepository::complete(h.repository->listCalls[0], list({1}));
        // A create event sent straight to the tab's bloc moves the tab to Idle and clears the
        // cards, since a create is not a list load.
        tab->bloc()->add(CreateBookingEvent{nlohmann::ordered_json::object(), QString()});
        QCoreApplication::processEvents();
        QCOMPARE(tab->status(), BookingsViewState::Idle);
        QVERIFY(shownIds(*tab).isEmpty());
    }

    void theNewestLoadWins()
    {
        Harness h;
        auto tab = h.buildTab();
        tab->refresh();
        QCOMPARE(h.repository->listCalls.size(), 2);
        // Calls finish out of order: the newer call 1 succeeds first, then the older call 0 fails.
        ScriptedBookingRepository::complete(h.repository->listCalls[1], list({2}));
        ScriptedBookingRepository::complete(h.repository->listCalls[0], BookingsResult::left(NetworkFailure(QStringLiteral("offline"))));
        // The late failure of the older call is dropped; the tab keeps the newer list.
        QCOMPARE(tab->status(), BookingsViewState::Loaded);
        QCOMPARE(shownIds(*tab), QList<int>{2});
    }

    void theHolderIsClosedWhenTheTabGoes()
    {
        Harness h;
        auto tab = h.buildTab();
        const std::shared_ptr<BookingBloc> bloc = tab->bloc();
        QVERIFY(!bloc->isClosed());
        // Destroying the tab closes its bloc, while the test's shared_ptr keeps the bloc alive to
        // inspect.
        tab.reset();
        QVERIFY(bloc->isClosed());
        // A load that ends afterwards changes nothing and breaks nothing.
        ScriptedBookingRepository::complete(h.repository->listCalls[0], list({1}));
        // The closed bloc stays in the loading state it had, so the late result never reached it.
        QVERIFY(bloc->stateIs<BookingLoading>());
    }

    void privateContentComesFromTheRepositorySingleton()
    {
        Harness h;
        auto tab = h.buildTab();
        ScriptedBookingRepository::complete(h.repository->listCalls[0], list({1, 2}));
        QSignalSpy loading(tab.get(), &BookingsViewState::loadingPrivateContentChanged);
        QSignalSpy loaded(tab.get(), &BookingsViewState::privateContentLoaded);
        QSignalSpy failed(tab.get(), &BookingsViewState::privateContentFailed);

        tab->openPrivateContent(QStringLiteral("1"));
        // The flag turns on synchronously, before the repository answers.
        QVERIFY(tab->loadingPrivateContent());
        // One at a time: a second press while the first loads does nothing.
        tab->openPrivateContent(QStringLiteral("2"));
        // Only id 1 reached the repository; the press for id 2 was dropped while id 1 was loading.
        QCOMPARE(h.repository->privateContentIds, QList<qint64>{1});

        PrivateTourContentModel content;
        content.bookingNumber = QStringLiteral("QF-2026-000001");
        ScriptedBookingRepository::complete(h.repository->privateCalls[0], PrivateContentResult::right(content));
        QVERIFY(!tab->loadingPrivateContent());
        // Two changes: on when the request went out and off when it finished.
        QCOMPARE(loading.size(), 2);
        QCOMPARE(loaded.size(), 1);
        // The payload reaches QML unchanged through the signal's first argument.
        QCOMPARE(loaded[0][0].value<PrivateTourContentModel>(), content);
        QVERIFY(failed.isEmpty());
        // The list is as it was, and the tab's holder was not used.
        QCOMPARE(shownIds(*tab), (QList<int>{1, 2}));
        // Still one list call: private content goes straight to the repository, not through the
        // tab's bloc.
        QCOMPARE(h.repository->listCalls.size(), 1);
    }

    // Every id asks for its content, whatever its size or sign; the card hands it over as its
    // decimal text.
    void anyIdAsksForItsPrivateContent_data()
    {
        QTest::addColumn<qint64>("id");
        // These ids do not fit a 32-bit int, and 2^53 + 1 has no exact double, so a parse through
        // int or double would send a different id.
        QTest::newRow("past 32 bits") << Q_INT64_C(2147483653);
        QTest::newRow("2^53 + 1") << Q_INT64_C(9007199254740993);
        QTest::newRow("largest") << Q_INT64_C(9223372036854775807);
        QTest::newRow("smallest") << std::numeric_limits<qint64>::min();
        QTest::newRow("zero") << qint64(0);
        QTest::newRow("negative") << qint64(-1);
    }

    void anyIdAsksForItsPrivateContent()
    {
        QFETCH(qint64, id);
        Harness h;
        auto tab = h.buildTab();
        // The card's decimal text is parsed back to the same qint64, extremes and sign included.
        tab->openPrivateContent(QString::number(id));
        QVERIFY(tab->loadingPrivateContent());
        QCOMPARE(h.repository->privateContentIds, QList<qint64>{id});
        // Finishing the call turns the loading flag back off for every row.
        ScriptedBookingRepository::complete(h.repository->privateCalls[0], PrivateContentResult::right({}));
        QVERIFY(!tab->loadingPrivateContent());
    }

    // A text that names no id asks for nothing and says the load failed.
    void aTextThatNamesNoIdAsksForNothing()
    {
        Harness h;
        auto tab = h.buildTab();
        ScriptedBookingRepository::complete(h.repository->listCalls[0], list({1}));
        QSignalSpy failed(tab.get(), &BookingsViewState::privateContentFailed);
        QSignalSpy loading(tab.get(), &BookingsViewState::loadingPrivateContentChanged);
        // No text, exponent notation and one past the largest qint64 from the data above are each
        // refused.
        for (const QString &text : {QString(), QStringLiteral("9.007199254740993e15"), QStringLiteral("9223372036854775808")})
            tab->openPrivateContent(text);
        // Each of the three texts fails on its own, with the fallback message and without touching
        // the loading flag or the repository.
        QCOMPARE(failed.size(), 3);
        QCOMPARE(failed[0][0].toString(), BookingsViewState::kPrivateContentError);
        QVERIFY(loading.isEmpty());
        QVERIFY(h.repository->privateContentIds.isEmpty());
        // A refused press leaves the booking list as it was.
        QCOMPARE(tab->status(), BookingsViewState::Loaded);
    }

    void aFailedPrivateLoadGivesItsMessage_data()
    {
        // True sends the call down the exception path; false answers with a ServerFailure carrying
        // the message.
        QTest::addColumn<bool>("throws");
        QTest::addColumn<QString>("message");
        // A failure result's message is passed on as it stands.
        QTest::newRow("a failure") << false << "Private content is not available for this booking yet.";
        // An exception gives the fixed fallback text instead.
        QTest::newRow("anything else") << true << "Failed to load private content. Please try again.";
    }

    void aFailedPrivateLoadGivesItsMessage()
    {
        QFETCH(bool, throws);
        QFETCH(QString, message);
        Harness h;
        auto tab = h.buildTab();
        ScriptedBookingRepository::complete(h.repository->listCalls[0], list({1}));
        QSignalSpy loaded(tab.get(), &BookingsViewState::privateContentLoaded);
        QSignalSpy failed(tab.get(), &BookingsViewState::privateContentFailed);
        tab->openPrivateContent(QStringLiteral("1"));
        if (throws)
            ScriptedBookingRepository::fail(h.repository->privateCalls[0]);
        else
            ScriptedBookingRepository::complete(h.repository->privateCalls[0],
                                                PrivateContentResult::left(ServerFailure(message)));
        QVERIFY(!tab->loadingPrivateContent());
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed[0][0].toString(), message);
        QVERIFY(loaded.isEmpty());
        // A failed private load leaves the tab's list state and cards untouched.
        QCOMPARE(tab->status(), BookingsViewState::Loaded);
        QCOMPARE(shownIds(*tab), QList<int>{1});

        // The next press loads again.
        tab->openPrivateContent(QStringLiteral("1"));
        // The loading flag was cleared on failure, so this press makes a second repository call.
        QCOMPARE(h.repository->privateCalls.size(), 2);
    }

    void withoutARepositoryTheFallbackMessageShows()
    {
        Harness h;
        auto tab = h.buildTab();
        // Clearing the locator after build means the repository lookup for private content finds
        // nothing.
        getIt.reset();
        QSignalSpy failed(tab.get(), &BookingsViewState::privateContentFailed);
        tab->openPrivateContent(QStringLiteral("1"));
        // QTRY_COMPARE keeps processing events until the signal arrives, since the failure need
        // not be reported synchronously.
        QTRY_COMPARE(failed.size(), 1);
        QCOMPARE(failed[0][0].toString(), BookingsViewState::kPrivateContentError);
        QVERIFY(!tab->loadingPrivateContent());
    }

    void aTabThatWentMeanwhileHearsNothing()
    {
        Harness h;
        auto tab = h.buildTab();
        tab->openPrivateContent(QStringLiteral("1"));
        tab.reset();
        // Completing the load after the tab has gone must not touch it.
        ScriptedBookingRepository::complete(h.repository->privateCalls[0], PrivateContentResult::right(PrivateTourContentModel{}));
        // The late result touched no destroyed tab and led to no further request.
        QCOMPARE(h.repository->privateCalls.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestBookingsViewState)
#include "tst_bookings_view_state.moc"
