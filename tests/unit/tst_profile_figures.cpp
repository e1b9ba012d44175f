// The profile tab's figures: counted from the statuses of the bookings the bookings tab last
// loaded, "–" until they are known, "Reviews Given" always "–", and forgotten when the session ends
// (not while it is busy or after a failed action).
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

const QString kDash = QString::fromUtf8("\u2013");

struct Session {
    std::shared_ptr<FakeAuthRepository> repository = std::make_shared<FakeAuthRepository>();
    AuthSession session{[this] {
        return std::make_shared<AuthBloc>(
            std::make_shared<LoginUseCase>(repository), std::make_shared<RegisterUseCase>(repository),
            std::make_shared<LogoutUseCase>(repository), std::make_shared<GetCurrentUserUseCase>(repository),
            std::make_shared<CheckAuthStatusUseCase>(repository));
    }};

    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
};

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
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("completed");

        QTest::newRow("no bookings") << QStringList{} << "0" << "0";
        QTest::newRow("one completed") << QStringList{"completed"} << "1" << "1";
        QTest::newRow("every status") << QStringList{"confirmed", "pending", "cancelled", "completed"} << "4" << "1";
        QTest::newRow("any letter case") << QStringList{"Completed", "COMPLETED", "completed"} << "3" << "3";
        QTest::newRow("not completed") << QStringList{"complete", "completed ", "done", ""} << "4" << "0";
        QTest::newRow("unknown statuses count in the total") << QStringList{"on hold", "refunded"} << "2" << "0";
    }

    void counts()
    {
        QFETCH(QStringList, statuses);
        QFETCH(QString, total);
        QFETCH(QString, completed);
        ProfileFigures figures(nullptr);
        QCOMPARE(figures.totalBookings(), kDash);
        QCOMPARE(figures.completedTours(), kDash);
        QVERIFY(!figures.isKnown());

        figures.setBookingStatuses(statuses);
        QCOMPARE(figures.totalBookings(), total);
        QCOMPARE(figures.completedTours(), completed);
        QCOMPARE(figures.reviewsGiven(), kDash);
        QVERIFY(figures.isKnown());
    }

    void aNewerLoadReplacesTheFigures()
    {
        ProfileFigures figures(nullptr);
        QSignalSpy changed(&figures, &ProfileFigures::changed);
        figures.setBookingStatuses({"completed", "pending"});
        figures.setBookingStatuses({"pending", "completed"}); // the same figures: no change
        QCOMPARE(changed.count(), 1);
        figures.setBookingStatuses({});
        QCOMPARE(figures.totalBookings(), QStringLiteral("0"));
        QCOMPARE(changed.count(), 2);
    }

    void forgottenWhenTheSessionEnds()
    {
        Session s;
        s.repository->loginResult = CustomerResult::right(alex());
        ProfileFigures figures(&s.session);
        s.session.login(QStringLiteral("demo@quillfen.test"), QStringLiteral("pw"));
        Session::settle();
        QCOMPARE(s.session.status(), AuthSession::Authenticated);

        figures.setBookingStatuses({"completed", "confirmed", "completed"});
        QCOMPARE(figures.totalBookings(), QStringLiteral("3"));

        // A failed action leaves the figures.
        s.repository->loginResult = CustomerResult::left(NetworkFailure(QStringLiteral("offline")));
        s.session.login(QStringLiteral("demo@quillfen.test"), QStringLiteral("pw"));
        Session::settle();
        QCOMPARE(s.session.status(), AuthSession::Error);
        QCOMPARE(figures.completedTours(), QStringLiteral("2"));

        // Signing out forgets them.
        QSignalSpy changed(&figures, &ProfileFigures::changed);
        s.session.logout();
        Session::settle();
        QCOMPARE(s.session.status(), AuthSession::Unauthenticated);
        QCOMPARE(figures.totalBookings(), kDash);
        QCOMPARE(figures.completedTours(), kDash);
        QVERIFY(!figures.isKnown());
        QCOMPARE(changed.count(), 1);
    }

    void theBookingsTabEntryFeedsTheAppsFigures()
    {
        ProfileFigures::recordBookingStatuses({"completed"});
        QCOMPARE(ProfileFigures::instance()->totalBookings(), QStringLiteral("1"));
        QCOMPARE(ProfileFigures::instance()->completedTours(), QStringLiteral("1"));
        ProfileFigures::instance()->forget();
        QCOMPARE(ProfileFigures::instance()->totalBookings(), kDash);
    }
};

QTEST_GUILESS_MAIN(TestProfileFigures)
#include "tst_profile_figures.moc"
