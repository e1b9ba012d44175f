// The session state holder: the states each event goes through, as tables, over a scripted
// repository (with the real use cases). Also the order rules when events overlap: a session
// check or a sign-out never overwrites a newer sign-in, registration or sign-out, a sign-out
// asked for again while it runs is not started twice, a use case that throws ends in
// AuthError, and a session the server ended (a 401) signs the customer out at once unless a
// sign-in, registration or sign-out under way decides.
#include "features/auth/domain/usecases/check_auth_status_usecase.h"
#include "features/auth/domain/usecases/get_current_user_usecase.h"
#include "features/auth/domain/usecases/login_usecase.h"
#include "features/auth/domain/usecases/logout_usecase.h"
#include "features/auth/domain/usecases/register_usecase.h"
#include "core/network/session_hooks.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "support/fake_auth_repository.h"

#include <QCoreApplication>
#include <QTest>

using nlohmann::ordered_json;

// Drives AuthBloc, built on the real use cases over a FakeAuthRepository, and checks the exact run
// of states it hands to listeners. Harness wires the repository, the use cases and the bloc in
// that order, and Recorder stores the bloc's state at each stateChanged. hold and release park a
// repository operation on an AuthGate so that events can overlap, then pump the event loop to let
// it finish. Most tests are tables: each compares the described states first, for a readable
// difference, then the states themselves and, where given, the repository calls. The metatype
// declarations let results, states and state lists serve as QTest columns.
Q_DECLARE_METATYPE(CustomerResult)
Q_DECLARE_METATYPE(BoolResult)
Q_DECLARE_METATYPE(UnitResult)
Q_DECLARE_METATYPE(AuthState)
Q_DECLARE_METATYPE(QList<AuthState>)

namespace {

// Failure texts the rows reuse. kUnexpected is what a thrown use case turns into, and kExpired is
// the text a session end carries into Unauthenticated.
const QString kOffline = QStringLiteral("No internet connection. Please check your network settings.");
const QString kUnexpected = QStringLiteral("An unexpected error occurred.");
const QString kExpired = QStringLiteral("Your session has expired. Please sign in again.");

// The customer that a sign-in or registration answers in the overlap rows. Its id and e-mail
// differ from robin(), so a described state shows whose answer landed.
Customer alex()
{
    Customer c;
    c.id = 1;
    c.name = QStringLiteral("Alex Rider");
    c.email = QStringLiteral("demo@quillfen.test");
    c.phone = QStringLiteral("+44 20 7946 0958");
    c.emailVerified = true;
    c.status = QStringLiteral("active");
    return c;
}

// The customer that the session check and the customer lookup answer in the overlap rows; only its
// id, name and e-mail are set.
Customer robin()
{
    Customer c;
    c.id = 7;
    c.name = QStringLiteral("Robin Hale");
    c.email = QStringLiteral("robin@quillfen.test");
    return c;
}

// ordered_json keeps insertion order, so dump() in describe prints these keys the same way on each
// run.
ordered_json fieldErrors()
{
    ordered_json errors = ordered_json::object();
    errors["email"] = ordered_json::array({"validation.unique"});
    errors["password"] = ordered_json::array({"validation.min", "validation.confirmed"});
    return errors;
}

// A readable line per state, with every field, so that a failing table shows what differs.
QString describe(const AuthState &state)
{
    // Each alternative gets its own branch at compile time, and the final else takes whatever is
    // left, which here is EmailNotVerified. An AuthError with no field errors dumps them as null.
    return std::visit(
        [](const auto &s) -> QString {
            using S = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<S, AuthInitial>)
                return QStringLiteral("AuthInitial");
            else if constexpr (std::is_same_v<S, AuthLoading>)
                return QStringLiteral("AuthLoading");
            else if constexpr (std::is_same_v<S, Authenticated>)
                return QStringLiteral("Authenticated(%1 %2)").arg(s.customer.id).arg(s.customer.email);
            else if constexpr (std::is_same_v<S, Unauthenticated>)
                return s.message.isEmpty() ? QStringLiteral("Unauthenticated")
                                           : QStringLiteral("Unauthenticated(%1)").arg(s.message);
            else if constexpr (std::is_same_v<S, AuthError>)
                return QStringLiteral("AuthError(%1 | %2 | network %3)")
                    .arg(s.message, QString::fromStdString(s.errors.dump()), s.isNetworkError ? "yes" : "no");
            else if constexpr (std::is_same_v<S, RegistrationSuccess>)
                return QStringLiteral("RegistrationSuccess(%1 %2)").arg(s.customer.id).arg(s.customer.email);
            else
                return QStringLiteral("EmailNotVerified(%1 | %2)").arg(s.email, s.message);
        },
        state);
}

// One line per state, so a QCOMPARE of two of these lists points at the first state that differs.
QStringList describe(const QList<AuthState> &states)
{
    QStringList lines;
    for (const AuthState &state : states)
        lines << describe(state);
    return lines;
}

// Every state that reaches the listeners, in order.
struct Recorder {
    // The bloc is the connection's context, so the slot stops firing once the bloc is gone.
    // state() is read inside the slot, after the change, so each entry is the new state. The
    // lambda captures this, so the Recorder must stay at the address it was built at.
    explicit Recorder(AuthBloc &bloc)
    {
        QObject::connect(&bloc, &BlocBase::stateChanged, &bloc, [this, &bloc] { states << bloc.state(); });
    }
    QList<AuthState> states;
};

struct Harness {
    // Declared before bloc because members are built in declaration order, and every use case
    // below takes this repository.
    std::shared_ptr<FakeAuthRepository> repository = std::make_shared<FakeAuthRepository>();
    std::shared_ptr<AuthBloc> bloc = std::make_shared<AuthBloc>(
        std::make_shared<LoginUseCase>(repository), std::make_shared<RegisterUseCase>(repository),
        std::make_shared<LogoutUseCase>(repository), std::make_shared<GetCurrentUserUseCase>(repository),
        std::make_shared<CheckAuthStatusUseCase>(repository));
    // Built right after the bloc and before any event, so the first AuthLoading is recorded.
    Recorder recorder{*bloc};
    // The harness owns each gate and the repository gets only the raw pointer, so a gate must live
    // as long as the repository may wait on it.
    std::map<QString, std::unique_ptr<AuthGate>> gates;

    // Installs a new closed gate for the operation and hands the repository a pointer to it.
    void hold(const QString &operation)
    {
        gates[operation] = std::make_unique<AuthGate>();
        repository->gates[operation] = gates[operation].get();
    }
    // Opens the gate and lets the held operation (resumed through a queued call) run to its end.
    void release(const QString &operation)
    {
        // map::at throws if the operation was never held, which fails the test instead of silently
        // releasing nothing.
        gates.at(operation)->open();
        // Without this the queued resumption would stay in the queue, and later steps would still
        // see the operation waiting.
        QCoreApplication::processEvents();
    }
};

// Fixed values for every field but gender, with the password and its confirmation set to the same
// text.
RegisterEvent registrationEvent(std::optional<QString> gender)
{
    return RegisterEvent{QStringLiteral("Robin Hale"), QStringLiteral("robin@quillfen.test"), QStringLiteral("Secret-ride-1"),
                         QStringLiteral("Secret-ride-1"), QStringLiteral("+33 1 70 36 39 50"), QStringLiteral("France"),
                         QStringLiteral("Lyon"), QStringLiteral("12 Rue des Lilas"), std::move(gender)};
}

} // namespace

// Private slots run as test functions, and every test that needs a bloc builds its own Harness, so
// no state carries from one test to the next.
class TestAuthBloc : public QObject {
    Q_OBJECT

private slots:
    // Before any event has been added, the state is AuthInitial.
    void startsInAuthInitial()
    {
        Harness h;
        QVERIFY(h.bloc->stateIs<AuthInitial>());
    }

    void checkAuthStatus_data()
    {
        QTest::addColumn<BoolResult>("check");
        QTest::addColumn<CustomerResult>("user");
        // throwing names repository operations that throw instead of answering, and calls is the
        // list of operations the repository must see, in order.
        QTest::addColumn<QStringList>("throwing");
        QTest::addColumn<QList<AuthState>>("expected");
        QTest::addColumn<QStringList>("calls");

        const QList<AuthState> unauthenticated{AuthLoading{}, Unauthenticated{}};
        const QStringList both{"checkAuthStatus", "getCurrentUser"};
        // With no token the lookup never runs: the repository sees only checkAuthStatus, and the
        // state falls to Unauthenticated with no message.
        QTest::newRow("no token") << BoolResult::right(false) << CustomerResult::right(alex()) << QStringList()
                                  << unauthenticated << QStringList{"checkAuthStatus"};
        QTest::newRow("token and stored customer")
            << BoolResult::right(true) << CustomerResult::right(alex()) << QStringList()
            << QList<AuthState>{AuthLoading{}, Authenticated{alex()}} << both;
        // A token whose customer cannot be fetched, whether offline or refused, also ends in plain
        // Unauthenticated, not AuthError.
        QTest::newRow("token, no customer, offline")
            << BoolResult::right(true) << CustomerResult::left(NetworkFailure(kOffline)) << QStringList()
            << unauthenticated << both;
        QTest::newRow("token, customer refused by the server")
            << BoolResult::right(true) << CustomerResult::left(UnauthorizedFailure(QStringLiteral("expired")))
            << QStringList() << unauthenticated << both;
        // A failed check counts as no token, so there is no lookup and no error state.
        QTest::newRow("check fails") << BoolResult::left(ServerFailure(QStringLiteral("x"))) << CustomerResult::right(alex())
                                     << QStringList() << unauthenticated << QStringList{"checkAuthStatus"};
        // A throw, unlike a failure result, ends in AuthError with kUnexpected, no field errors
        // and no network flag. It also stops the work before the lookup.
        QTest::newRow("check throws") << BoolResult::right(true) << CustomerResult::right(alex())
                                      << QStringList{"checkAuthStatus"}
                                      << QList<AuthState>{AuthLoading{}, AuthError{kUnexpected, nullptr, false}}
                                      << QStringList{"checkAuthStatus"};
        QTest::newRow("customer lookup throws") << BoolResult::right(true) << CustomerResult::right(alex())
                                                << QStringList{"getCurrentUser"}
                                                << QList<AuthState>{AuthLoading{}, AuthError{kUnexpected, nullptr, false}}
                                                << both;
    }

    void checkAuthStatus()
    {
        QFETCH(BoolResult, check);
        QFETCH(CustomerResult, user);
        QFETCH(QStringList, throwing);
        QFETCH(QList<AuthState>, expected);
        QFETCH(QStringList, calls);

        Harness h;
        h.repository->checkResult = check;
        h.repository->currentUserResult = user;
        h.repository->throwing = throwing;
        // With no gate held, add finishes before it returns, so the states are already recorded
        // when the next line reads them.
        h.bloc->add(CheckAuthStatusEvent{});

        QCOMPARE(describe(h.recorder.states), describe(expected));
        // Then the states themselves are compared, since describe shows only a customer's id and
        // e-mail.
        QVERIFY(h.recorder.states == expected);
        QCOMPARE(h.repository->calls, calls);
    }

    void login_data()
    {
        QTest::addColumn<CustomerResult>("result");
        QTest::addColumn<bool>("throws");
        // outcome is the state that follows the AuthLoading each sign-in starts with.
        QTest::addColumn<AuthState>("outcome");

        QTest::newRow("accepted") << CustomerResult::right(alex()) << false << AuthState(Authenticated{alex()});
        QTest::newRow("refused with the server's words")
            << CustomerResult::left(ServerFailure(QStringLiteral("Invalid email or password."))) << false
            << AuthState(AuthError{QStringLiteral("Invalid email or password."), nullptr, false});
        QTest::newRow("not verified, address from the server")
            << CustomerResult::left(EmailNotVerifiedFailure(QStringLiteral("Verify first"), QStringLiteral("other@quillfen.test")))
            << false << AuthState(EmailNotVerified{QStringLiteral("other@quillfen.test"), QStringLiteral("Verify first")});
        // When the failure names no address, the state takes the e-mail the sign-in was sent with,
        // which is the one given in the event below.
        QTest::newRow("not verified, no address: the one signed in with")
            << CustomerResult::left(EmailNotVerifiedFailure(QStringLiteral("Verify first"))) << false
            << AuthState(EmailNotVerified{QStringLiteral("pending@quillfen.test"), QStringLiteral("Verify first")});
        // A validation failure passes its field errors on; without them, the state's errors are
        // null.
        QTest::newRow("422 with field errors")
            << CustomerResult::left(ValidationFailure(QStringLiteral("This value has already been taken."), fieldErrors()))
            << false << AuthState(AuthError{QStringLiteral("This value has already been taken."), fieldErrors(), false});
        QTest::newRow("422 without field errors")
            << CustomerResult::left(ValidationFailure(QStringLiteral("The given data was invalid."))) << false
            << AuthState(AuthError{QStringLiteral("The given data was invalid."), nullptr, false});
        // Of these rows, only the network failure sets the network flag.
        QTest::newRow("offline") << CustomerResult::left(NetworkFailure(kOffline)) << false
                                 << AuthState(AuthError{kOffline, nullptr, true});
        // During a sign-in, a 401 is an ordinary error carrying the server's message, not a
        // sign-out.
        QTest::newRow("401") << CustomerResult::left(UnauthorizedFailure(QStringLiteral("Your session has expired. Please sign in again.")))
                             << false
                             << AuthState(AuthError{QStringLiteral("Your session has expired. Please sign in again."), nullptr, false});
        QTest::newRow("404") << CustomerResult::left(NotFoundFailure(QStringLiteral("The requested resource was not found.")))
                             << false << AuthState(AuthError{QStringLiteral("The requested resource was not found."), nullptr, false});
        QTest::newRow("use case throws") << CustomerResult::right(alex()) << true
                                         << AuthState(AuthError{kUnexpected, nullptr, false});
    }

    void login()
    {
        QFETCH(CustomerResult, result);
        QFETCH(bool, throws);
        QFETCH(AuthState, outcome);

        Harness h;
        h.repository->loginResult = result;
        if (throws)
            h.repository->throwing << QStringLiteral("login");
        // The password keeps its leading, inner and trailing spaces, and the checks below prove
        // both values reach the repository unchanged.
        h.bloc->add(LoginEvent{QStringLiteral("pending@quillfen.test"), QStringLiteral(" pass word ")});

        const QList<AuthState> expected{AuthLoading{}, outcome};
        QCOMPARE(describe(h.recorder.states), describe(expected));
        QVERIFY(h.recorder.states == expected);
        QCOMPARE(h.repository->lastEmail, QStringLiteral("pending@quillfen.test"));
        QCOMPARE(h.repository->lastPassword, QStringLiteral(" pass word "));
    }

    void registration_data()
    {
        QTest::addColumn<CustomerResult>("result");
        QTest::addColumn<bool>("throws");
        QTest::addColumn<AuthState>("outcome");

        // A successful registration gives RegistrationSuccess with the returned customer, not
        // Authenticated.
        QTest::newRow("accepted: not signed in yet")
            << CustomerResult::right(robin()) << false << AuthState(RegistrationSuccess{robin()});
        // Unlike a sign-in, an unverified e-mail here gives an AuthError with the message alone,
        // and the address is dropped.
        QTest::newRow("403 not verified: a plain error")
            << CustomerResult::left(EmailNotVerifiedFailure(QStringLiteral("Verify first"), QStringLiteral("robin@quillfen.test")))
            << false << AuthState(AuthError{QStringLiteral("Verify first"), nullptr, false});
        QTest::newRow("422 with field errors")
            << CustomerResult::left(ValidationFailure(QStringLiteral("This value has already been taken."), fieldErrors()))
            << false << AuthState(AuthError{QStringLiteral("This value has already been taken."), fieldErrors(), false});
        QTest::newRow("offline") << CustomerResult::left(NetworkFailure(kOffline)) << false
                                 << AuthState(AuthError{kOffline, nullptr, true});
        QTest::newRow("refused") << CustomerResult::left(ServerFailure(QStringLiteral("Registration failed"))) << false
                                 << AuthState(AuthError{QStringLiteral("Registration failed"), nullptr, false});
        QTest::newRow("use case throws") << CustomerResult::right(robin()) << true
                                         << AuthState(AuthError{kUnexpected, nullptr, false});
    }

    void registration()
    {
        QFETCH(CustomerResult, result);
        QFETCH(bool, throws);
        QFETCH(AuthState, outcome);

        Harness h;
        h.repository->registerResult = result;
        if (throws)
            h.repository->throwing << QStringLiteral("register");
        h.bloc->add(registrationEvent(QStringLiteral("female")));

        const QList<AuthState> expected{AuthLoading{}, outcome};
        QCOMPARE(describe(h.recorder.states), describe(expected));
        QVERIFY(h.recorder.states == expected);
    }

    void registrationPassesEveryValue_data()
    {
        QTest::addColumn<std::optional<QString>>("gender");
        QTest::newRow("no gender") << std::optional<QString>();
        QTest::newRow("gender") << std::optional<QString>(QStringLiteral("male"));
    }

    void registrationPassesEveryValue()
    {
        QFETCH(std::optional<QString>, gender);
        Harness h;
        h.repository->registerResult = CustomerResult::right(robin());
        const RegisterEvent event = registrationEvent(gender);
        h.bloc->add(event);
        // Built field by field from the event, in RegisterParams order. The gender check after it
        // repeats one field so that a mismatch there shows its values.
        const RegisterParams expected{event.name,    event.email, event.password, event.passwordConfirmation,
                                      event.phone,   event.country, event.city,   event.address,
                                      event.gender};
        QVERIFY(h.repository->lastRegister == expected);
        QCOMPARE(h.repository->lastRegister.gender, gender);
    }

    void logout_data()
    {
        QTest::addColumn<UnitResult>("result");
        QTest::addColumn<bool>("throws");
        QTest::addColumn<AuthState>("outcome");

        QTest::newRow("success") << UnitResult::right(Unit{}) << false << AuthState(Unauthenticated{});
        // Sign-out failures keep only the message: field errors are dropped even for a validation
        // failure, and the next row shows that the network flag is not set.
        QTest::newRow("failure: message only")
            << UnitResult::left(ValidationFailure(QStringLiteral("odd"), fieldErrors())) << false
            << AuthState(AuthError{QStringLiteral("odd"), nullptr, false});
        QTest::newRow("network failure: no network flag")
            << UnitResult::left(NetworkFailure(kOffline)) << false << AuthState(AuthError{kOffline, nullptr, false});
        QTest::newRow("use case throws") << UnitResult::right(Unit{}) << true
                                         << AuthState(AuthError{kUnexpected, nullptr, false});
    }

    void logout()
    {
        QFETCH(UnitResult, result);
        QFETCH(bool, throws);
        QFETCH(AuthState, outcome);

        Harness h;
        h.repository->logoutResult = result;
        if (throws)
            h.repository->throwing << QStringLiteral("logout");
        h.bloc->add(LogoutEvent{});

        const QList<AuthState> expected{AuthLoading{}, outcome};
        QCOMPARE(describe(h.recorder.states), describe(expected));
        QVERIFY(h.recorder.states == expected);
    }

    void getCurrentUserEvent_data()
    {
        QTest::addColumn<CustomerResult>("result");
        QTest::addColumn<AuthState>("outcome");
        QTest::newRow("customer") << CustomerResult::right(alex()) << AuthState(Authenticated{alex()});
        // Any failure of the lookup event ends in Unauthenticated with no message, not AuthError.
        QTest::newRow("failure") << CustomerResult::left(NetworkFailure(kOffline)) << AuthState(Unauthenticated{});
    }

    void getCurrentUserEvent()
    {
        QFETCH(CustomerResult, result);
        QFETCH(AuthState, outcome);
        Harness h;
        h.repository->currentUserResult = result;
        h.bloc->add(GetCurrentUserEvent{});
        const QList<AuthState> expected{AuthLoading{}, outcome};
        QCOMPARE(describe(h.recorder.states), describe(expected));
    }

    // Steps: "hold:<operation>" keeps that repository operation waiting (every call of it, until
    // released), "release:<operation>" lets it answer, "add:<event>" sends check, login, register,
    // logout, user (GetCurrentUserEvent) or ended (SessionEndedEvent: the server refused the
    // session). The check finds a token and the customer Robin; a sign-in or registration
    // answers Alex. `signOuts` is how many sign-outs reached the repository.
    void overlappingEvents_data()
    {
        // No expected list holds the same state twice in a row, because an AuthLoading or
        // Unauthenticated equal to the current state does not show as a change.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<AuthState>>("expected");
        QTest::addColumn<int>("signOuts");

        // The sign-in starts and ends while the check waits. When the check resumes, its robin()
        // answer is dropped, and the sign-in's own AuthLoading, equal to the current one, never
        // shows.
        QTest::newRow("check ends after a sign-in")
            << QStringList{"hold:checkAuthStatus", "add:check", "add:login", "release:checkAuthStatus"}
            << QList<AuthState>{AuthLoading{}, Authenticated{alex()}} << 0;
        // Both operations wait. The check is released first, while the sign-in is still running,
        // and its answer is still dropped.
        QTest::newRow("check ends while a sign-in is running")
            << QStringList{"hold:checkAuthStatus", "hold:login", "add:check", "add:login", "release:checkAuthStatus",
                           "release:login"}
            << QList<AuthState>{AuthLoading{}, Authenticated{alex()}} << 0;
        // Held at its second step, the customer lookup, the check is still overruled by the newer
        // sign-in.
        QTest::newRow("check's customer lookup ends after a sign-in")
            << QStringList{"hold:getCurrentUser", "add:check", "add:login", "release:getCurrentUser"}
            << QList<AuthState>{AuthLoading{}, Authenticated{alex()}} << 0;
        QTest::newRow("check ends after a sign-out")
            << QStringList{"hold:checkAuthStatus", "add:check", "add:logout", "release:checkAuthStatus"}
            << QList<AuthState>{AuthLoading{}, Unauthenticated{}} << 1;
        // The registration answers alex(), and its RegistrationSuccess stays when the older check
        // finishes.
        QTest::newRow("check ends after a registration")
            << QStringList{"hold:getCurrentUser", "add:check", "add:register", "release:getCurrentUser"}
            << QList<AuthState>{AuthLoading{}, RegistrationSuccess{alex()}} << 0;
        // A newer event wins only against a check. The check started after the sign-in reports
        // robin(), and the older sign-in, ending later, still replaces it.
        QTest::newRow("a check started after the sign-in still reports; the sign-in ends last")
            << QStringList{"hold:login", "add:login", "add:check", "release:login"}
            << QList<AuthState>{AuthLoading{}, Authenticated{robin()}, Authenticated{alex()}} << 0;
        // Between a sign-in and a sign-out, the one that ends last stays: here the sign-out ends
        // first, then the held sign-in ends.
        QTest::newRow("sign-in and sign-out overlap: the last to end stays")
            << QStringList{"hold:login", "add:login", "add:logout", "release:login"}
            << QList<AuthState>{AuthLoading{}, Unauthenticated{}, Authenticated{alex()}} << 1;
        // A lookup started by the user event is dropped too once a newer sign-out has ended.
        QTest::newRow("customer lookup ends after a sign-out")
            << QStringList{"hold:getCurrentUser", "add:user", "add:logout", "release:getCurrentUser"}
            << QList<AuthState>{AuthLoading{}, Unauthenticated{}} << 1;

        // The second sign-out joins the one already running, giving one repository call and one
        // Unauthenticated.
        QTest::newRow("a second sign-out while one is under way joins it")
            << QStringList{"hold:logout", "add:logout", "add:logout", "release:logout"}
            << QList<AuthState>{AuthLoading{}, Unauthenticated{}} << 1;
        // The sign-out reached the repository, so it counts, but its Unauthenticated is dropped
        // behind the newer sign-in.
        QTest::newRow("sign-out ends after a sign-in")
            << QStringList{"hold:logout", "add:logout", "add:login", "release:logout"}
            << QList<AuthState>{AuthLoading{}, Authenticated{alex()}} << 1;
        QTest::newRow("sign-out ends after a registration")
            << QStringList{"hold:logout", "add:logout", "add:register", "release:logout"}
            << QList<AuthState>{AuthLoading{}, RegistrationSuccess{alex()}} << 1;
        // A newer session check also beats the older sign-out, which leaves robin().
        QTest::newRow("sign-out ends after a session check")
            << QStringList{"hold:logout", "add:logout", "add:check", "release:logout"}
            << QList<AuthState>{AuthLoading{}, Authenticated{robin()}} << 1;
        // This second sign-out comes after a newer sign-in, so it does not join the held one. It
        // starts its own call, which makes two.
        QTest::newRow("a sign-out after a newer sign-in is a sign-out of its own")
            << QStringList{"hold:logout", "add:logout", "add:login", "add:logout", "release:logout"}
            << QList<AuthState>{AuthLoading{}, Authenticated{alex()}, AuthLoading{}, Unauthenticated{}} << 2;
        // Nothing is held, so the first sign-out has ended before the second is asked for, and
        // both run.
        QTest::newRow("a sign-out after the last one ended is a sign-out of its own")
            << QStringList{"add:logout", "add:logout"}
            << QList<AuthState>{AuthLoading{}, Unauthenticated{}, AuthLoading{}, Unauthenticated{}} << 2;

        // No repository call is made: the sign-out count stays 0, and the message is kExpired.
        QTest::newRow("the server ends the session: signed out at once, with its words")
            << QStringList{"add:check", "add:ended"}
            << QList<AuthState>{AuthLoading{}, Authenticated{robin()}, Unauthenticated{kExpired}} << 0;
        // The second end would give the same Unauthenticated again, which is no change.
        QTest::newRow("the server ends the session twice: one change")
            << QStringList{"add:check", "add:ended", "add:ended"}
            << QList<AuthState>{AuthLoading{}, Authenticated{robin()}, Unauthenticated{kExpired}} << 0;
        // The check's lookup resumes after the end, and its robin() answer never shows; the state
        // stays Unauthenticated with kExpired.
        QTest::newRow("a session check that ends after the server ended the session keeps its outcome")
            << QStringList{"hold:getCurrentUser", "add:check", "add:ended", "release:getCurrentUser"}
            << QList<AuthState>{AuthLoading{}, Unauthenticated{kExpired}} << 0;
        // While a sign-in runs, the end is ignored and the sign-in's answer stands.
        QTest::newRow("the server ends the session during a sign-in: the sign-in decides")
            << QStringList{"hold:login", "add:login", "add:ended", "release:login"}
            << QList<AuthState>{AuthLoading{}, Authenticated{alex()}} << 0;
        QTest::newRow("the server ends the session during a registration: the registration decides")
            << QStringList{"hold:register", "add:register", "add:ended", "release:register"}
            << QList<AuthState>{AuthLoading{}, RegistrationSuccess{alex()}} << 0;
        // The end arrives while the held sign-out runs and leaves no trace. The sign-out then ends
        // in Unauthenticated without a message.
        QTest::newRow("the server ends the session during a sign-out: the sign-out decides")
            << QStringList{"hold:logout", "add:check", "add:logout", "add:ended", "release:logout"}
            << QList<AuthState>{AuthLoading{}, Authenticated{robin()}, AuthLoading{}, Unauthenticated{}} << 1;
        // After the end, a sign-out that is asked for still goes to the repository and shows its
        // own AuthLoading and a message-less Unauthenticated.
        QTest::newRow("a sign-out asked for after the server ended the session is one of its own")
            << QStringList{"add:check", "add:ended", "add:logout"}
            << QList<AuthState>{AuthLoading{}, Authenticated{robin()}, Unauthenticated{kExpired}, AuthLoading{},
                                Unauthenticated{}} << 1;
        QTest::newRow("a sign-in after the server ended the session stands")
            << QStringList{"add:check", "add:ended", "add:login"}
            << QList<AuthState>{AuthLoading{}, Authenticated{robin()}, Unauthenticated{kExpired}, AuthLoading{},
                                Authenticated{alex()}} << 0;
        // The end that came during the sign-in was ignored, and a new one after the sign-in
        // finished signs the customer out.
        QTest::newRow("after a sign-in ended, the server ending that session signs out again")
            << QStringList{"hold:login", "add:login", "add:ended", "release:login", "add:ended"}
            << QList<AuthState>{AuthLoading{}, Authenticated{alex()}, Unauthenticated{kExpired}} << 0;
    }

    void overlappingEvents()
    {
        QFETCH(QStringList, steps);
        QFETCH(QList<AuthState>, expected);
        QFETCH(int, signOuts);

        Harness h;
        h.repository->checkResult = BoolResult::right(true);
        h.repository->currentUserResult = CustomerResult::right(robin());
        h.repository->loginResult = CustomerResult::right(alex());
        h.repository->registerResult = CustomerResult::right(alex());

        // Each step is split at its first colon, and section(u':', 1) keeps everything after it.
        // Any verb other than hold or release falls through to the event branches, which look only
        // at the name.
        for (const QString &step : steps) {
            const QString verb = step.section(u':', 0, 0);
            const QString what = step.section(u':', 1);
            if (verb == QLatin1String("hold")) {
                h.hold(what);
            } else if (verb == QLatin1String("release")) {
                h.release(what);
            } else if (what == QLatin1String("check")) {
                h.bloc->add(CheckAuthStatusEvent{});
            } else if (what == QLatin1String("login")) {
                h.bloc->add(LoginEvent{QStringLiteral("demo@quillfen.test"), QStringLiteral("Demo-ride-2026")});
            } else if (what == QLatin1String("register")) {
                h.bloc->add(registrationEvent(std::nullopt));
            } else if (what == QLatin1String("logout")) {
                h.bloc->add(LogoutEvent{});
            } else if (what == QLatin1String("user")) {
                h.bloc->add(GetCurrentUserEvent{});
            } else if (what == QLatin1String("ended")) {
                h.bloc->add(SessionEndedEvent{kExpired});
            } else {
                // An unknown event name fails the row at once.
                QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
            }
        }
        QCOMPARE(describe(h.recorder.states), describe(expected));
        QVERIFY(h.recorder.states == expected);
        // Counts every logout call, including those whose outcome was dropped.
        QCOMPARE(h.repository->calls.count(QStringLiteral("logout")), signOuts);
    }

    // The HTTP client's announcement reaches the holder that follows it, at once and without a
    // request of its own; a closed holder, or one that does not follow, hears nothing.
    void followsTheSessionEndsItIsGiven()
    {
        SessionEndNotice notice;
        Harness followed;
        // other never follows the notice, so it shows that the notice reaches only the holder it
        // was given to.
        Harness other;
        followed.repository->checkResult = other.repository->checkResult = BoolResult::right(true);
        followed.repository->currentUserResult = other.repository->currentUserResult = CustomerResult::right(robin());
        followed.bloc->add(CheckAuthStatusEvent{});
        other.bloc->add(CheckAuthStatusEvent{});
        followed.bloc->followSessionEnds(&notice);
        // Cleared after the setup check, so the comparison below proves the notice alone made no
        // repository call.
        followed.repository->calls.clear();

        emit notice.sessionEnded(kExpired);
        QCOMPARE(describe(followed.bloc->state()), describe(Unauthenticated{kExpired}));
        QCOMPARE(followed.repository->calls, QStringList());
        QCOMPARE(describe(other.bloc->state()), describe(Authenticated{robin()}));

        // A fresh check signs the customer back in; after close, the same notice leaves that state
        // as it is.
        followed.bloc->add(CheckAuthStatusEvent{});
        QCOMPARE(describe(followed.bloc->state()), describe(Authenticated{robin()}));
        followed.bloc->close();
        emit notice.sessionEnded(kExpired);
        QCOMPARE(describe(followed.bloc->state()), describe(Authenticated{robin()}));
    }

    void nothingReachesListenersAfterClose()
    {
        Harness h;
        h.hold(QStringLiteral("login"));
        h.repository->loginResult = CustomerResult::right(alex());
        h.bloc->add(LoginEvent{QStringLiteral("demo@quillfen.test"), QStringLiteral("x")});
        // The weak_ptr watches the holder without keeping it alive.
        std::weak_ptr<AuthBloc> alive = h.bloc;
        h.bloc->close();
        h.bloc.reset();
        QVERIFY(!alive.expired()); // the running sign-in keeps the holder alive
        // Releasing lets the sign-in finish. Its Authenticated never reaches the recorder, and
        // afterwards the holder is freed.
        h.release(QStringLiteral("login"));
        QCOMPARE(describe(h.recorder.states), QStringList{"AuthLoading"});
        QVERIFY(alive.expired());
    }

    void mapFailureToAuthError_data()
    {
        // Failure kinds go into the table as int and are cast back to FailureKind.
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("keepsErrors");
        QTest::addColumn<bool>("network");
        QTest::newRow("validation") << int(FailureKind::validation) << true << false;
        QTest::newRow("network") << int(FailureKind::network) << false << true;
        QTest::newRow("server") << int(FailureKind::server) << false << false;
        QTest::newRow("unauthorized") << int(FailureKind::unauthorized) << false << false;
        QTest::newRow("not found") << int(FailureKind::notFound) << false << false;
        QTest::newRow("e-mail not verified") << int(FailureKind::emailNotVerified) << false << false;
    }

    void mapFailureToAuthError()
    {
        QFETCH(int, kind);
        QFETCH(bool, keepsErrors);
        QFETCH(bool, network);
        // A failure carrying field errors whatever its kind: only a validation failure passes them on.
        const Failure failure{FailureKind(kind), QStringLiteral("words"), fieldErrors(), QStringLiteral("a@b.c")};
        // The mapping is called directly as a static function, with no events involved.
        const AuthError error = AuthBloc::_mapFailureToAuthError(failure);
        QCOMPARE(error.message, QStringLiteral("words"));
        QCOMPARE(error.errors == fieldErrors(), keepsErrors);
        // Together with the check above, this proves kept errors are the whole table and dropped
        // ones are null.
        QCOMPARE(error.errors.is_null(), !keepsErrors);
        QCOMPARE(error.isNetworkError, network);
    }
};

// A QCoreApplication without a GUI is enough, and it provides the event loop that the release
// steps pump.
QTEST_GUILESS_MAIN(TestAuthBloc)
#include "tst_auth_bloc.moc"
