// The profile tab's figures, read from what the bookings tab last published: "Total Bookings" only
// when the number of all bookings is known, "Completed Tours" only from a list that holds every
// booking, "–" otherwise and until something is known, "Reviews Given" always "–"; forgotten when
// the session ends (not while it is busy or after a failed action).
#include "core/account/known_bookings.h"
#include "features/auth/domain/usecases/check_auth_status_usecase.h"
#include "features/auth/domain/usecases/get_current_user_usecase.h"
#include "features/auth/domain/usecases/login_usecase.h"
#include "features/auth/domain/usecases/logout_usecase.h"
#include "features/auth/domain/usecases/register_usecase.h"
#include "features/auth/presentation/bloc/auth_session.h"
#include "features/profile/presentation/profile_figures.h"
#include "support/fake_auth_repository.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

namespace {

// The placeholder each figure shows while it cannot be given. The getters' text is compared
// against it, so it must be the same character ProfileFigures uses.
const QString kDash = QString::fromUtf8("\u2013");

// Bundles a fake repository with an AuthSession whose factory builds an AuthBloc from five use
// cases that all share that repository, so a test decides the outcome of a login by setting a
// result on the repository. The repository is declared first, so it is initialised before the
// session that captures this.
struct Session {
    std::shared_ptr<FakeAuthRepository> repository = std::make_shared<FakeAuthRepository>();
    AuthSession session{[this] {
        return std::make_shared<AuthBloc>(
            std::make_shared<LoginUseCase>(repository), std::make_shared<RegisterUseCase>(repository),
            std::make_shared<LogoutUseCase>(repository), std::make_shared<GetCurrentUserUseCase>(repository),
            std::make_shared<CheckAuthStatusUseCase>(repository));
    }};

    // Runs the event loop three times, so that the work a login or logout queues has run before
    // the test reads the session status.
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
};

// A snapshot that claims to hold every booking: complete is true and the total is the list size,
// so three statuses give a total of 3.
KnownBookings::Snapshot whole(const QStringList &statuses)
{
    return KnownBookings::Snapshot{statuses, true, statuses.size()};
}

// The customer the fake repository returns when the first login succeeds.
Customer alex()
{
    Customer c;
    c.id = 1;
    c.name = QStringLiteral("Alex");
    c.email = QStringLiteral("demo@quillfen.test");
    return c;
}

} // namespace

class TestProfileFigures : public QObject {
    Q_OBJECT

private slots:
    void counts_data()
    {
        QTest::addColumn<QStringList>("statuses");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<qint64>("allBookings"); // -1: not known
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("completed");

        const qint64 unknown = -1;
        // Every booking of the customer.
        QTest::newRow("no bookings") << QStringList{} << true << qint64(0) << "0" << "0";
        QTest::newRow("one completed") << QStringList{"completed"} << true << qint64(1) << "1" << "1";
        QTest::newRow("every status") << QStringList{"confirmed", "pending", "cancelled", "completed"} << true
                                      << qint64(4) << "4" << "1";
        // Completed is matched without regard to letter case, but only as the exact word: the next
        // row shows that "complete", a trailing blank or an empty status count toward the total
        // but never toward completed.
        QTest::newRow("any letter case") << QStringList{"Completed", "COMPLETED", "completed"} << true
                                         << qint64(3) << "3" << "3";
        QTest::newRow("not completed") << QStringList{"complete", "completed ", "done", ""} << true
                                       << qint64(4) << "4" << "0";
        QTest::newRow("unknown statuses count in the total") << QStringList{"on hold", "refunded"} << true
                                                             << qint64(2) << "2" << "0";
        // One page of several: its total counts every booking, the completed ones are not all here.
        QTest::newRow("first page of several") << QStringList{"completed", "pending"} << false
                                               << qint64(6) << "6" << kDash;
        // With complete false and no total, neither figure can be given, so both stay at the dash
        // even though the page holds a completed booking.
        QTest::newRow("a page that does not say") << QStringList{"completed"} << false << unknown << kDash << kDash;
        // A total beyond the 32-bit range must come back as all ten digits, so the count is
        // formatted from the 64-bit value.
        QTest::newRow("a large total") << QStringList{"completed"} << false << qint64(Q_INT64_C(3000000000))
                                       << "3000000000" << kDash;
    }

    void counts()
    {
        QFETCH(QStringList, statuses);
        QFETCH(bool, complete);
        QFETCH(qint64, allBookings);
        QFETCH(QString, total);
        QFETCH(QString, completed);
        KnownBookings known;
        // A null session is passed, so these figures follow only the store.
        ProfileFigures figures(nullptr, &known);
        QCOMPARE(figures.totalBookings(), kDash);
        QCOMPARE(figures.completedTours(), kDash);
        QVERIFY(!figures.isKnown());

        // Turns the -1 marker into an absent total.
        known.publish({statuses, complete, allBookings < 0 ? std::nullopt : std::optional<qint64>(allBookings)});
        QCOMPARE(figures.totalBookings(), total);
        QCOMPARE(figures.completedTours(), completed);
        // Reviews Given stays the dash even after a load.
        QCOMPARE(figures.reviewsGiven(), kDash);
        QVERIFY(figures.isKnown());
    }

    void aNewerLoadReplacesTheFigures()
    {
        KnownBookings known;
        ProfileFigures figures(nullptr, &known);
        QSignalSpy changed(&figures, &ProfileFigures::changed);
        known.publish(whole({"completed", "pending"}));
        // The same statuses in another order give the same figures, so the second publish emits
        // nothing and the count stays at 1.
        known.publish(whole({"pending", "completed"})); // the same figures: no change
        QCOMPARE(changed.count(), 1);
        // An empty list that is complete gives a known total of 0, not the dash.
        known.publish(whole({}));
        QCOMPARE(figures.totalBookings(), QStringLiteral("0"));
        QCOMPARE(changed.count(), 2);
        // A partial page with a total of 9 sets the total but puts completed back to the dash,
        // since the page cannot hold every completed booking.
        known.publish({{"completed"}, false, 9});
        QCOMPARE(figures.totalBookings(), QStringLiteral("9"));
        QCOMPARE(figures.completedTours(), kDash);
        QCOMPARE(changed.count(), 3);
    }

    void forgottenWhenTheSessionEnds()
    {
        Session s;
        // Makes the first login succeed with this customer.
        s.repository->loginResult = CustomerResult::right(alex());
        KnownBookings known;
        ProfileFigures figures(&s.session, &known);
        s.session.login(QStringLiteral("demo@quillfen.test"), QStringLiteral("pw"));
        Session::settle();
        QCOMPARE(s.session.status(), AuthSession::Authenticated);

        known.publish(whole({"completed", "confirmed", "completed"}));
        QCOMPARE(figures.totalBookings(), QStringLiteral("3"));

        // A failed action leaves the figures.
        s.repository->loginResult = CustomerResult::left(NetworkFailure(QStringLiteral("offline")));
        s.session.login(QStringLiteral("demo@quillfen.test"), QStringLiteral("pw"));
        Session::settle();
        QCOMPARE(s.session.status(), AuthSession::Error);
        QCOMPARE(figures.completedTours(), QStringLiteral("2"));

        // Signing out forgets them, and what they were read from.
        QSignalSpy changed(&figures, &ProfileFigures::changed);
        s.session.logout();
        Session::settle();
        QCOMPARE(s.session.status(), AuthSession::Unauthenticated);
        QCOMPARE(figures.totalBookings(), kDash);
        QCOMPARE(figures.completedTours(), kDash);
        QVERIFY(!figures.isKnown());
        // Logging out clears the store itself as well as the figures.
        QVERIFY(!known.latest());
        QCOMPARE(changed.count(), 1);
    }

    void theAppsFiguresReadTheAppsKnownBookings()
    {
        // The app-wide figures read the app-wide store, so a publish to one is seen through the
        // other, and forget returns them to the dash.
        KnownBookings::instance()->publish(whole({"completed"}));
        QCOMPARE(ProfileFigures::instance()->totalBookings(), QStringLiteral("1"));
        QCOMPARE(ProfileFigures::instance()->completedTours(), QStringLiteral("1"));
        KnownBookings::instance()->forget();
        QCOMPARE(ProfileFigures::instance()->totalBookings(), kDash);
    }
};

// A core application is enough, because settle only needs the core event loop.
QTEST_GUILESS_MAIN(TestProfileFigures)
#include "tst_profile_figures.moc"
