// The booking form's logic without its screen: the stepper's bounds, prices following the
// participants and the package, the contact checks on the trimmed text then the date, the request
// body (member order, number forms, trimming, null special requirements), the prefill from the
// signed-in customer (once; only the error's kind on the console when it fails), one request per
// confirmation, started only after confirm() has returned, one key per booking attempt, and the
// outcomes with everything typed kept.
#include "core/di/injection.h"
#include "core/format/display_text.h"
#include "features/auth/domain/usecases/check_auth_status_usecase.h"
#include "features/auth/domain/usecases/get_current_user_usecase.h"
#include "features/auth/domain/usecases/login_usecase.h"
#include "features/auth/domain/usecases/logout_usecase.h"
#include "features/auth/domain/usecases/register_usecase.h"
#include "features/auth/presentation/bloc/auth_session.h"
#include "features/bookings/data/repositories/booking_repository.h"
#include "features/bookings/presentation/bloc/booking_bloc.h"
#include "features/tours/presentation/booking/booking_date_picker.h"
#include "features/tours/presentation/booking/tour_booking_form.h"
#include "support/fake_auth_repository.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTest>

#include <algorithm>
#include <cstdlib>

#include <coroutine>
#include <cstdio>
#include <unistd.h>

using nlohmann::ordered_json;

namespace {

// Creation calls wait until the test answers them, or answer at once with `immediate`.
class HeldBookingRepository : public BookingRepository {
public:
    // Body and key of every createBooking call, in order, including answered and held ones.
    QList<ordered_json> requests;
    QList<QString> keys;
    std::optional<BookingResult> answer;
    std::optional<BookingResult> immediate;
    // Handle of the one suspended createBooking. Only one held call can be pending at a time,
    // because a second would overwrite it.
    std::coroutine_handle<> waiting;

    QCoro::Task<BookingsResult> getBookings() override { co_return BookingsResult::right({}); }
    QCoro::Task<PrivateContentResult> getPrivateContent(qint64) override
    {
        co_return PrivateContentResult::left(ServerFailure(QStringLiteral("not used")));
    }
    // Records body and key before answering. With immediate set it returns a copy of that at once.
    // Otherwise it clears answer and suspends through a hand-written awaiter that only stores the
    // handle, so the call waits until reply().
    QCoro::Task<BookingResult> createBooking(ordered_json request, QString idempotencyKey) override
    {
        requests << request;
        keys << idempotencyKey;
        if (immediate) {
            BookingResult result = *immediate;
            co_return result;
        }
        answer.reset();
        struct Wait {
            HeldBookingRepository *self;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<> h) noexcept { self->waiting = h; }
            void await_resume() const noexcept {}
        };
        co_await Wait{this};
        BookingResult result = *answer;
        co_return result;
    }
    // Must follow a held call. The answer is set before resuming because the coroutine
    // dereferences it, and processEvents delivers the form's resulting signals before the test
    // checks them.
    void reply(BookingResult result)
    {
        answer = std::move(result);
        // exchange clears waiting before resuming, so a new call made during the resumption can
        // store its own handle.
        std::exchange(waiting, nullptr).resume();
        QCoreApplication::processEvents();
    }
};

// A tour with id 10 lasting one day. A maxParticipants of 0 is how the tests build a tour with no
// maximum, and tiers default to none.
TourDetailEntity tour(double price, int maxParticipants, RawJsonList tiers = std::nullopt)
{
    TourDetailEntity t;
    t.id = 10;
    t.title = QStringLiteral("Valtellina Wine Roads");
    t.price = price;
    t.maxParticipants = maxParticipants;
    t.durationDays = 1;
    t.pricingTiers = std::move(tiers);
    return t;
}

// Joins two fields of each row map with a bar; for example, a price row's label and value give
// Total|$617.50. Keys a row lacks give empty text.
QStringList texts(const QVariantList &rows, const QString &a, const QString &b)
{
    QStringList out;
    for (const QVariant &row : rows)
        out << row.toMap().value(a).toString() + QLatin1Char('|') + row.toMap().value(b).toString();
    return out;
}

// Everything written to the standard error stream while `run` runs.
QByteArray standardErrorOf(const std::function<void()> &run)
{
    // Flushes first so output already buffered goes to the real stream. Then descriptor 2 points
    // at a temporary file for the call, and the saved descriptor is restored afterwards. The
    // second flush pushes the call's buffered output into the file before the switch back.
    std::fflush(stderr);
    QTemporaryFile capture;
    if (!capture.open())
        return "<no capture>";
    const int saved = ::dup(2);
    ::dup2(capture.handle(), 2);
    run();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    // The redirected writes moved the file's position, so reading starts again from the beginning.
    capture.seek(0);
    return capture.readAll();
}

// A session logged in through a fake repository that answers with a customer carrying the given
// phone. The constructor waits up to five seconds for Authenticated, so a form reads a customer
// that is already there.
struct SignedIn {
    std::shared_ptr<FakeAuthRepository> repository = std::make_shared<FakeAuthRepository>();
    AuthSession session{[this] {
        return std::make_shared<AuthBloc>(
            std::make_shared<LoginUseCase>(repository), std::make_shared<RegisterUseCase>(repository),
            std::make_shared<LogoutUseCase>(repository), std::make_shared<GetCurrentUserUseCase>(repository),
            std::make_shared<CheckAuthStatusUseCase>(repository));
    }};

    explicit SignedIn(std::optional<QString> phone)
    {
        Customer alex;
        alex.id = 1;
        alex.name = QStringLiteral("Alex Rider");
        alex.email = QStringLiteral("alex@example.test");
        alex.phone = phone;
        repository->loginResult = CustomerResult::right(alex);
        session.login(alex.email, QStringLiteral("pw"));
        QTRY_COMPARE_WITH_TIMEOUT(session.status(), AuthSession::Authenticated, 5000);
    }
};

} // namespace

class TestTourBookingForm : public QObject {
    Q_OBJECT

    std::shared_ptr<HeldBookingRepository> m_repository;

    // A form for the tour, filled in and dated unless told otherwise.
    std::unique_ptr<TourBookingForm> makeForm(const TourDetailEntity &t, bool filled = true)
    {
        // The session is set to null, so no customer can prefill the fields. The chosen date is a
        // day in the request body that later tests compare against.
        auto form = std::make_unique<TourBookingForm>();
        form->setSession(nullptr);
        form->setTour(t);
        if (filled) {
            form->setName(QStringLiteral("Alex Rider"));
            form->setEmail(QStringLiteral("alex@example.test"));
            form->setPhone(QStringLiteral("+44 20 7946 0958"));
            form->chooseDate(QStringLiteral("2026-03-14"));
        }
        return form;
    }

private slots:
    // The locator is reset and the held repository registered as the shared booking repository,
    // and each BookingBloc lookup builds a new bloc over it. init() then clears the recordings and
    // the immediate answer before every test.
    void initTestCase()
    {
        getIt.reset();
        m_repository = std::make_shared<HeldBookingRepository>();
        getIt.registerLazySingleton<BookingRepository>([this] { return m_repository; });
        getIt.registerFactory<BookingBloc>([] { return std::make_shared<BookingBloc>(getIt.get<BookingRepository>()); });
    }

    void init()
    {
        m_repository->requests.clear();
        m_repository->keys.clear();
        m_repository->immediate.reset();
    }

    void cleanupTestCase() { getIt.reset(); }

    // The stepper stays within 1 and the tour's "max_participants".
    void stepperBounds_data()
    {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("highest");
        QTest::addColumn<QString>("maximumText");
        QTest::newRow("no maximum") << 0 << 1 << "";
        QTest::newRow("one") << 1 << 1 << "Maximum 1 participants";
        QTest::newRow("twelve") << 12 << 12 << "Maximum 12 participants";
    }

    // With a maximum of 0 the upper bound collapses to 1, so increase() stays at 1 and no maximum
    // text shows. Twenty presses in each direction exceed every row's range, checking that both
    // bounds hold.
    void stepperBounds()
    {
        QFETCH(int, maximum);
        QFETCH(int, highest);
        QFETCH(QString, maximumText);
        const auto form = makeForm(tour(100.0, maximum));
        QCOMPARE(form->participants(), 1);
        QVERIFY(!form->canDecrease());
        QCOMPARE(form->canIncrease(), maximum > 1);
        QCOMPARE(form->maximumText(), maximumText);
        form->decrease();
        QCOMPARE(form->participants(), 1);
        for (int i = 0; i < 20; ++i)
            form->increase();
        QCOMPARE(form->participants(), highest);
        QVERIFY(!form->canIncrease());
        for (int i = 0; i < 20; ++i)
            form->decrease();
        QCOMPARE(form->participants(), 1);
    }

    void pricesFollowParticipantsAndPackage()
    {
        const auto form = makeForm(tour(100.0, 12));
        QSignalSpy changes(form.get(), &TourBookingForm::selectionChanged);
        QCOMPARE(form->confirmText(), QStringLiteral("Confirm Booking - $100"));
        for (int i = 0; i < 4; ++i)
            form->increase();
        form->selectPackage(QStringLiteral("premium"));
        // Five selectionChanged signals: four from the increases and one from the package change.
        QCOMPARE(changes.count(), 5);
        // Five participants fall in the 4-5 tier at -5%, so 100 × 0.95 = 95. Premium adds 30%,
        // giving 123.50 per person and 617.50 for five, shown rounded as $618. Without the group
        // discount the subtotal is 100 × 1.3 × 5 = 650, so the saving is 32.50.
        QCOMPARE(form->confirmText(), QStringLiteral("Confirm Booking - $618"));
        QCOMPARE(texts(form->priceRows(), QStringLiteral("label"), QStringLiteral("value")),
                 (QStringList{"Base price per person|$100.00", "Group price (-5%)|$95.00/pp", "Package (PREMIUM)|+30%",
                              "Price per person|$123.50", "Participants|\u00d75", "Subtotal (without discount)|$650.00",
                              "Group Savings|-$32.50", "Total|$617.50"}));
        QCOMPARE(texts(form->tierRows(), QStringLiteral("label"), QStringLiteral("active")),
                 (QStringList{"1-3 persons|false", "4-5 persons|true", "6-9 persons|false", "10+ persons|false"}));
        QCOMPARE(texts(form->packageOptions(), QStringLiteral("title"), QStringLiteral("badge")),
                 (QStringList{"Standard|", "Premium|+30%", "VIP|+60%"}));
        QCOMPARE(texts(form->packageOptions(), QStringLiteral("type"), QStringLiteral("selected")),
                 (QStringList{"standard|false", "premium|true", "vip|false"}));

        // An unknown package, or the current one again, changes nothing.
        form->selectPackage(QStringLiteral("gold"));
        form->selectPackage(QStringLiteral("premium"));
        // Still five, so neither call above emitted a change.
        QCOMPARE(changes.count(), 5);
        form->selectPackage(QStringLiteral("vip"));
        // VIP adds 60% to the group price: 95 × 1.6 × 5 = 760.
        QCOMPARE(form->confirmText(), QStringLiteral("Confirm Booking - $760"));
    }

    // Confirming checks the three contact fields first (text as typed), then wants a date.
    void checksThenDate_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<bool>("dated");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("errors"); // name, email, phone

        // Rows that fail a field check never reach the date check. DateRequired appears only when
        // all three fields pass, and it sets no field message.
        const int invalid = TourBookingForm::Invalid;
        QTest::newRow("all empty, no date") << "" << "" << "" << false << invalid
                                            << QStringList{"Please enter your name", "Please enter your email",
                                                           "Please enter your phone number"};
        QTest::newRow("filled, no date") << "Alex" << "a@b" << "1" << false << int(TourBookingForm::DateRequired)
                                         << QStringList{"", "", ""};
        QTest::newRow("e-mail without @") << "Alex" << "alex.example.test" << "1" << true << invalid
                                          << QStringList{"", "Please enter a valid email", ""};
        // Required fields check the trimmed text, as it is sent.
        QTest::newRow("all blanks") << "   " << " \t " << " " << true << invalid
                                    << QStringList{"Please enter your name", "Please enter your email",
                                                   "Please enter your phone number"};
        // The no-break space counts as blank too, so the trim covers more than ASCII spaces.
        QTest::newRow("name of blanks") << "  \u00a0 " << "a@b" << "1" << true << invalid
                                        << QStringList{"Please enter your name", "", ""};
        QTest::newRow("phone of blanks") << "Alex" << "a@b" << "\t\n" << true << invalid
                                         << QStringList{"", "", "Please enter your phone number"};
        QTest::newRow("e-mail of blanks") << "Alex" << "  " << "1" << true << invalid
                                          << QStringList{"", "Please enter your email", ""};
        // An @ inside the trimmed e-mail is enough, so the text with blanks around the @ passes
        // once trimmed; the e-mail without any @ fails.
        QTest::newRow("text inside blanks passes") << " Alex " << " @ " << " 1 " << true << int(TourBookingForm::Submitted)
                                                   << QStringList{"", "", ""};
        QTest::newRow("filled and dated") << "Alex" << "a@b" << "1" << true << int(TourBookingForm::Submitted)
                                          << QStringList{"", "", ""};
    }

    void checksThenDate()
    {
        QFETCH(QString, name);
        QFETCH(QString, email);
        QFETCH(QString, phone);
        QFETCH(bool, dated);
        QFETCH(int, result);
        QFETCH(QStringList, errors);
        const auto form = makeForm(tour(100.0, 12), false);
        // No message before the first confirmation.
        QCOMPARE(form->nameError(), QString());
        form->setName(name);
        form->setEmail(email);
        form->setPhone(phone);
        if (dated)
            form->chooseDate(QStringLiteral("2027-01-02"));
        QCOMPARE(int(form->confirm()), result);
        QCOMPARE((QStringList{form->nameError(), form->emailError(), form->phoneError()}), errors);
        // A submitted row leaves one held request. It is answered with a failure so that no
        // coroutine is left waiting into the next row. An unsubmitted row must make no request
        // even after events run.
        if (result == TourBookingForm::Submitted) {
            QTRY_COMPARE(m_repository->requests.size(), 1);
            m_repository->reply(BookingResult::left(ServerFailure(QStringLiteral("x"))));
        } else {
            QCoreApplication::processEvents();
            QCOMPARE(m_repository->requests.size(), 0);
        }

        // Messages stay while typing, until the next confirmation.
        form->setName(QStringLiteral("Alex"));
        QCOMPARE(form->nameError(), errors[0]);
    }

    // Each row gives the expected end of the dumped body for five participants with premium: total
    // 617.5, a 5.0 percent discount, 32.5 off. Whole-valued amounts dump as 100.0 because they are
    // doubles. Blank special requests are sent as null, and others are trimmed.
    void theRequestBody_data()
    {
        QTest::addColumn<QString>("requests");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("no special requests") << ""
            << QByteArray(R"({"tour_id":10,"preferred_date":"2026-03-14","adults":5,"children":0,"number_of_participants":5,)"
                          R"("customer_name":"Alex Rider","customer_email":"alex@example.test","customer_phone":"+44 20 7946 0958",)"
                          R"("package_type":"premium","base_price":100.0,"total_amount":617.5,"discount_percentage":5.0,)"
                          R"("discount_amount":32.5,"special_requirements":null})");
        QTest::newRow("blank special requests") << "  \n "
            << QByteArray(R"("discount_amount":32.5,"special_requirements":null})");
        QTest::newRow("special requests trimmed") << "  Late arrival \n"
            << QByteArray(R"("discount_amount":32.5,"special_requirements":"Late arrival"})");
    }

    void theRequestBody()
    {
        QFETCH(QString, requests);
        QFETCH(QByteArray, expected);
        const auto form = makeForm(tour(100.0, 12));
        for (int i = 0; i < 4; ++i)
            form->increase();
        form->selectPackage(QStringLiteral("premium"));
        form->setSpecialRequests(requests);
        const QByteArray body = QByteArray::fromStdString(form->bookingRequest().dump());
        QVERIFY2(body.endsWith(expected), body.constData());
        // Fourteen members, as written out in the first row's full body.
        QCOMPARE(form->bookingRequest().size(), std::size_t(14));
    }

    void unroundedAmountsAndTrimmedTexts()
    {
        // Tiers whose price gives a recurring saving: sent exactly as computed.
        const auto form = makeForm(tour(60.0, 12, ordered_json::parse(R"([{"min_persons": 1, "price_per_person": 50}])")));
        // A name of blanks is sent as empty text and the e-mail without its surrounding blanks,
        // because the body uses trimmed fields.
        form->setName(QStringLiteral("   "));
        form->setEmail(QStringLiteral("  alex@example.test "));
        const ordered_json body = form->bookingRequest();
        QCOMPARE(body["customer_name"].get<std::string>(), std::string());
        QCOMPARE(body["customer_email"].get<std::string>(), std::string("alex@example.test"));
        // One tier at 50 per person against a 60 base gives a discount of (60 − 50) / 60 =
        // 16.666…%. It is dumped with every digit the double holds, not rounded, and the total for
        // one participant is 50.0.
        QCOMPARE(QByteArray::fromStdString(body["discount_percentage"].dump()), QByteArray("16.666666666666664"));
        QCOMPARE(QByteArray::fromStdString(body["base_price"].dump()), QByteArray("60.0"));
        QCOMPARE(QByteArray::fromStdString(body["total_amount"].dump()), QByteArray("50.0"));
    }

    void theDateIsTheDayWhateverTheTime()
    {
        const auto form = makeForm(tour(100.0, 12));
        // chooseDate reports whether the day changed. Choosing the current day again returns
        // false, and text that is not a date returns false and keeps the previous day.
        QVERIFY(!form->chooseDate(QStringLiteral("2026-03-14"))); // the same day changes nothing
        QVERIFY(form->chooseDate(QStringLiteral("2026-03-15")));
        QCOMPARE(QByteArray::fromStdString(form->bookingRequest()["preferred_date"].dump()), QByteArray(R"("2026-03-15")"));
        QVERIFY(!form->chooseDate(QStringLiteral("not a date")));
        QCOMPARE(form->dateIso(), QStringLiteral("2026-03-15"));
    }

    void prefillsOnceFromTheSignedInCustomer()
    {
        SignedIn signedIn(std::nullopt);
        TourBookingForm form;
        form.setSession(&signedIn.session);
        form.setTour(tour(100.0, 12));
        QSignalSpy changes(&form, &TourBookingForm::contactChanged);
        // loadUserData fills the contact fields with a single contactChanged signal. The customer
        // has no phone, so that field stays empty and confirm fails on it.
        form.loadUserData();
        QCOMPARE(changes.count(), 1);
        QCOMPARE(form.name(), QStringLiteral("Alex Rider"));
        QCOMPARE(form.email(), QStringLiteral("alex@example.test"));
        QCOMPARE(form.phone(), QString()); // no phone: must be typed before confirming
        QCOMPARE(form.confirm(), TourBookingForm::Invalid);
        QCOMPARE(form.phoneError(), QStringLiteral("Please enter your phone number"));

        form.setName(QStringLiteral("Someone Else"));
        // A second call after the name was edited leaves the edit in place, so the prefill happens
        // only once.
        form.loadUserData();
        QCOMPARE(form.name(), QStringLiteral("Someone Else"));

        SignedIn withPhone(QStringLiteral("+44 20 7946 0958"));
        TourBookingForm second;
        second.setSession(&withPhone.session);
        second.loadUserData();
        QCOMPARE(second.phone(), QStringLiteral("+44 20 7946 0958"));
    }

    void aCustomerThatCannotBeReadLeavesTheFieldsAndPrintsOnlyTheKind()
    {
        // A session whose factory yields no bloc makes the customer read fail. Standard error is
        // captured so the test can check that the error's kind is printed, the typed e-mail is
        // not, and the field keeps what was typed.
        AuthSession broken([]() -> std::shared_ptr<AuthBloc> { return nullptr; });
        TourBookingForm form;
        form.setSession(&broken);
        form.setEmail(QStringLiteral("typed@example.test"));
        const QByteArray printed = standardErrorOf([&] { form.loadUserData(); });
        QVERIFY2(printed.startsWith("Could not load user data: "), printed.constData());
        QVERIFY2(printed.contains("SessionUnavailableError"), printed.constData());
        QVERIFY(!printed.contains("typed@example.test"));
        QCOMPARE(form.email(), QStringLiteral("typed@example.test"));
    }

    // One press, one request; the outcome closes the wait; everything typed stays.
    void outcomes()
    {
        const auto form = makeForm(tour(100.0, 12));
        // Blanks around the e-mail let the end of the test check that the contact line shows the
        // address untrimmed.
        form->setEmail(QStringLiteral(" alex@example.test "));
        QSignalSpy succeeded(form.get(), &TourBookingForm::bookingSucceeded);
        QSignalSpy failed(form.get(), &TourBookingForm::bookingFailed);

        QCOMPARE(form->confirm(), TourBookingForm::Submitted);
        QVERIFY(form->submitting());
        // A second confirm while the first is in flight returns AlreadySubmitting and sends
        // nothing, as the request count of one shows.
        QCOMPARE(form->confirm(), TourBookingForm::AlreadySubmitting);
        QTRY_COMPARE(m_repository->requests.size(), 1);
        m_repository->reply(BookingResult::left(ValidationFailure(QStringLiteral("The preferred date must be a date after or equal to today."))));
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed[0][0].toString(), QStringLiteral("The preferred date must be a date after or equal to today."));
        QVERIFY(!form->submitting());
        QCOMPARE(form->name(), QStringLiteral("Alex Rider"));
        QCOMPARE(form->dateIso(), QStringLiteral("2026-03-14"));

        // Confirm is usable again: a second request.
        QCOMPARE(form->confirm(), TourBookingForm::Submitted);
        QTRY_COMPARE(m_repository->requests.size(), 2);
        BookingEntity booking;
        booking.id = 8;
        booking.bookingReference = QStringLiteral("QF-2026-000008");
        m_repository->reply(BookingResult::right(booking));
        QCOMPARE(m_repository->requests.size(), 2);
        QCOMPARE(succeeded.count(), 1);
        QCOMPARE(form->reference(), QStringLiteral("QF-2026-000008"));
        // The date line is formatted for the system locale, so the expected text is built through
        // QLocale rather than written out.
        QCOMPARE(form->successLines(), (QVariantList{QStringLiteral("Tour: Valtellina Wine Roads"),
                                                     QStringLiteral("Date: ") + QLocale::system().toString(QDate(2026, 3, 14), QStringLiteral("MMM d, yyyy")),
                                                     QStringLiteral("Participants: 1"), QStringLiteral("Total: $100.00")}));
        // The address as typed, untrimmed.
        QCOMPARE(form->contactLine(), QStringLiteral("We'll contact you at  alex@example.test  to confirm payment details."));
    }

    // The header and the success dialog show the tour's title and the booking's reference in a
    // few lines: a text of megabytes reaches them shortened.
    void longServerTextsReachThePageShortened()
    {
        // Five mebibytes of text are expected cut to display_text::kMaxLength characters followed
        // by one ellipsis character, both in the title and in the reference.
        const QString huge = QString(5 * 1024 * 1024, QLatin1Char('V'));
        const QString shown = QString(display_text::kMaxLength, QLatin1Char('V')) + QChar(0x2026);
        TourDetailEntity t = tour(100.0, 12);
        t.title = huge;
        const auto form = makeForm(t);
        QCOMPARE(form->tourTitle(), shown);

        QSignalSpy succeeded(form.get(), &TourBookingForm::bookingSucceeded);
        QCOMPARE(form->confirm(), TourBookingForm::Submitted);
        QTRY_COMPARE(m_repository->requests.size(), 1);
        BookingEntity booking;
        booking.id = 9;
        booking.bookingReference = huge;
        m_repository->reply(BookingResult::right(booking));
        QCOMPARE(succeeded.count(), 1);
        QCOMPARE(form->reference(), shown);
        QCOMPARE(form->successLines().value(0).toString(), QStringLiteral("Tour: ") + shown);
    }

    // An outcome known before the first wait reaches the page only after confirm() has returned,
    // that is after the page has opened its progress dialog (which the outcome closes).
    void anOutcomeKnownAtOnceComesAfterConfirmReturns_data()
    {
        QTest::addColumn<bool>("succeeds");
        QTest::newRow("failure") << false;
        QTest::newRow("success") << true;
    }

    void anOutcomeKnownAtOnceComesAfterConfirmReturns()
    {
        QFETCH(bool, succeeds);
        BookingEntity booking;
        booking.id = 3;
        m_repository->immediate = succeeds ? BookingResult::right(booking)
                                           : BookingResult::left(ServerFailure(QStringLiteral("An unexpected error occurred.")));
        const auto form = makeForm(tour(100.0, 12));
        QSignalSpy succeeded(form.get(), &TourBookingForm::bookingSucceeded);
        QSignalSpy failed(form.get(), &TourBookingForm::bookingFailed);
        QCOMPARE(form->confirm(), TourBookingForm::Submitted);
        // No signal has arrived when confirm() returns, although the answer was ready, and the
        // form still counts as submitting. QTRY then runs the event loop until the outcome
        // arrives.
        QCOMPARE(succeeded.count() + failed.count(), 0);
        QVERIFY(form->submitting());
        QTRY_COMPARE((succeeds ? succeeded : failed).count(), 1);
        QCOMPARE((succeeds ? failed : succeeded).count(), 0);
        QVERIFY(!form->submitting());
        QCOMPARE(m_repository->requests.size(), 1);
    }

    // A key names one booking attempt: confirming again with nothing changed repeats it (the
    // server answers with the booking it made for it, if any); any change of what is sent, or a
    // booking that succeeded, starts a new attempt with a new key.
    void oneKeyPerBookingAttempt_data()
    {
        QTest::addColumn<QString>("between");
        QTest::addColumn<bool>("sameKey");
        QTest::newRow("nothing changed") << "nothing" << true;
        QTest::newRow("a blank added around the name") << "name blank" << true;
        QTest::newRow("changed and changed back") << "back" << true;
        QTest::newRow("another date") << "date" << false;
        QTest::newRow("one more participant") << "participants" << false;
        QTest::newRow("another package") << "package" << false;
        QTest::newRow("another name") << "name" << false;
        QTest::newRow("another e-mail") << "email" << false;
        QTest::newRow("another phone") << "phone" << false;
        QTest::newRow("special requests") << "requests" << false;
        QTest::newRow("a booking succeeded") << "success" << false;
    }

    // Each row makes one failed attempt, changes something, confirms again and compares the keys.
    // A blank added around the name keeps the key because the sent name is trimmed. Changes undone
    // before confirming also keep it, so the key follows what is sent, not the editing history.
    void oneKeyPerBookingAttempt()
    {
        QFETCH(QString, between);
        QFETCH(bool, sameKey);
        const auto form = makeForm(tour(100.0, 12));
        // No key exists before the first confirmation.
        QCOMPARE(form->attemptKey(), QString());
        QCOMPARE(form->confirm(), TourBookingForm::Submitted);
        QTRY_COMPARE(m_repository->requests.size(), 1);
        const QString first = m_repository->keys[0];
        QVERIFY(!first.isEmpty());
        QCOMPARE(form->attemptKey(), first);

        if (between == QLatin1String("success")) {
            BookingEntity booking;
            booking.id = 4;
            m_repository->reply(BookingResult::right(booking));
            // A successful booking clears the attempt key at once, so the next confirmation must
            // get a new one.
            QCOMPARE(form->attemptKey(), QString());
        } else {
            m_repository->reply(BookingResult::left(NetworkFailure(QStringLiteral("No internet connection"))));
        }
        if (between == QLatin1String("name blank"))
            form->setName(form->name() + QLatin1Char(' '));
        else if (between == QLatin1String("back")) {
            form->increase();
            form->selectPackage(QStringLiteral("vip"));
            form->decrease();
            form->selectPackage(QStringLiteral("standard"));
        } else if (between == QLatin1String("date"))
            form->chooseDate(QStringLiteral("2026-03-15"));
        else if (between == QLatin1String("participants"))
            form->increase();
        else if (between == QLatin1String("package"))
            form->selectPackage(QStringLiteral("premium"));
        else if (between == QLatin1String("name"))
            form->setName(QStringLiteral("Alex R. Rider"));
        else if (between == QLatin1String("email"))
            form->setEmail(QStringLiteral("alex.rider@example.test"));
        else if (between == QLatin1String("phone"))
            form->setPhone(QStringLiteral("+44 20 7946 0959"));
        else if (between == QLatin1String("requests"))
            form->setSpecialRequests(QStringLiteral("A child seat"));

        QCOMPARE(form->confirm(), TourBookingForm::Submitted);
        QTRY_COMPARE(m_repository->requests.size(), 2);
        QCOMPARE(m_repository->keys[1] == first, sameKey);
        QVERIFY(!m_repository->keys[1].isEmpty());
        // Failures keep the key, so the next confirmation below reuses the second one.
        m_repository->reply(BookingResult::left(NetworkFailure(QStringLiteral("No internet connection"))));

        // The attempt goes on under its key until something changes.
        QCOMPARE(form->confirm(), TourBookingForm::Submitted);
        QTRY_COMPARE(m_repository->requests.size(), 3);
        QCOMPARE(m_repository->keys[2], m_repository->keys[1]);
        m_repository->reply(BookingResult::left(NetworkFailure(QStringLiteral("No internet connection"))));
    }

    void theCalendarRunsFromTodayAYearAheadAndOpensOnTomorrow()
    {
        BookingDatePicker picker;
        // Opened on a year's last day, pending starts on tomorrow, which lies in the next year's
        // first month. Today is the first selectable day and the day 365 days ahead is the last.
        picker.openOn(QDate(2026, 12, 31));
        QCOMPARE(picker.pendingIso(), QStringLiteral("2027-01-01"));
        QCOMPARE(picker.year(), 2027);
        QCOMPARE(picker.month(), 1);
        QVERIFY(picker.isSelectable(2026, 12, 31));  // today
        QVERIFY(!picker.isSelectable(2026, 12, 30));
        QVERIFY(picker.isSelectable(2027, 12, 31));  // 365 days ahead
        QVERIFY(!picker.isSelectable(2028, 1, 1));
        // Going back is allowed only down to today's month; after one step back no earlier month
        // is offered.
        QVERIFY(picker.canGoPrevious());
        picker.previousMonth();
        QVERIFY(!picker.canGoPrevious());
        picker.pick(2026, 12, 30);                    // before today: ignored
        QCOMPARE(picker.pendingIso(), QStringLiteral("2027-01-01"));
        // moveBy clamps to the selectable range: -10 stops at today and +400 stops at the last
        // day, where no later month is offered.
        picker.moveBy(-10);
        QCOMPARE(picker.pendingIso(), QStringLiteral("2026-12-31"));
        picker.moveBy(400);
        QCOMPARE(picker.pendingIso(), QStringLiteral("2027-12-31"));
        QVERIFY(!picker.canGoNext());
        // Opening again starts on tomorrow, whatever was chosen before.
        picker.openOn(QDate(2026, 12, 31));
        QCOMPARE(picker.pendingIso(), QStringLiteral("2027-01-01"));
    }

    // The keyboard's day: the chosen one, or the same day of another month shown (the nearest day
    // that can be chosen); the arrows and Enter go on from it, the chosen day stays until then.
    void theFocusedDayFollowsTheMonthShown_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("months");   // shown after opening: > 0 later, < 0 back
        QTest::addColumn<QDate>("focused");

        QTest::newRow("opening") << QDate(2026, 3, 10) << 0 << QDate(2026, 3, 11);
        QTest::newRow("a month later") << QDate(2026, 3, 10) << 1 << QDate(2026, 4, 11);
        QTest::newRow("the 31st in a month of 30 days") << QDate(2026, 3, 30) << 1 << QDate(2026, 4, 30);
        QTest::newRow("into February") << QDate(2027, 12, 30) << 2 << QDate(2028, 2, 29);
        QTest::newRow("back to this month, before today") << QDate(2026, 3, 31) << -1 << QDate(2026, 3, 31);
        QTest::newRow("the last month, past the last day") << QDate(2026, 3, 5) << 12 << QDate(2027, 3, 5);
        QTest::newRow("past the last month") << QDate(2026, 3, 5) << 13 << QDate(2027, 3, 5);
    }

    void theFocusedDayFollowsTheMonthShown()
    {
        QFETCH(QDate, today);
        QFETCH(int, months);
        QFETCH(QDate, focused);
        BookingDatePicker picker;
        picker.openOn(today);
        // The chosen date is kept so the test can check that changing month moves only the focus.
        const QDate chosen = picker.pending();
        for (int i = 0; i < std::abs(months); ++i) {
            if (months > 0)
                picker.nextMonth();
            else
                picker.previousMonth();
        }
        QCOMPARE(picker.focused(), focused);
        QCOMPARE(picker.focusIso(), focused.toString(Qt::ISODate));
        QVERIFY(picker.isFocused(focused.year(), focused.month(), focused.day()));
        QCOMPARE(picker.year(), focused.year());
        QCOMPARE(picker.month(), focused.month());
        QCOMPARE(picker.pending(), chosen);

        // An arrow chooses the day beside the focused one; Enter chooses the focused one.
        picker.moveBy(1);
        // An arrow cannot pass the last selectable date, hence the min: in the last-month rows the
        // next day would lie beyond it.
        const QDate next = std::min(focused.addDays(1), picker.lastDate());
        QCOMPARE(picker.pending(), next);
        QCOMPARE(picker.focused(), next);
        // Enter after changing month chooses the focused day in the newly shown month, so pending
        // and focus then agree.
        picker.nextMonth();
        picker.pickFocused();
        QCOMPARE(picker.pending(), picker.focused());
        QCOMPARE(picker.month(), picker.focused().month());
    }
};

QTEST_GUILESS_MAIN(TestTourBookingForm)
#include "tst_tour_booking_form.moc"
