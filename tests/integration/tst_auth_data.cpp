// The customer's session over real loopback HTTP against the stand-in API, with the real
// keychain behind the secure key store (see support/http_fixture.h): sign-in and registration
// with every kind of refusal, the stored session and what survives a restart, sign-out in every
// weather, a keychain that fails, and the state holder's sequences over the real stack, including
// a session the server refuses (a 401) on a request of another feature.
//
// Run with a Secret Service (otherwise the key store falls back to memory, with a warning;
// QUILLFEN_REQUIRE_KEYCHAIN=1 makes that a failure):
//   dbus-run-session -- bash -c 'export HOME=$(mktemp -d); echo -n pass | gnome-keyring-daemon --unlock --components=secrets >/dev/null; ctest -R auth_data'
#include "api_stub_server.h"
#include "core/network/api_client.h"
#include "core/network/dio_client.h"
#include "core/network/session_hooks.h"
#include "core/network/network_info.h"
#include "core/platform/channels.h"
#include "core/platform/connectivity_checker.h"
#include "core/runtime/guarded_zone.h"
#include "features/auth/data/datasources/auth_local_data_source.h"
#include "features/auth/data/datasources/auth_remote_data_source.h"
#include "features/auth/data/repositories/auth_repository_impl.h"
#include "features/auth/domain/usecases/check_auth_status_usecase.h"
#include "features/auth/domain/usecases/get_current_user_usecase.h"
#include "features/auth/domain/usecases/login_usecase.h"
#include "features/auth/domain/usecases/logout_usecase.h"
#include "features/auth/domain/usecases/register_usecase.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "support/http_fixture.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSet>
#include <QTcpServer>
#include <QTest>

using nlohmann::ordered_json;

// Integration tests run the auth repository and the auth state holder against a loopback stub
// server, with link reports set by the test and a key store that can be told to fail. init builds
// a fresh stack for each test. FakeConnectivity feeds NetworkInfo, and FailingKeyStore wraps the
// fixture's store and serves both the HTTP client and the local data source. The repository joins
// the remote and local sources. Tests seed the stored session through the fixture, add fault rules
// to the stub, and then run a repository call or feed events to a holder. They compare the result,
// the stub's recorded requests and the two stored keys.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(RegisterParams)
Q_DECLARE_METATYPE(LinkKind)

namespace {

// The expected messages are compared character for character with what the repository and the
// holder produce, so any change to their wording shows up as failing rows here.
const QString kOffline = QStringLiteral("No internet connection. Please check your network settings.");
const QString kUnexpected = QStringLiteral("An unexpected error occurred.");
// These are the credentials the stub accepts; signInStoresTheSession expects them to yield exactly
// the customer in kAlexJson.
const QString kDemoEmail = QStringLiteral("demo@quillfen.test");
const QString kDemoPassword = QStringLiteral("Demo-ride-2026");
// The stub treats this address as not yet verified: signing in with it gives the emailNotVerified
// failure, carrying this address back, in signInRefused and signInSequences.
const QString kPendingEmail = QStringLiteral("pending@quillfen.test");
// These are the key names the session is stored under; FailingKeyStore's rules such as
// "write:user_data" are spelled with the same names.
const QString kTokenKey = QStringLiteral("auth_token");
const QString kUserKey = QStringLiteral("user_data");
// This is the text expected for a 401, both as a Failure message and inside the holder's
// Unauthenticated or AuthError state.
const QString kExpired = QStringLiteral("Your session has expired. Please sign in again.");

// Alex as the server and the stored session write him.
const char *const kAlexJson =
    R"({"id":1,"name":"Alex Rider","email":"demo@quillfen.test","phone":"+44 20 7946 0958","country":"United Kingdom",)"
    R"("address":"221 Harbour Road","city":"Bristol","date_of_birth":"1990-04-12","gender":"male","email_verified":true,)"
    R"("status":"active"})";

// It is built through CustomerModel::fromJson and toEntity, so a repository result equals it only
// if the model maps each field of kAlexJson the same way on both sides.
Customer alex() { return CustomerModel::fromJson(ordered_json::parse(kAlexJson)).toEntity(); }

// Reports whichever links the test sets; the network itself is never faked.
class FakeConnectivity : public ConnectivityChecker {
public:
    // The base gets a null pointer. links starts as wifi, so a test is online unless it overwrites
    // links; the rows here treat none, vpn alone, bluetooth alone and an empty list as offline.
    FakeConnectivity() : ConnectivityChecker(nullptr) {}
    // This is a public field that tests assign directly before the call under test; linkKinds
    // returns a copy of whatever it holds at the moment it is asked.
    QList<LinkKind> links{LinkKind::wifi};
    // A copy: QCoro's return_value moves from a non-const lvalue.
    QCoro::Task<QList<LinkKind>> linkKinds() override { co_return QList<LinkKind>(links); }
};

// The real key store, except that the operations named in `failing` ("write:user_data",
// "read:*", "remove:auth_token", ...) answer a platform error, `failuresLeft` times (-1: always).
class FailingKeyStore : public SecureKeyStore {
public:
    // Every operation is forwarded to m_inner after check, so this class holds nothing itself;
    // what the test stores through the fixture is what reads see.
    explicit FailingKeyStore(std::shared_ptr<SecureKeyStore> inner) : SecureKeyStore(nullptr), m_inner(std::move(inner)) {}

    // Entries are "operation:key" for one key or "operation:*" for every key of that operation;
    // check builds both forms from each call and looks for either.
    QSet<QString> failing;
    // -1 makes matching calls fail without end. A positive count fails that many matching calls
    // and then reaches 0, after which nothing fails, even for operations still listed.
    int failuresLeft = -1;

    // check throws before the inner read starts, so a refused read never reaches the keychain and
    // the caller sees only the exception.
    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        check(QStringLiteral("read"), key);
        co_return co_await m_inner->read(key);
    }
    // A refused write throws before forwarding, so the inner store keeps whatever value the key
    // held before.
    QCoro::Task<> write(QString key, QString value) override
    {
        check(QStringLiteral("write"), key);
        co_await m_inner->write(key, value);
    }
    // A refused removal leaves the key in the inner store; signOutAlwaysEndsTheSession uses this
    // with a count of 1 to refuse the first token removal only.
    QCoro::Task<> remove(QString key) override
    {
        check(QStringLiteral("remove"), key);
        co_await m_inner->remove(key);
    }

private:
    // This decides whether the current call fails, and it consumes one failure when it does.
    void check(const QString &operation, const QString &key)
    {
        // A count at 0 overrides the set: with failuresLeft 1 and "remove:auth_token", the first
        // removal throws and leaves the count at 0, so a second removal goes through.
        if (failuresLeft == 0)
            return;
        // Both the exact key and the wildcard are tried: a "read:auth_token" call matches either
        // "read:auth_token" or "read:*".
        if (!failing.contains(operation + u':' + key) && !failing.contains(operation + QStringLiteral(":*")))
            return;
        // -1 is never lowered, so an unlimited rule stays in force until the set is cleared.
        if (failuresLeft > 0)
            --failuresLeft;
        // Every refusal is the same PlatformException, with code keychain-error and message
        // refused, whatever the operation was.
        throw PlatformException(engine::PlatformError{QStringLiteral("keychain-error"), QStringLiteral("refused"), {}});
    }

    // This is shared with the fixture, which reads and writes the same store directly for seeding
    // and checking.
    std::shared_ptr<SecureKeyStore> m_inner;
};

// Puts every field of a Failure on one line, so that QCOMPARE of two descriptions prints a
// readable difference where operator== alone would only say false.
QString describe(const Failure &failure)
{
    // The array is indexed by int(failure.kind), so its order has to follow FailureKind's
    // enumerators; for example validation at index 4 prints "validation: ...".
    static const char *const kinds[] = {"server", "network", "notFound", "unauthorized", "validation", "emailNotVerified"};
    return QStringLiteral("%1: %2 | errors %3 | email %4")
        .arg(QLatin1String(kinds[int(failure.kind)]), failure.message, QString::fromStdString(failure.errors.dump()),
             failure.email.value_or(QStringLiteral("(none)")));
}

// This supplies the message for QVERIFY2 when a Right was expected, so a failing run shows which
// failure came back instead.
QString explain(const CustomerResult &result)
{
    return result.isLeft() ? describe(result.leftValue()) : QStringLiteral("a customer");
}

// Each state alternative becomes the short text that the sequence tests list in their expected
// QStringLists.
QString describe(const AuthState &state)
{
    return std::visit(
        [](const auto &s) -> QString {
            using S = std::decay_t<decltype(s)>;
            // The last branch takes whatever alternative the earlier branches did not name and
            // prints it as EmailNotVerified. An Unauthenticated with an empty message prints bare,
            // which is how a sign-out is told apart from a refused session.
            if constexpr (std::is_same_v<S, AuthInitial>)
                return QStringLiteral("AuthInitial");
            else if constexpr (std::is_same_v<S, AuthLoading>)
                return QStringLiteral("AuthLoading");
            else if constexpr (std::is_same_v<S, Authenticated>)
                return QStringLiteral("Authenticated(%1)").arg(s.customer.email);
            else if constexpr (std::is_same_v<S, Unauthenticated>)
                return s.message.isEmpty() ? QStringLiteral("Unauthenticated")
                                           : QStringLiteral("Unauthenticated(%1)").arg(s.message);
            else if constexpr (std::is_same_v<S, AuthError>)
                return QStringLiteral("AuthError(%1 | %2 | network %3)")
                    .arg(s.message, QString::fromStdString(s.errors.dump()), s.isNetworkError ? "yes" : "no");
            else if constexpr (std::is_same_v<S, RegistrationSuccess>)
                return QStringLiteral("RegistrationSuccess(%1)").arg(s.customer.email);
            else
                return QStringLiteral("EmailNotVerified(%1 | %2)").arg(s.email, s.message);
        },
        state);
}

// ordered_json keeps keys in document order, so the list shows the order in which the server or
// the client wrote them; for example a 422 with password first yields ["password","email"].
QStringList keysOf(const QByteArray &body)
{
    QStringList keys;
    // parse throws on text that is not JSON. A body of "null" has no items and gives an empty
    // list, which is how the rows with no field errors compare.
    const ordered_json json = ordered_json::parse(body.toStdString());
    for (const auto &[key, value] : json.items())
        keys << QString::fromStdString(key);
    return keys;
}

// The result goes into a shared slot, so a test can spawn this coroutine, do other work, and poll
// has_value. The shared pointers keep the repository and the slot alive while it runs.
QCoro::Task<> fetchInto(std::shared_ptr<AuthRepository> repository, std::shared_ptr<std::optional<CustomerResult>> into)
{
    CustomerResult result = co_await repository->getCurrentUser();
    into->emplace(std::move(result));
}

// This works like fetchInto for a sign-out: the slot stays empty until logout's result arrives,
// which lets tests assert that a held sign-out has not finished.
QCoro::Task<> logoutInto(std::shared_ptr<AuthRepository> repository, std::shared_ptr<std::optional<UnitResult>> into)
{
    UnitResult result = co_await repository->logout();
    into->emplace(std::move(result));
}

// The email and password are taken by value, so the spawned coroutine owns its copies after the
// caller's variables are gone.
QCoro::Task<> loginInto(std::shared_ptr<AuthRepository> repository, QString email, QString password,
                        std::shared_ptr<std::optional<CustomerResult>> into)
{
    CustomerResult result = co_await repository->login(std::move(email), std::move(password));
    into->emplace(std::move(result));
}

// An access manager that keeps the replies it makes, so that a test can end one when it chooses.
class RecordingAccessManager : public QNetworkAccessManager {
public:
    // Aborts the unfinished reply to that path; false when there is none.
    bool abortPending(const QString &pathEnd)
    {
        // QPointer turns null once a reply is deleted, so stale entries are skipped. Only the
        // first unfinished reply whose path ends with pathEnd is aborted.
        for (const QPointer<QNetworkReply> &reply : std::as_const(m_replies)) {
            if (reply && !reply->isFinished() && reply->url().path().endsWith(pathEnd)) {
                reply->abort();
                return true;
            }
        }
        return false;
    }

protected:
    // Every request made through this manager passes here, so each reply is recorded before it is
    // returned; the list grows for as long as the manager lives.
    QNetworkReply *createRequest(Operation operation, const QNetworkRequest &request, QIODevice *data) override
    {
        QNetworkReply *reply = QNetworkAccessManager::createRequest(operation, request, data);
        m_replies << reply;
        return reply;
    }

private:
    // Guarded pointers, because the replies belong to the manager and may be deleted while still
    // listed.
    QList<QPointer<QNetworkReply>> m_replies;
};

// Registration params with a matching password and confirmation, taking the address and the gender
// from the caller, so rows can vary exactly these two.
RegisterParams robin(const QString &email, std::optional<QString> gender)
{
    return RegisterParams{QStringLiteral("Robin Hale"), email, QStringLiteral("Secret-ride-1"), QStringLiteral("Secret-ride-1"),
                          QStringLiteral("+33 1 70 36 39 50"), QStringLiteral("France"), QStringLiteral("Lyon"),
                          QStringLiteral("12 Rue des Lilas"), std::move(gender)};
}

} // namespace

// Each slot is one scenario. Members built in init are replaced before every test, while the
// fixture and its stub persist across the whole run.
class TestAuthData : public QObject {
    Q_OBJECT

private:
    // This is created once in initTestCase. It owns the stub server and the key store that outlive
    // each test's stack.
    std::unique_ptr<HttpFixture> m_fx;
    // These are rebuilt in init, so a test's fault rules on the key store or links never reach the
    // next test.
    std::shared_ptr<FakeConnectivity> m_connectivity;
    std::shared_ptr<FailingKeyStore> m_keyStore;
    std::shared_ptr<DioClient> m_client;
    std::shared_ptr<AuthRemoteDataSourceImpl> m_remote;
    std::shared_ptr<AuthLocalDataSourceImpl> m_local;
    std::shared_ptr<AuthRepositoryImpl> m_repository;

    // The stub keeps fault rules and recorded requests until init resets them or a test clears its
    // requests.
    ApiStubServer &stub() { return m_fx->stub(); }
    QList<RecordedRequest> requests() { return stub().requests(); }

    // times is passed through unchanged and defaults to -1. signOutAfterASignInStillOnItsWay
    // passes 1 to delay a single sign-in only.
    void addFault(const QString &method, const QString &path, FaultRule::Action action, int times = -1)
    {
        FaultRule rule;
        rule.method = method;
        rule.path = path;
        rule.times = times;
        rule.action = std::move(action);
        stub().addFault(rule);
    }

    // A holder over the real stack that follows the HTTP client's session ends, as the app wires it.
    std::shared_ptr<AuthBloc> makeBloc() const
    {
        // All five use cases share m_repository, so the holder sees the same key store, client and
        // stub as the direct repository calls in the same test.
        auto bloc = std::make_shared<AuthBloc>(
            std::make_shared<LoginUseCase>(m_repository), std::make_shared<RegisterUseCase>(m_repository),
            std::make_shared<LogoutUseCase>(m_repository), std::make_shared<GetCurrentUserUseCase>(m_repository),
            std::make_shared<CheckAuthStatusUseCase>(m_repository));
        // Without this subscription, a 401 on another feature's request would not reach the
        // holder; aRefusedSessionEndsTheState depends on it.
        bloc->followSessionEnds(m_client->sessionEndNotice());
        return bloc;
    }

    // Signed in as the demo customer from the stored session, with the stand-in's token `token`.
    std::shared_ptr<AuthBloc> signedInBloc(const QString &token, QStringList &states)
    {
        // The token and customer go straight into the fixture's store, so the check that follows
        // finds a full session without a sign-in request.
        m_fx->store(kTokenKey, token);
        m_fx->store(kUserKey, QString::fromLatin1(kAlexJson));
        auto bloc = makeBloc();
        // The lambda captures the caller's list by reference, and the connection lives as long as
        // the holder, so that list must outlive the returned holder.
        QObject::connect(bloc.get(), &BlocBase::stateChanged, bloc.get(), [&states, b = bloc.get()] { states << describe(b->state()); });
        bloc->add(CheckAuthStatusEvent{});
        // The wait result is not checked. Callers compare states afterwards, and a timeout shows
        // up as a shorter list there.
        QTest::qWaitFor([&] { return states.size() >= 2; }, 15000);
        return bloc;
    }

    // A request of another feature (the bookings) through the same client; its outcome.
    HttpOutcome<ordered_json> bookingsCall(const QString &call)
    {
        // This goes through the same m_client as the auth calls, so the same client sees a 401
        // here as one on the session it sends.
        ApiClient api(m_client);
        // "create" posts a booking, "list" gets /bookings, and any other value gets the private
        // content path.
        if (call == QLatin1String("create"))
            return awaitHttp(api.post(QStringLiteral("/bookings"), ordered_json{{"tour_id", 1}}));
        return awaitHttp(api.get(call == QLatin1String("list") ? QStringLiteral("/bookings")
                                                                : QStringLiteral("/bookings/1/private-content")));
    }

    // Runs the loop until the holder has emitted `count` states; returns them all.
    static QStringList runUntil(AuthBloc &bloc, const std::function<void()> &start, qsizetype count)
    {
        // The local list collects states only while the connection exists, and the disconnect
        // before returning stops later states from reaching a list that is gone.
        QStringList states;
        // The lambda reads the state at each emission, so a burst of emissions still records each
        // state in the order it was set.
        const auto connection = QObject::connect(&bloc, &BlocBase::stateChanged, &bloc,
                                                 [&] { states << describe(bloc.state()); });
        start();
        QTest::qWaitFor([&] { return states.size() >= count; }, 15000);
        // After a 15 second timeout fewer than count states come back, and the caller's QCOMPARE
        // reports what was actually reached.
        QObject::disconnect(connection);
        return states;
    }

    // This dereferences the outcome's value without checking it, so it expects awaitHttp to end
    // with a value rather than an error.
    CustomerResult login(const QString &email, const QString &password)
    {
        return *awaitHttp(m_repository->login(email, password)).value;
    }

private slots:
    // One fixture serves the whole run. Without a usable keychain the tests still run on memory
    // with a warning, unless the environment variable turns that into a failure.
    void initTestCase()
    {
        m_fx = std::make_unique<HttpFixture>();
        // usesRealKeychain and keychainProblem come from the fixture; the problem text is printed
        // either way, so a log shows why memory was used.
        if (!m_fx->usesRealKeychain()) {
            if (qEnvironmentVariableIsSet("QUILLFEN_REQUIRE_KEYCHAIN"))
                QFAIL(qPrintable(QStringLiteral("The keychain is required but unusable: ") + m_fx->keychainProblem()));
            qWarning("Secure key store in memory: %s", qPrintable(m_fx->keychainProblem()));
        }
    }

    // The stub is reset and the session cleared before the new stack is built, so faults, requests
    // and stored keys from an earlier test cannot affect this one.
    void init()
    {
        // This resets the stub's fault rules and recorded requests together, so requests().size()
        // in a test counts only that test's own requests.
        stub().reset();
        m_fx->clearSession();
        m_connectivity = std::make_shared<FakeConnectivity>();
        // A new wrapper means failing is empty and failuresLeft is back to -1 for each test.
        m_keyStore = std::make_shared<FailingKeyStore>(m_fx->keyStore());
        m_client = std::make_shared<DioClient>(m_keyStore);
        // The client starts on the stub's base URL; signOutAlwaysEndsTheSession later points it at
        // a closed port for one row.
        QVERIFY(m_client->setBaseUrl(stub().baseUrl()));
        m_remote = std::make_shared<AuthRemoteDataSourceImpl>(m_client);
        m_local = std::make_shared<AuthLocalDataSourceImpl>(m_keyStore);
        m_repository = std::make_shared<AuthRepositoryImpl>(m_remote, m_local, std::make_shared<NetworkInfo>(m_connectivity));
    }

    // failing is cleared even when a test returned early with rules still set; the count is reset
    // only by init's new key store.
    void cleanup()
    {
        // This runs before clearSession, with the rules off.
        m_keyStore->failing.clear();
        m_fx->clearSession();
    }

    void cleanupTestCase()
    {
        // Everything that reaches the fixture's key store goes before the fixture.
        m_repository.reset();
        m_local.reset();
        m_remote.reset();
        m_client.reset();
        m_keyStore.reset();
        m_fx.reset();
    }

    // ---- sign-in ----

    void signInStoresTheSession()
    {
        // This signs in with the credentials the stub accepts; the assertions that follow pin the
        // request's shape and what is stored.
        const CustomerResult result = login(kDemoEmail, kDemoPassword);
        QVERIFY2(result.isRight(), qPrintable(explain(result)));
        QVERIFY(result.rightValue() == alex());

        // Exactly one request is expected: nothing is fetched after sign-in, as the customer comes
        // from the sign-in reply itself.
        QCOMPARE(requests().size(), 1);
        const RecordedRequest request = requests().first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, QStringLiteral("/auth/login"));
        // The body is compared byte for byte, so key order, spacing and any extra field in the
        // request body all matter.
        QCOMPARE(request.body, QByteArray(R"({"email":"demo@quillfen.test","password":"Demo-ride-2026"})"));

        const std::optional<QString> token = m_fx->stored(kTokenKey);
        // The test expects the stub to issue a 48-character token, which is enough to show it came
        // from the server and not from the test.
        QVERIFY(token && token->size() == 48);
        QCOMPARE(m_fx->stored(kUserKey), std::optional<QString>(QString::fromLatin1(kAlexJson)));

        // The stored token is one the server accepts.
        stub().clearRequests();
        // The stored customer is removed so getCurrentUser has to ask the server;
        // currentUserFromTheStoredCopy shows the stored copy is used otherwise.
        m_fx->store(kUserKey, std::nullopt);
        const CustomerResult fetched = *awaitHttp(m_repository->getCurrentUser()).value;
        QVERIFY2(fetched.isRight(), qPrintable(explain(fetched)));
        // The stored token is the one the client sends as the Bearer header, which proves it is
        // the token that was written.
        QCOMPARE(requests().first().header("Authorization"), "Bearer " + token->toUtf8());
    }

    // Each row signs in once and expects a Left with this exact failure, one request, and nothing
    // stored.
    void signInRefused_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        // The "" value means the stub answers by itself; status and body are used only with
        // "status".
        QTest::addColumn<QString>("fault"); // "", "status", "malformed", "wrongTypes"
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QByteArray>("errors");
        QTest::addColumn<std::optional<QString>>("address");

        // server is the kind for most rows: a reply the client refused to read or that came back
        // without success.
        const int server = int(FailureKind::server);
        const std::optional<QString> none;
        // The JSON text "null" parses to a null value with no keys, matching a Failure that
        // carries no field errors.
        const QByteArray noErrors("null");
        const QByteArray validData(
            R"({"customer":{"id":1,"name":"Alex Rider","email":"demo@quillfen.test"},"token":"abc"})");

        // The stub itself refuses a wrong password, and the row expects its message to be passed
        // through.
        QTest::newRow("wrong password: 200, success false, message")
            << kDemoEmail << "wrong-password" << "" << 0 << QByteArray() << server
            << "Invalid email or password." << noErrors << none;
        // A refusal without a message falls back to "Login failed"; the next rows keep the
        // server's text untouched, spaces and markup included.
        QTest::newRow("success false without message")
            << kDemoEmail << kDemoPassword << "status" << 200 << QByteArray(R"({"success":false})") << server
            << "Login failed" << noErrors << none;
        QTest::newRow("success false, message kept unchanged")
            << kDemoEmail << kDemoPassword << "status" << 200
            << QByteArray(R"({"success":false,"message":"  Account <b>locked</b>. Exception: none "})") << server
            << "  Account <b>locked</b>. Exception: none " << noErrors << none;
        // Only a JSON true counts as success: the text "true" or the number 1 are refused even
        // with valid data beside them.
        QTest::newRow("success as the text true")
            << kDemoEmail << kDemoPassword << "status" << 200
            << (R"({"success":"true","data":)" + validData + "}") << server << "Login failed" << noErrors << none;
        QTest::newRow("success as 1")
            << kDemoEmail << kDemoPassword << "status" << 200 << (R"({"success":1,"data":)" + validData + "}")
            << server << "Login failed" << noErrors << none;
        QTest::newRow("success false, message not text")
            << kDemoEmail << kDemoPassword << "status" << 200 << QByteArray(R"({"success":false,"message":["x"]})")
            << server << "Login failed" << noErrors << none;
        // success true but data absent, a list, text, null, a token without a customer or an id
        // given as text: all give the generic unexpected message.
        QTest::newRow("no data") << kDemoEmail << kDemoPassword << "status" << 200
                                 << QByteArray(R"({"success":true,"message":"ok"})") << server << kUnexpected << noErrors << none;
        QTest::newRow("data a list") << kDemoEmail << kDemoPassword << "status" << 200
                                     << QByteArray(R"({"success":true,"data":[]})") << server << kUnexpected << noErrors << none;
        QTest::newRow("data a text") << kDemoEmail << kDemoPassword << "status" << 200
                                     << QByteArray(R"({"success":true,"data":"token"})") << server << kUnexpected
                                     << noErrors << none;
        QTest::newRow("data null") << kDemoEmail << kDemoPassword << "status" << 200
                                   << QByteArray(R"({"success":true,"data":null})") << server << kUnexpected << noErrors << none;
        QTest::newRow("no token") << kDemoEmail << kDemoPassword << "status" << 200
                                  << QByteArray(R"({"success":true,"data":{"customer":{"id":1,"name":"A","email":"a@b.c"}}})")
                                  << server << kUnexpected << noErrors << none;
        QTest::newRow("customer id as text")
            << kDemoEmail << kDemoPassword << "status" << 200
            << QByteArray(R"({"success":true,"data":{"customer":{"id":"1","name":"A","email":"a@b.c"},"token":"t"}})")
            << server << kUnexpected << noErrors << none;
        QTest::newRow("body a list") << kDemoEmail << kDemoPassword << "status" << 200 << QByteArray("[]") << server
                                     << kUnexpected << noErrors << none;
        QTest::newRow("body not JSON") << kDemoEmail << kDemoPassword << "malformed" << 0 << QByteArray() << server
                                       << kUnexpected << noErrors << none;
        QTest::newRow("every value of the wrong type")
            << kDemoEmail << kDemoPassword << "wrongTypes" << 0 << QByteArray() << server << kUnexpected << noErrors << none;
        // The stub's own 403 for the unverified address carries that address back in the failure's
        // email field.
        QTest::newRow("403 not verified, with data")
            << kPendingEmail << kDemoPassword << "" << 0 << QByteArray() << int(FailureKind::emailNotVerified)
            << "Please verify your email address before signing in." << noErrors << std::optional<QString>(kPendingEmail);
        // Without data, or with data lacking an email key, the failure keeps the kind and message
        // but carries no address.
        QTest::newRow("403 not verified, without data")
            << kPendingEmail << kDemoPassword << "status" << 403
            << QByteArray(R"({"success":false,"message":"Verify first.","error_code":"email_not_verified"})")
            << int(FailureKind::emailNotVerified) << "Verify first." << noErrors << none;
        QTest::newRow("403 not verified, data without email")
            << kPendingEmail << kDemoPassword << "status" << 403
            << QByteArray(R"({"message":"Verify first.","error_code":"email_not_verified","data":{"mail":"x"}})")
            << int(FailureKind::emailNotVerified) << "Verify first." << noErrors << none;
        // A 403 without the email_not_verified code is an ordinary refusal, and its server message
        // is replaced by the permission text.
        QTest::newRow("403 for another reason")
            << kDemoEmail << kDemoPassword << "status" << 403 << QByteArray(R"({"message":"Banned."})") << server
            << "You do not have permission to perform this action." << noErrors << none;
        // The stub validates this body itself. The message corresponds to the first field's code,
        // validation.email here, and the errors keep the server's field order.
        QTest::newRow("422 with field errors in the server's order")
            << "not-an-address" << "" << "" << 0 << QByteArray() << int(FailureKind::validation)
            << "Please enter a valid email address."
            << QByteArray(R"({"email":["validation.email"],"password":["validation.required"]})") << none;
        // With password first the message becomes the text for validation.min, which shows the
        // message follows the first field in the reply.
        QTest::newRow("422, password first")
            << kDemoEmail << kDemoPassword << "status" << 422
            << QByteArray(R"({"message":"The given data was invalid.","errors":{"password":["validation.min"],"email":["validation.email"]}})")
            << int(FailureKind::validation) << "The value is too short."
            << QByteArray(R"({"password":["validation.min"],"email":["validation.email"]})") << none;
        // A 422 without errors keeps the server's own message, and errors stay null.
        QTest::newRow("422 without field errors")
            << kDemoEmail << kDemoPassword << "status" << 422 << QByteArray(R"({"message":"The given data was invalid."})")
            << int(FailureKind::validation) << "The given data was invalid." << noErrors << none;
        // An empty body gives a null fault body, so the stub sends no body with the 401; the
        // message comes from the client, not from the server.
        QTest::newRow("401") << kDemoEmail << kDemoPassword << "status" << 401 << QByteArray()
                             << int(FailureKind::unauthorized) << "Your session has expired. Please sign in again."
                             << noErrors << none;
        // The server's text is replaced by a fixed message, so internal detail such as a database
        // code never reaches the customer.
        QTest::newRow("500") << kDemoEmail << kDemoPassword << "status" << 500
                             << QByteArray(R"({"success":false,"message":"SQLSTATE[HY000]"})") << server
                             << "Our servers are having trouble. Please try again later." << noErrors << none;
    }

    // This runs one refused sign-in and checks the exact failure, its field order, the request
    // count and that nothing was stored.
    void signInRefused()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, fault);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, kind);
        QFETCH(QString, message);
        QFETCH(QByteArray, errors);
        QFETCH(std::optional<QString>, address);

        // A null QByteArray becomes nullopt, so the Status fault sends no body at all instead of
        // an empty one.
        if (fault == QLatin1String("status"))
            addFault("POST", "/auth/login", FaultRule::Status{status, body.isNull() ? std::nullopt : std::optional(body)});
        else if (fault == QLatin1String("malformed"))
            addFault("POST", "/auth/login", FaultRule::MalformedJson{});
        else if (fault == QLatin1String("wrongTypes"))
            addFault("POST", "/auth/login", FaultRule::WrongTypes{});

        const CustomerResult result = login(email, password);
        QVERIFY(result.isLeft());
        // The expected Failure is built from the row; errors is parsed from text, and address
        // fills its email field.
        const Failure expected{FailureKind(kind), message, ordered_json::parse(errors.toStdString()), address};
        QCOMPARE(describe(result.leftValue()), describe(expected));
        // describe is compared first so a mismatch prints both sides. operator== then covers
        // anything describe could render alike.
        QVERIFY(result.leftValue() == expected);
        // The field order of the errors is checked apart from the other fields through keysOf.
        QCOMPARE(keysOf(QByteArray::fromStdString(result.leftValue().errors.dump())), keysOf(errors));

        // A refusal must not trigger a retry or a follow-up request, and neither key may be
        // written.
        QCOMPARE(requests().size(), 1);
        QCOMPARE(m_fx->stored(kTokenKey), std::nullopt);
        QCOMPARE(m_fx->stored(kUserKey), std::nullopt);
    }

    // Each row is a link set the repository must treat as offline; registration is tested too, to
    // show it checks the same way.
    void offlineSendsNothing_data()
    {
        QTest::addColumn<bool>("registration");
        QTest::addColumn<QList<LinkKind>>("links");
        // none, vpn alone and an empty list are all expected to count as offline here.
        QTest::newRow("sign-in, no link") << false << QList<LinkKind>{LinkKind::none};
        QTest::newRow("sign-in, VPN only") << false << QList<LinkKind>{LinkKind::vpn};
        QTest::newRow("registration, no link") << true << QList<LinkKind>{};
    }

    // Offline requests fail before anything is sent.
    void offlineSendsNothing()
    {
        QFETCH(bool, registration);
        QFETCH(QList<LinkKind>, links);
        // The links are set before the call, since the repository asks for them when the call
        // starts.
        m_connectivity->links = links;
        const CustomerResult result =
            registration ? *awaitHttp(m_repository->registerCustomer(robin(QStringLiteral("robin@quillfen.test"), std::nullopt))).value
                         : login(kDemoEmail, kDemoPassword);
        QVERIFY(result.isLeft());
        QVERIFY(result.leftValue() == NetworkFailure(kOffline));
        // No request reaches the stub, so the offline failure is decided on the device, before the
        // client sends anything.
        QCOMPARE(requests().size(), 0);
        QCOMPARE(m_fx->stored(kTokenKey), std::nullopt);
    }

    // ---- registration ----

    void registration_data()
    {
        QTest::addColumn<std::optional<QString>>("gender");
        QTest::addColumn<QStringList>("keys");
        // The eight keys in the order the client is expected to send them; gender, when present,
        // is expected last.
        const QStringList eight{"name", "email", "password", "password_confirmation", "phone", "country", "city", "address"};
        QTest::newRow("without gender: no gender key") << std::optional<QString>() << eight;
        QTest::newRow("with gender: the last key") << std::optional<QString>(QStringLiteral("female"))
                                                   << (eight + QStringList{"gender"});
    }

    // A successful registration is checked for the keys and values sent, the customer returned,
    // and the session stored.
    void registration()
    {
        QFETCH(std::optional<QString>, gender);
        QFETCH(QStringList, keys);

        const RegisterParams params = robin(QStringLiteral("robin@quillfen.test"), gender);
        const CustomerResult result = *awaitHttp(m_repository->registerCustomer(params)).value;
        QVERIFY2(result.isRight(), qPrintable(explain(result)));

        const RecordedRequest request = requests().first();
        QCOMPARE(request.path, QStringLiteral("/auth/register"));
        // keysOf preserves document order, so this checks both which keys were sent and their
        // sequence, and that gender is left out when unset.
        QCOMPARE(keysOf(request.body), keys);
        const ordered_json sent = ordered_json::parse(request.body.toStdString());
        QCOMPARE(sent["password_confirmation"].get<std::string>(), std::string("Secret-ride-1"));
        QCOMPARE(sent["address"].get<std::string>(), std::string("12 Rue des Lilas"));

        const Customer &customer = result.rightValue();
        QCOMPARE(customer.email, params.email);
        QCOMPARE(customer.gender, gender);
        // A newly registered customer comes back unverified with status pending, so the holder can
        // tell it apart from a signed-in verified one.
        QCOMPARE(customer.emailVerified, false);
        QCOMPARE(customer.status, QStringLiteral("pending"));

        // Stored exactly as a sign-in stores it: the next start finds the session.
        QVERIFY(m_fx->stored(kTokenKey).has_value());
        const std::optional<QString> user = m_fx->stored(kUserKey);
        QVERIFY(user.has_value());
        // The stored text parsed back through the model must equal the returned customer, so a
        // later start reads the same customer that registration returned.
        QVERIFY(CustomerModel::fromJson(ordered_json::parse(user->toStdString())).toEntity() == customer);
        // A session check straight after registration finds the token without any request.
        QVERIFY(*awaitHttp(m_repository->checkAuthStatus()).value == BoolResult::right(true));
    }

    // Each row is a refused registration: the failure's kind, message and field names in order,
    // with nothing stored.
    void registrationRefused_data()
    {
        QTest::addColumn<RegisterParams>("params");
        QTest::addColumn<int>("status"); // a fault's status, 0 for none
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("fields");

        // The stub refuses an address it already knows, reporting only the email field.
        QTest::newRow("address taken") << robin(kDemoEmail, std::nullopt) << 0 << QByteArray() << int(FailureKind::validation)
                                       << "The email has already been taken." << QStringList{"email"};
        // Blank name, bad email, short password, empty city and an unlisted gender give five
        // invalid fields; the message is for the first one, name.
        RegisterParams bad = robin(QStringLiteral("no-at-sign"), QStringLiteral("other"));
        bad.name = QStringLiteral("   ");
        bad.password = QStringLiteral("short");
        bad.city.clear();
        QTest::newRow("several fields, in the server's order")
            << bad << 0 << QByteArray() << int(FailureKind::validation) << "This field is required."
            << QStringList{"name", "email", "password", "city", "gender"};
        // A 201 with success false is still a refusal, and it falls back to "Registration failed".
        QTest::newRow("success false without message")
            << robin(QStringLiteral("robin@quillfen.test"), std::nullopt) << 201 << QByteArray(R"({"success":false})")
            << int(FailureKind::server) << "Registration failed" << QStringList();
        // The sign-in rows expect an address with this kind; this row checks only the kind,
        // message and field list.
        QTest::newRow("403 not verified") << robin(QStringLiteral("robin@quillfen.test"), std::nullopt) << 403
                                          << QByteArray(R"({"message":"Verify first.","error_code":"email_not_verified","data":{"email":"robin@quillfen.test"}})")
                                          << int(FailureKind::emailNotVerified) << "Verify first." << QStringList();
    }

    // A status of 0 leaves the stub to judge the params itself; otherwise its fault answers first.
    void registrationRefused()
    {
        QFETCH(RegisterParams, params);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, kind);
        QFETCH(QString, message);
        QFETCH(QStringList, fields);

        // The body is always passed here, never nullopt, since every registration row with a
        // status also supplies a body.
        if (status)
            addFault("POST", "/auth/register", FaultRule::Status{status, body});
        const CustomerResult result = *awaitHttp(m_repository->registerCustomer(params)).value;
        QVERIFY(result.isLeft());
        QCOMPARE(int(result.leftValue().kind), kind);
        QCOMPARE(result.leftValue().message, message);
        // keysOf of the dumped errors gives an empty list for null errors, matching the rows with
        // no fields.
        QCOMPARE(keysOf(QByteArray::fromStdString(result.leftValue().errors.dump())), fields);
        QCOMPARE(m_fx->stored(kTokenKey), std::nullopt);
        QCOMPARE(m_fx->stored(kUserKey), std::nullopt);
    }

    // ---- the stored customer ----

    void currentUserFromTheStoredCopy_data()
    {
        QTest::addColumn<bool>("online");
        QTest::newRow("online") << true;
        QTest::newRow("offline") << false;
    }

    // A stored customer is returned as is, online or offline, and no request is made for it.
    void currentUserFromTheStoredCopy()
    {
        QFETCH(bool, online);
        // none alone stands for offline here; the online row leaves the default wifi.
        if (!online)
            m_connectivity->links = {LinkKind::none};
        // A stored copy that differs from the server's: it still wins, with no request.
        ordered_json stored = ordered_json::parse(kAlexJson);
        // The stored name differs from the server's, so the result shows which source was used.
        stored["name"] = "Alex (stored)";
        // Without email_verified the stored copy still parses, and the field comes back as false.
        stored.erase("email_verified");
        // A null status comes back as pending, the same as for a newly registered customer.
        stored["status"] = nullptr;
        // A valid token is stored as well, so nothing but the stored copy explains the absence of
        // a request.
        m_fx->store(kTokenKey, stub().issueToken(kDemoEmail));
        m_fx->store(kUserKey, QString::fromStdString(stored.dump()));

        const CustomerResult result = *awaitHttp(m_repository->getCurrentUser()).value;
        QVERIFY(result.isRight());
        QCOMPARE(result.rightValue().name, QStringLiteral("Alex (stored)"));
        QCOMPARE(result.rightValue().emailVerified, false);
        QCOMPARE(result.rightValue().status, QStringLiteral("pending"));
        // Zero requests also in the online row: a stored copy is preferred over the server
        // whenever one is present.
        QCOMPARE(requests().size(), 0);
    }

    // With a token and no stored customer, the repository asks /auth/user and then stores the
    // reply.
    void currentUserFetched()
    {
        const QString token = stub().issueToken(kDemoEmail);
        m_fx->store(kTokenKey, token);
        // Nothing is stored under kUserKey before this call, so the only source for the result is
        // the server.
        const CustomerResult result = *awaitHttp(m_repository->getCurrentUser()).value;
        QVERIFY(result.isRight());
        QVERIFY(result.rightValue() == alex());
        QCOMPARE(requests().size(), 1);
        QCOMPARE(requests().first().method, QByteArray("GET"));
        QCOMPARE(requests().first().path, QStringLiteral("/auth/user"));
        QCOMPARE(requests().first().header("Authorization"), "Bearer " + token.toUtf8());
        // The fetched customer is stored in exactly the text kAlexJson has, with the same key
        // order, so a later start reads it back unchanged.
        QCOMPARE(m_fx->stored(kUserKey), std::optional<QString>(QString::fromLatin1(kAlexJson)));
    }

    // Each row is a getCurrentUser that fails: what is stored, whether online, an optional 200
    // reply, and the failure and request count expected.
    void currentUserFails_data()
    {
        QTest::addColumn<std::optional<QString>>("stored");
        QTest::addColumn<bool>("online");
        QTest::addColumn<QByteArray>("reply"); // a 200 reply instead of the server's, when set
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("requestCount");

        const std::optional<QString> nothing;
        // With nothing stored and offline, the network failure comes back without any request.
        QTest::newRow("nothing stored, offline") << nothing << false << QByteArray() << int(FailureKind::network) << kOffline << 0;
        // Online with no token, the request still goes out and the server's 401 comes back as
        // unauthorized.
        QTest::newRow("nothing stored, no token: 401")
            << nothing << true << QByteArray() << int(FailureKind::unauthorized)
            << "Your session has expired. Please sign in again." << 1;
        // These 200 replies override the server's; a refusal without a message falls back to
        // "Failed to get user".
        QTest::newRow("reply refused without message") << nothing << true << QByteArray(R"({"success":false})")
                                                       << int(FailureKind::server) << "Failed to get user" << 1;
        QTest::newRow("reply data missing") << nothing << true << QByteArray(R"({"success":true})") << int(FailureKind::server)
                                            << kUnexpected << 1;
        QTest::newRow("reply data a list") << nothing << true << QByteArray(R"({"success":true,"data":[1]})")
                                           << int(FailureKind::server) << kUnexpected << 1;
        // A stored text that is not a valid customer fails as server with no request; the server
        // is not asked to replace it.
        QTest::newRow("stored text not JSON") << std::optional<QString>(QStringLiteral("{\"id\":1,")) << true << QByteArray()
                                              << int(FailureKind::server) << kUnexpected << 0;
        QTest::newRow("stored empty text") << std::optional<QString>(QString()) << false << QByteArray()
                                           << int(FailureKind::server) << kUnexpected << 0;
        QTest::newRow("stored JSON list") << std::optional<QString>(QStringLiteral("[]")) << true << QByteArray()
                                          << int(FailureKind::server) << kUnexpected << 0;
        // The stored copy is read with strict types: an id given as text, a boolean given as text,
        // or an id given as a real is refused.
        QTest::newRow("stored id as text")
            << std::optional<QString>(QStringLiteral(R"({"id":"1","name":"A","email":"a@b.c"})")) << true << QByteArray()
            << int(FailureKind::server) << kUnexpected << 0;
        QTest::newRow("stored email_verified as text")
            << std::optional<QString>(QStringLiteral(R"({"id":1,"name":"A","email":"a@b.c","email_verified":"true"})"))
            << true << QByteArray() << int(FailureKind::server) << kUnexpected << 0;
        QTest::newRow("stored id as a real")
            << std::optional<QString>(QStringLiteral(R"({"id":1.0,"name":"A","email":"a@b.c"})")) << true << QByteArray()
            << int(FailureKind::server) << kUnexpected << 0;
    }

    // This seeds the rows' state, makes one fetch, and compares the kind, message and request
    // count.
    void currentUserFails()
    {
        QFETCH(std::optional<QString>, stored);
        QFETCH(bool, online);
        QFETCH(QByteArray, reply);
        QFETCH(int, kind);
        QFETCH(QString, message);
        QFETCH(int, requestCount);

        // An empty list is the offline case for these rows.
        if (!online)
            m_connectivity->links = {};
        if (stored)
            m_fx->store(kUserKey, *stored);
        // A null reply means no fault, so the stub answers from its own state, which is a 401 when
        // no token is stored.
        if (!reply.isNull())
            addFault("GET", "/auth/user", FaultRule::Status{200, reply});
        const CustomerResult result = *awaitHttp(m_repository->getCurrentUser()).value;
        QVERIFY(result.isLeft());
        QCOMPARE(int(result.leftValue().kind), kind);
        QCOMPARE(result.leftValue().message, message);
        QCOMPARE(requests().size(), requestCount);
    }

    // ---- sign-out ----

    void signOutAlwaysEndsTheSession_data()
    {
        // Every row expects logout to return Right and leave both keys removed; only the requests
        // sent differ.
        QTest::addColumn<bool>("online");
        QTest::addColumn<int>("status"); // a fault's status, 0 for none, -1: server unreachable
        QTest::addColumn<QString>("failing"); // key-store operations that fail
        QTest::addColumn<int>("requestCount");

        // The default online row is the only one whose request shape is checked, at the end of the
        // test.
        QTest::newRow("online") << true << 0 << QString() << 1;
        QTest::newRow("offline: nothing sent") << false << 0 << QString() << 0;
        QTest::newRow("server answers 500") << true << 500 << QString() << 1;
        QTest::newRow("server answers 401") << true << 401 << QString() << 1;
        // A closed port fails the connection, so the stub records nothing and requestCount is 0.
        QTest::newRow("server unreachable") << true << -1 << QString() << 0;
        // Refused reads mean the request cannot get its header and is not sent, but both keys are
        // still expected gone.
        QTest::newRow("keychain refuses reads") << true << 0 << "read:*" << 0;
        // Only the first token removal is refused, and the row still expects the token gone
        // afterwards.
        QTest::newRow("keychain refuses deleting the token once") << true << 0 << "remove:auth_token" << 1;
    }

    // A stored session is set up and one of these conditions applied; then a sign-out must still
    // end the session.
    void signOutAlwaysEndsTheSession()
    {
        QFETCH(bool, online);
        QFETCH(int, status);
        QFETCH(QString, failing);
        QFETCH(int, requestCount);

        const QString token = stub().issueToken(kDemoEmail);
        m_fx->store(kTokenKey, token);
        m_fx->store(kUserKey, QString::fromLatin1(kAlexJson));
        // bluetooth alone is expected to count as offline, so no request is made.
        if (!online)
            m_connectivity->links = {LinkKind::bluetooth};
        if (status > 0)
            addFault("POST", "/auth/logout", FaultRule::Status{status});
        // This is declared outside the if so that the listener exists while its port is read;
        // closing it frees the port.
        QTcpServer closed;
        if (status < 0) {
            // A port that nobody listens on any more.
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            // The port was just in use and is now closed, so a connection to it is refused rather
            // than left waiting.
            const quint16 port = closed.serverPort();
            closed.close();
            // The path keeps the /api/v1 prefix, so only the port differs from the stub's base
            // URL.
            QVERIFY(m_client->setBaseUrl(QUrl(QStringLiteral("http://127.0.0.1:%1/api/v1").arg(port))));
        }
        if (!failing.isEmpty()) {
            m_keyStore->failing = {failing};
            // remove rules fail once only, while the read rule refuses every read for the whole
            // call.
            m_keyStore->failuresLeft = failing.startsWith(QLatin1String("remove")) ? 1 : -1;
        }

        // The outcome must carry no error: sign-out reports success through every row's failure.
        const auto outcome = awaitHttp(m_repository->logout());
        QVERIFY(!outcome.error);
        QVERIFY(*outcome.value == UnitResult::right(Unit{}));
        // The rules are cleared before the stored keys are checked.
        m_keyStore->failing.clear();
        QCOMPARE(m_fx->stored(kTokenKey), std::nullopt);
        QCOMPARE(m_fx->stored(kUserKey), std::nullopt);
        QCOMPARE(requests().size(), requestCount);
        // Only when the stub answered normally is the request's shape checked: logout path, the
        // old bearer token, and an empty body.
        if (requestCount == 1 && status == 0) {
            QCOMPARE(requests().first().path, QStringLiteral("/auth/logout"));
            QCOMPARE(requests().first().header("Authorization"), "Bearer " + token.toUtf8());
            QVERIFY(requests().first().body.isEmpty());
        }
    }

    // A sign-out whose request hangs (the server never answers) is still under way when the
    // customer signs in again or registers; when that request ends at last, the new session stays
    // on the machine. A sign-in refused meanwhile stored nothing: the old session still goes.
    void signOutOvertakenByANewerSession_data()
    {
        // Each row is what happens while a sign-out hangs; newSession says whether it leaves a new
        // session that the sign-out must keep.
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("newSession");
        QTest::newRow("sign-in") << "sign-in" << true;
        QTest::newRow("registration") << "registration" << true;
        QTest::newRow("refused sign-in") << "refused sign-in" << false;
    }

    // The sign-out spawned here is held open by the stub while the other call completes; aborting
    // its reply then shows which session survives.
    void signOutOvertakenByANewerSession()
    {
        QFETCH(QString, meanwhile);
        QFETCH(bool, newSession);
        // Installed on the client so the test holds every reply and can abort the hanging logout
        // later.
        auto manager = std::make_shared<RecordingAccessManager>();
        m_client->setNetworkAccessManager(manager);
        const QString oldToken = stub().issueToken(kPendingEmail);
        m_fx->store(kTokenKey, oldToken);
        m_fx->store(kUserKey, QString::fromUtf8(stub().customerRecord(kPendingEmail)));
        // NeverReply keeps the logout connection open until the client gives up, counted by
        // heldConnections.
        addFault("POST", "/auth/logout", FaultRule::NeverReply{});

        auto signedOut = std::make_shared<std::optional<UnitResult>>();
        // Spawned rather than awaited, so the test goes on while the sign-out waits on its held
        // request.
        guarded_zone::spawn(logoutInto(m_repository, signedOut));
        // Waiting for a held connection shows the logout request reached the server before the
        // other call starts.
        QVERIFY(QTest::qWaitFor([&] { return stub().heldConnections() == 1; }, 10000));

        // The second call runs while the logout hangs, and registration and sign-in both go
        // through the same repository.
        const CustomerResult result =
            meanwhile == QLatin1String("registration")
                ? *awaitHttp(m_repository->registerCustomer(robin(QStringLiteral("robin@quillfen.test"), std::nullopt))).value
                : login(kDemoEmail, meanwhile == QLatin1String("sign-in") ? kDemoPassword : QStringLiteral("not-the-password"));
        QCOMPARE(result.isRight(), newSession);
        const std::optional<QString> token = m_fx->stored(kTokenKey);
        const std::optional<QString> user = m_fx->stored(kUserKey);
        // A session is stored in all three rows: the old one still when the sign-in was refused, a
        // new one otherwise.
        QVERIFY(token && !token->isEmpty() && user);
        // The token differs from the old one exactly when a new session was stored.
        QCOMPARE(*token != oldToken, newSession);
        QVERIFY(!signedOut->has_value()); // its request is still held

        // The sign-out's request ends at last (given up, as its time-out would).
        QVERIFY(manager->abortPending(QStringLiteral("/auth/logout")));
        QVERIFY(QTest::qWaitFor([&] { return signedOut->has_value(); }, 10000));
        QVERIFY(**signedOut == UnitResult::right(Unit{}));
        // After the sign-out finishes, the new session's token and customer must still be stored
        // and the session check must still find it.
        if (newSession) {
            QCOMPARE(m_fx->stored(kTokenKey), token);
            QCOMPARE(m_fx->stored(kUserKey), user);
            QVERIFY(*awaitHttp(m_repository->checkAuthStatus()).value == BoolResult::right(true));
        } else {
            // With no new session stored, the sign-out removes the old one as usual.
            QCOMPARE(m_fx->stored(kTokenKey), std::nullopt);
            QCOMPARE(m_fx->stored(kUserKey), std::nullopt);
        }
        // The server was asked to end the session that the sign-out began with.
        const QList<RecordedRequest> sent = stub().requests("POST", QStringLiteral("/auth/logout"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().header("Authorization"), "Bearer " + oldToken.toUtf8());
        QTRY_COMPARE_WITH_TIMEOUT(stub().heldConnections(), 0, 10000);
    }

    // A sign-in that began before the sign-out and stores its session while the sign-out's request
    // hangs does not outlive the sign-out: the customer asked to sign out last.
    void signOutAfterASignInStillOnItsWay()
    {
        // Here the sign-in begins first and finishes while the logout hangs; the sign-out, asked
        // for last, must remove what that sign-in stored.
        auto manager = std::make_shared<RecordingAccessManager>();
        m_client->setNetworkAccessManager(manager);
        m_fx->store(kTokenKey, stub().issueToken(kPendingEmail));
        m_fx->store(kUserKey, QString::fromUtf8(stub().customerRecord(kPendingEmail)));
        // Only the first sign-in is delayed, by 1500 ms, so the logout can be spawned while it
        // waits.
        addFault("POST", "/auth/login", FaultRule::Delay{1500}, 1);
        addFault("POST", "/auth/logout", FaultRule::NeverReply{});

        auto signedIn = std::make_shared<std::optional<CustomerResult>>();
        guarded_zone::spawn(loginInto(m_repository, kDemoEmail, kDemoPassword, signedIn));
        // The sign-in request must reach the stub before the logout is spawned, which fixes the
        // order.
        QVERIFY(QTest::qWaitFor([&] { return stub().requests("POST", QStringLiteral("/auth/login")).size() == 1; }, 10000));
        auto signedOut = std::make_shared<std::optional<UnitResult>>();
        // The logout is spawned now, after the sign-in request reached the stub but before its
        // reply returned.
        guarded_zone::spawn(logoutInto(m_repository, signedOut));
        // The sign-in finishes and writes its customer while the sign-out still waits on its held
        // request.
        QVERIFY(QTest::qWaitFor([&] { return signedIn->has_value(); }, 10000));
        QVERIFY((*signedIn)->isRight());
        // Checking kAlexJson here shows the sign-in really did store its session before the
        // sign-out ended.
        QCOMPARE(m_fx->stored(kUserKey), std::optional<QString>(QString::fromLatin1(kAlexJson)));
        QVERIFY(QTest::qWaitFor([&] { return stub().heldConnections() == 1; }, 10000));
        QVERIFY(!signedOut->has_value());

        // Once the logout ends, both keys are expected gone, including the session the earlier
        // sign-in stored meanwhile.
        QVERIFY(manager->abortPending(QStringLiteral("/auth/logout")));
        QVERIFY(QTest::qWaitFor([&] { return signedOut->has_value(); }, 10000));
        QCOMPARE(m_fx->stored(kTokenKey), std::nullopt);
        QCOMPARE(m_fx->stored(kUserKey), std::nullopt);
    }

    // ---- the session check ----

    void checkAuthStatus_data()
    {
        // The session check reads only the token, never the server, so every row expects zero
        // requests.
        QTest::addColumn<std::optional<QString>>("token");
        QTest::addColumn<bool>("readFails");
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("nothing stored") << std::optional<QString>() << false << false;
        QTest::newRow("empty token") << std::optional<QString>(QString()) << false << false;
        QTest::newRow("token") << std::optional<QString>(QStringLiteral("t0ken")) << false << true;
        // A refused read gives false rather than an error, so the app starts signed out.
        QTest::newRow("keychain refuses the read") << std::optional<QString>(QStringLiteral("t0ken")) << true << false;
    }

    // This runs one session check from the stored token and expects a plain true or false, never
    // an error.
    void checkAuthStatus()
    {
        QFETCH(std::optional<QString>, token);
        QFETCH(bool, readFails);
        QFETCH(bool, signedIn);
        if (token)
            m_fx->store(kTokenKey, *token);
        // Only the token read is refused here; the wildcard is not used.
        if (readFails)
            m_keyStore->failing = {QStringLiteral("read:auth_token")};
        const auto outcome = awaitHttp(m_repository->checkAuthStatus());
        QVERIFY(!outcome.error);
        QVERIFY(*outcome.value == BoolResult::right(signedIn));
        // No request: the check depends on the stored token alone.
        QCOMPARE(requests().size(), 0);
    }

    // ---- a keychain that fails ----

    void halfStoredSessionIsTakenBack_data()
    {
        // Each row refuses one write after the server accepted the session, so only part of the
        // session would be stored.
        QTest::addColumn<bool>("registration");
        QTest::addColumn<QString>("failing");
        QTest::newRow("sign-in, customer not stored") << false << "write:user_data";
        QTest::newRow("sign-in, token not stored") << false << "write:auth_token";
        QTest::newRow("registration, customer not stored") << true << "write:user_data";
    }

    // A write refused in the middle of storing a session has to leave no session at all, not even
    // the older one.
    void halfStoredSessionIsTakenBack()
    {
        QFETCH(bool, registration);
        QFETCH(QString, failing);
        // An earlier session is on the machine.
        m_fx->store(kTokenKey, QStringLiteral("older-token"));
        m_fx->store(kUserKey, QString::fromLatin1(kAlexJson));
        // The rule has no count, so every write to that key is refused during the call.
        m_keyStore->failing = {failing};

        const CustomerResult result =
            registration ? *awaitHttp(m_repository->registerCustomer(robin(QStringLiteral("robin@quillfen.test"), std::nullopt))).value
                         : login(kDemoEmail, kDemoPassword);
        // The server accepted the session, but the call reports a server failure with some message
        // because the session could not be stored.
        QVERIFY(result.isLeft());
        QCOMPARE(result.leftValue().kind, FailureKind::server);
        QVERIFY(!result.leftValue().message.isEmpty());
        m_keyStore->failing.clear();
        // Both keys are gone, the older session included, so a half session never stays behind.
        QCOMPARE(m_fx->stored(kTokenKey), std::nullopt);
        QCOMPARE(m_fx->stored(kUserKey), std::nullopt);
        // The session check agrees: nothing is left that counts as signed in.
        QVERIFY(*awaitHttp(m_repository->checkAuthStatus()).value == BoolResult::right(false));
    }

    // A fetch of the current customer and a sign-in, each with every read refused.
    void unreadableKeychain_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("current customer") << "user";
        QTest::newRow("sign-in") << "login";
    }

    // When every read fails, both a fetch and a sign-in return a failure with a message and send
    // nothing.
    void unreadableKeychain()
    {
        QFETCH(QString, operation);
        // The wildcard refuses reads of every key, the token included.
        m_keyStore->failing = {QStringLiteral("read:*")};
        const CustomerResult result = operation == QLatin1String("user") ? *awaitHttp(m_repository->getCurrentUser()).value
                                                                          : login(kDemoEmail, kDemoPassword);
        QVERIFY(result.isLeft());
        QVERIFY(!result.leftValue().message.isEmpty());
        QCOMPARE(requests().size(), 0); // the request does not go out without its headers
    }

    // A customer fetch that returns after a sign-in began does not store its customer beside the
    // new session's token.
    void fetchOvertakenBySignInIsNotStored()
    {
        // An unverified customer's token is stored, so the fetch answers with a customer other
        // than the one who signs in.
        m_fx->store(kTokenKey, stub().issueToken(kPendingEmail));
        // The delay covers every GET of /auth/user in this test, but only the one fetch is made.
        addFault("GET", "/auth/user", FaultRule::Delay{2000}); // room for the sign-in on a busy machine
        auto fetch = std::make_shared<std::optional<CustomerResult>>();
        // The fetch is spawned so the sign-in can run while it waits.
        guarded_zone::spawn(fetchInto(m_repository, fetch));
        // One recorded request means the fetch is already under way on the server.
        QVERIFY(QTest::qWaitFor([&] { return requests().size() == 1; }, 5000));
        // The sign-in finishes within the fetch's delay and stores kAlexJson under kUserKey.
        QVERIFY(login(kDemoEmail, kDemoPassword).isRight());
        QVERIFY(QTest::qWaitFor([&] { return fetch->has_value(); }, 10000));
        QVERIFY((*fetch)->isRight());
        // The fetch still returns its own customer to its caller.
        QCOMPARE((*fetch)->rightValue().email, kPendingEmail);
        // The stored customer is still the sign-in's: the late fetch did not overwrite it.
        QCOMPARE(m_fx->stored(kUserKey), std::optional<QString>(QString::fromLatin1(kAlexJson)));
    }

    // ---- the state holder over the real stack ----

    void startUpSequences_data()
    {
        // Each row seeds the token, the customer and the links, and lists the states the start-up
        // check must produce and the requests it may make.
        QTest::addColumn<bool>("token");
        QTest::addColumn<bool>("customer");
        QTest::addColumn<bool>("online");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("requestCount");

        // Without a token the check ends signed out, even with a customer stored.
        QTest::newRow("no token") << false << true << true << QStringList{"AuthLoading", "Unauthenticated"} << 0;
        // A token and a stored customer are enough offline; the customer comes from the stored
        // copy.
        QTest::newRow("token and stored customer, offline")
            << true << true << false << QStringList{"AuthLoading", "Authenticated(demo@quillfen.test)"} << 0;
        // Offline without a stored customer, the check cannot fetch and ends signed out rather
        // than in an error.
        QTest::newRow("token without customer, offline") << true << false << false
                                                         << QStringList{"AuthLoading", "Unauthenticated"} << 0;
        // Online it fetches the customer, in one request, and ends signed in.
        QTest::newRow("token without customer, online")
            << true << false << true << QStringList{"AuthLoading", "Authenticated(demo@quillfen.test)"} << 1;
    }

    // This adds one CheckAuthStatusEvent to a new holder and compares the states it emits.
    void startUpSequences()
    {
        QFETCH(bool, token);
        QFETCH(bool, customer);
        QFETCH(bool, online);
        QFETCH(QStringList, expected);
        QFETCH(int, requestCount);

        if (token)
            m_fx->store(kTokenKey, stub().issueToken(kDemoEmail));
        if (customer)
            m_fx->store(kUserKey, QString::fromLatin1(kAlexJson));
        if (!online)
            m_connectivity->links = {LinkKind::none};

        const auto bloc = makeBloc();
        // A new holder starts in AuthInitial and emits nothing before the first event.
        QVERIFY(bloc->stateIs<AuthInitial>());
        // runUntil stops after the listed number of states, so a state emitted after them would
        // not appear here.
        QCOMPARE(runUntil(*bloc, [&] { bloc->add(CheckAuthStatusEvent{}); }, expected.size()), expected);
        QCOMPARE(requests().size(), requestCount);
    }

    // Each row is one sign-in event; outcome is the state text expected after AuthLoading.
    void signInSequences_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("online");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("outcome");

        QTest::newRow("accepted") << kDemoEmail << kDemoPassword << true << 0 << QByteArray()
                                  << "Authenticated(demo@quillfen.test)";
        QTest::newRow("refused") << kDemoEmail << "nope" << true << 0 << QByteArray()
                                 << "AuthError(Invalid email or password. | null | network no)";
        QTest::newRow("not verified, address from the server")
            << kPendingEmail << kDemoPassword << true << 0 << QByteArray()
            << "EmailNotVerified(pending@quillfen.test | Please verify your email address before signing in.)";
        // Without data in the 403, the holder uses the address typed at sign-in as the address to
        // verify.
        QTest::newRow("not verified, no data: the address signed in with")
            << QStringLiteral("someone@quillfen.test") << kDemoPassword << true << 403
            << QByteArray(R"({"message":"Verify first.","error_code":"email_not_verified"})")
            << "EmailNotVerified(someone@quillfen.test | Verify first.)";
        // The stub validates this itself; the errors are printed in the server's order.
        QTest::newRow("422") << "x" << "" << true << 0 << QByteArray()
                             << R"(AuthError(Please enter a valid email address. | {"email":["validation.email"],"password":["validation.required"]} | network no))";
        QTest::newRow("422 without errors") << kDemoEmail << kDemoPassword << true << 422 << QByteArray(R"({"message":"Bad."})")
                                            << "AuthError(Bad. | null | network no)";
        QTest::newRow("offline") << kDemoEmail << kDemoPassword << false << 0 << QByteArray()
                                 << "AuthError(" + kOffline + " | null | network yes)";
    }

    // Each sign-in event must give exactly AuthLoading and then the row's outcome.
    void signInSequences()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(bool, online);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, outcome);

        if (!online)
            m_connectivity->links = {};
        // A status of 0 leaves the stub to answer by itself.
        if (status)
            addFault("POST", "/auth/login", FaultRule::Status{status, body});
        const auto bloc = makeBloc();
        const QStringList expected{"AuthLoading", outcome};
        // Two states: runUntil returns as soon as the second is set.
        QCOMPARE(runUntil(*bloc, [&] { bloc->add(LoginEvent{email, password}); }, 2), expected);
    }

    // A successful registration, and a 403 that the holder turns into a plain error.
    void registrationSequences_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("accepted") << 0 << QByteArray() << "RegistrationSuccess(robin@quillfen.test)";
        // Unlike sign-in, an unverified 403 on registration becomes a plain AuthError, not
        // EmailNotVerified.
        QTest::newRow("403 not verified: a plain error")
            << 403 << QByteArray(R"({"message":"Verify first.","error_code":"email_not_verified","data":{"email":"robin@quillfen.test"}})")
            << "AuthError(Verify first. | null | network no)";
    }

    // This feeds one registration event built from robin's params to a new holder.
    void registrationSequences()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, outcome);
        if (status)
            addFault("POST", "/auth/register", FaultRule::Status{status, body});
        const auto bloc = makeBloc();
        const RegisterParams p = robin(QStringLiteral("robin@quillfen.test"), std::nullopt);
        const QStringList expected{"AuthLoading", outcome};
        QCOMPARE(runUntil(*bloc,
                          [&] {
                              // The params are passed field by field in RegisterEvent's order,
                              // gender last.
                              bloc->add(RegisterEvent{p.name, p.email, p.password, p.passwordConfirmation, p.phone,
                                                      p.country, p.city, p.address, p.gender});
                          },
                          2),
                 expected);
    }

    // Offline sign-out through the holder: no request, an Unauthenticated without a message, and
    // both keys removed.
    void signOutSequenceOffline()
    {
        m_fx->store(kTokenKey, QStringLiteral("t0ken"));
        m_fx->store(kUserKey, QString::fromLatin1(kAlexJson));
        m_connectivity->links = {};
        const auto bloc = makeBloc();
        // The Unauthenticated carries no message, so it is not taken for an expired session.
        QCOMPARE(runUntil(*bloc, [&] { bloc->add(LogoutEvent{}); }, 2), (QStringList{"AuthLoading", "Unauthenticated"}));
        QCOMPARE(requests().size(), 0);
        QCOMPARE(m_fx->stored(kTokenKey), std::nullopt);
        QCOMPARE(m_fx->stored(kUserKey), std::nullopt);
    }

    // ---- a session the server refuses ----

    // Signed in, the customer's token is revoked on the server; the next request of another
    // feature is refused: the state holder goes to Unauthenticated with the refusal's words at
    // once, the stored session is gone, and nothing more is asked of the server.
    void aRefusedSessionEndsTheState_data()
    {
        // Each row is a booking request: GET of the list, GET of private content, or POST to
        // create a booking.
        QTest::addColumn<QString>("call");
        QTest::newRow("the bookings list") << "list";
        QTest::newRow("private content") << "content";
        QTest::newRow("a booking") << "create";
    }

    // A 401 from another feature must end the holder's session at once and clear what is stored.
    void aRefusedSessionEndsTheState()
    {
        QFETCH(QString, call);
        const QString token = stub().issueToken(kDemoEmail);
        QStringList states;
        // signedInBloc starts from the stored session, so the sign-in itself makes no request.
        const auto bloc = signedInBloc(token, states);
        QCOMPARE(states, (QStringList{"AuthLoading", "Authenticated(demo@quillfen.test)"}));
        // The token is revoked only in the stub; the device still holds it, as after a revocation
        // it was not told about.
        stub().revokeToken(token);
        // Requests are cleared so that the count below sees only the booking request.
        stub().clearRequests();

        const auto outcome = bookingsCall(call);
        QVERIFY(outcome.httpError());
        QCOMPARE(outcome.httpError()->response->statusCode, 401);
        // Already there when the caller hears of the refusal.
        QCOMPARE(states, (QStringList{"AuthLoading", "Authenticated(demo@quillfen.test)", "Unauthenticated(" + kExpired + ")"}));
        // One request: no retry or refresh follows the 401.
        QCOMPARE(requests().size(), 1);
        QCOMPARE(m_fx->stored(kTokenKey), std::nullopt);
        QCOMPARE(m_fx->stored(kUserKey), std::nullopt);
    }

    // A 401 to the sign-in or registration request itself (with an older session's token still
    // stored): the customer sees that request's refusal, and nothing else happens to the state.
    void aRefusedSignInOrRegistrationIsOnlyARefusal_data()
    {
        // The 401 is answered to the sign-in request itself, or to the registration request
        // itself.
        QTest::addColumn<bool>("registration");
        QTest::newRow("sign-in") << false;
        QTest::newRow("registration") << true;
    }

    // A 401 on a sign-in or registration request is a refusal only; the session-end path must not
    // react to it.
    void aRefusedSignInOrRegistrationIsOnlyARefusal()
    {
        QFETCH(bool, registration);
        // An older token stays stored to show it is neither used nor cleared by the refusal.
        m_fx->store(kTokenKey, QStringLiteral("an-older-session"));
        // The 401 body carries its own message, but the expected state uses kExpired, the client's
        // text.
        addFault("POST", registration ? "/auth/register" : "/auth/login",
                 FaultRule::Status{401, QByteArray(R"({"message":"Unauthenticated."})")});
        const auto bloc = makeBloc();
        const RegisterParams p = robin(QStringLiteral("robin@quillfen.test"), std::nullopt);
        const QStringList states = runUntil(*bloc,
                                            [&] {
                                                if (registration)
                                                    bloc->add(RegisterEvent{p.name, p.email, p.password, p.passwordConfirmation,
                                                                            p.phone, p.country, p.city, p.address, p.gender});
                                                else
                                                    bloc->add(LoginEvent{kDemoEmail, kDemoPassword});
                                            },
                                            2);
        // AuthError and not Unauthenticated: the holder sees a refusal of the request, not the end
        // of a session.
        QCOMPARE(states, (QStringList{"AuthLoading", "AuthError(" + kExpired + " | null | network no)"}));
        // The final state is checked as well, so no later state may have replaced the AuthError.
        QCOMPARE(describe(bloc->state()), "AuthError(" + kExpired + " | null | network no)");
    }

    // A request sent with the old session's token is refused after the customer signed in again:
    // the newer session stays, stored and in the state.
    void aLateRefusalLeavesTheNewerSession()
    {
        // The old token is revoked before it is stored, so any request using it is refused.
        const QString old = stub().issueToken(kDemoEmail);
        // Revoked on the stub only; the device still holds the token.
        stub().revokeToken(old);
        m_fx->store(kTokenKey, old);
        // The 3000 ms delay holds the refused request back so the sign-in can finish first.
        addFault("GET", "/bookings", FaultRule::Delay{3000}); // room for the sign-in on a busy machine
        QStringList finished;
        // Paths are recorded in the order their replies finish, which shows which reply came
        // first.
        QObject::connect(m_client->networkAccessManager(), &QNetworkAccessManager::finished, m_client->networkAccessManager(),
                         [&finished](QNetworkReply *reply) { finished << reply->url().path(); });
        ApiClient api(m_client);
        // settleHttp starts the request now; its result is awaited only after the sign-in has
        // begun.
        auto pending = settleHttp(api.get(QStringLiteral("/bookings")));
        QVERIFY(QTest::qWaitFor([&] { return requests().size() == 1; }, 5000));

        const auto bloc = makeBloc();
        QStringList states;
        QObject::connect(bloc.get(), &BlocBase::stateChanged, bloc.get(), [&] { states << describe(bloc->state()); });
        bloc->add(LoginEvent{kDemoEmail, kDemoPassword});
        // QCoro::waitFor runs the event loop until the booking request ends, which lets the
        // sign-in finish meanwhile.
        const auto outcome = QCoro::waitFor(pending);
        QVERIFY(outcome.httpError());
        QCOMPARE(outcome.httpError()->response->statusCode, 401);
        // The sign-in ended before the refusal came.
        QCOMPARE(finished, (QStringList{"/api/v1/auth/login", "/api/v1/bookings"}));
        QCOMPARE(states, (QStringList{"AuthLoading", "Authenticated(demo@quillfen.test)"}));
        const std::optional<QString> stored = m_fx->stored(kTokenKey);
        // The stored token is new and the customer is present: the late refusal of the old token
        // left the newer session alone.
        QVERIFY(stored && *stored != old);
        QVERIFY(m_fx->stored(kUserKey));
    }

    // A sign-out is under way when a request with the same session is refused: the sign-out
    // decides (its own Unauthenticated, as after any sign-out), and is not cut short.
    void aRefusalDuringASignOutLeavesItToTheSignOut()
    {
        // A signed-in holder, then a sign-out and an unrelated 401 that overlap.
        const QString token = stub().issueToken(kDemoEmail);
        QStringList states;
        const auto bloc = signedInBloc(token, states);
        // The logout reply is delayed 2000 ms, so the sign-out is still open when the 401 arrives.
        addFault("POST", "/auth/logout", FaultRule::Delay{2000});
        // This 401 is a fault on /bookings, regardless of which token the request carries.
        addFault("GET", "/bookings", FaultRule::Status{401, QByteArray(R"({"message":"Unauthenticated."})")});
        bloc->add(LogoutEvent{});
        // The logout must reach the stub before the booking request, so the sign-out is underway
        // when the refusal comes.
        QVERIFY(QTest::qWaitFor([&] { return !stub().requests("POST", QStringLiteral("/auth/logout")).isEmpty(); }, 5000));
        const auto outcome = bookingsCall(QStringLiteral("list"));
        QVERIFY(outcome.httpError());
        QCOMPARE(outcome.httpError()->response->statusCode, 401);
        QVERIFY(QTest::qWaitFor([&] { return states.size() >= 4; }, 15000));
        // A bare Unauthenticated and exactly four states: the sign-out's own end, with no
        // expired-session state added.
        QCOMPARE(states, (QStringList{"AuthLoading", "Authenticated(demo@quillfen.test)", "AuthLoading", "Unauthenticated"}));
        QCOMPARE(m_fx->stored(kTokenKey), std::nullopt);
        QCOMPARE(m_fx->stored(kUserKey), std::nullopt);
    }

    // The start-up check of a stored session is still waiting for the server when the customer
    // signs in as someone else: the sign-in's outcome stays, on screen and on the machine.
    void startUpCheckOvertakenBySignIn()
    {
        // The stored token is the unverified customer's, with no stored customer, so the check has
        // to fetch from the server.
        m_fx->store(kTokenKey, stub().issueToken(kPendingEmail));
        // The fetch is delayed 3000 ms, so the sign-in starts and ends while the check still
        // waits.
        addFault("GET", "/auth/user", FaultRule::Delay{3000}); // room for the sign-in on a busy machine
        QStringList finished;
        // Paths are recorded as their replies finish, to show the order of the two.
        QObject::connect(m_client->networkAccessManager(), &QNetworkAccessManager::finished, m_client->networkAccessManager(),
                         [&finished](QNetworkReply *reply) { finished << reply->url().path(); });
        const auto bloc = makeBloc();
        QStringList states;
        QObject::connect(bloc.get(), &BlocBase::stateChanged, bloc.get(), [&] { states << describe(bloc->state()); });
        bloc->add(CheckAuthStatusEvent{});
        // The check's request has reached the stub before the sign-in event is added.
        QVERIFY(QTest::qWaitFor([&] { return requests().size() == 1; }, 5000));
        // The sign-in goes to the same holder that is still running the check.
        bloc->add(LoginEvent{kDemoEmail, kDemoPassword});
        // Both replies finished and the holder has shown the sign-in's state.
        QVERIFY(QTest::qWaitFor([&] { return finished.size() == 2 && states.size() >= 2; }, 10000));
        // The sign-in ended first; the check's reply came after it.
        QCOMPARE(finished, (QStringList{"/api/v1/auth/login", "/api/v1/auth/user"}));
        // Nothing more may follow: no state, and no customer written over the sign-in's.
        const auto overwritten = [&] {
            // This is true if a third state appeared or the stored customer is no longer the
            // sign-in's.
            return states.size() > 2 || m_fx->stored(kUserKey) != std::optional<QString>(QString::fromLatin1(kAlexJson));
        };
        // qWaitFor keeps the loop running for 1000 ms, so a late result of the check would have
        // time to act; false means it did not.
        QVERIFY(!QTest::qWaitFor(overwritten, 1000));
        QCOMPARE(states, (QStringList{"AuthLoading", "Authenticated(demo@quillfen.test)"}));
    }
};

// This runs without a GUI application; the core event loop drives the network replies and the
// coroutines.
QTEST_GUILESS_MAIN(TestAuthData)
#include "tst_auth_data.moc"
