// The application's one session holder as the screens see it (AuthSession): created at its first
// lookup and not before (starting the app does not create it), then sent CheckAuthStatusEvent on
// the next turn of the loop; every state's fields as properties; the actions as events. Also the
// session services that init registers, and what the first AuthBloc lookup creates.
#include "core/di/injection.h"
#include "core/network/api_client.h"
#include "core/network/dio_client.h"
#include "core/network/network_info.h"
#include "core/platform/channels.h"
#include "core/platform/connectivity_checker.h"
#include "core/platform/secure_key_store.h"
#include "features/auth/data/datasources/auth_local_data_source.h"
#include "features/auth/data/datasources/auth_remote_data_source.h"
#include "features/auth/domain/usecases/check_auth_status_usecase.h"
#include "features/auth/domain/usecases/get_current_user_usecase.h"
#include "features/auth/domain/usecases/login_usecase.h"
#include "features/auth/domain/usecases/logout_usecase.h"
#include "features/auth/domain/usecases/register_usecase.h"
#include "features/auth/presentation/bloc/auth_session.h"
#include "integration/platform_test_helpers.h"
#include "main.h"
#include "support/fake_auth_repository.h"
#include "support/memory_preferences.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

using nlohmann::ordered_json;

namespace {

// The fields left unset keep Customer's defaults. propertiesFollowTheState reads these back as an
// empty phone, an unverified email and the status "pending".
Customer sam()
{
    Customer c;
    c.id = 2;
    c.name = QStringLiteral("Sam Pending");
    c.email = QStringLiteral("pending@quillfen.test");
    c.country = QStringLiteral("France");
    c.city = QStringLiteral("Lyon");
    c.gender = QStringLiteral("female");
    return c;
}

// Members are built in declaration order, so repository and created exist before session. The
// factory runs only at the first lookup, never during construction.
struct Session {
    // All five use cases share this one fake, so its calls list records the order of every
    // operation.
    std::shared_ptr<FakeAuthRepository> repository = std::make_shared<FakeAuthRepository>();
    // Owns the gates, while the repository keeps only raw pointers to them.
    std::map<QString, std::unique_ptr<AuthGate>> gates;
    // Counts factory calls, which shows when the holder is created and that it is created only
    // once.
    int created = 0;
    AuthSession session{[this] {
        ++created;
        return std::make_shared<AuthBloc>(
            std::make_shared<LoginUseCase>(repository), std::make_shared<RegisterUseCase>(repository),
            std::make_shared<LogoutUseCase>(repository), std::make_shared<GetCurrentUserUseCase>(repository),
            std::make_shared<CheckAuthStatusUseCase>(repository));
    }};

    void hold(const QString &operation)
    {
        // propertiesFollowTheState shows that a held operation stays in Loading until its gate is
        // opened and the loop settles.
        gates[operation] = std::make_unique<AuthGate>();
        repository->gates[operation] = gates[operation].get();
    }
    // Lets queued work (the start-up check, resumed operations) run.
    static void settle()
    {
        // Runs a fixed number of event-loop passes instead of waiting on a condition, so callers
        // check the state directly afterwards.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
};

// The keychain and the connectivity query, in memory.
void installMemoryPlatform(engine::ChannelMessenger &messenger, QVariantMap &keychain)
{
    // The handler captures the map by reference, so the test sees every write, and a clear()
    // empties the store the app reads. A read of an absent key answers with an invalid QVariant,
    // and any method other than read or write removes the key.
    messenger.setMethodHandler(channels::kSecureStorage,
                               [&keychain](QString method, QVariant arguments) -> QCoro::Task<engine::MethodResult> {
        const QVariantMap args = arguments.toMap();
        const QString key = args.value(QStringLiteral("key")).toString();
        if (method == QLatin1String("read"))
            co_return engine::MethodResult::success(keychain.value(key));
        if (method == QLatin1String("write"))
            keychain.insert(key, args.value(QStringLiteral("value")));
        else
            keychain.remove(key);
        co_return engine::MethodResult::success();
    });
    // Always reports "none", so the app sees no network link.
    messenger.setMethodHandler(channels::kConnectivity, [](QString, QVariant) -> QCoro::Task<engine::MethodResult> {
        co_return engine::MethodResult::success(QStringList{QStringLiteral("none")});
    });
}

} // namespace

class TestAuthSession : public QObject {
    Q_OBJECT

private slots:
    void createdAtTheFirstLookupThenChecksTheSession()
    {
        Session s;
        // Building Session only stores the factory; nothing is created yet.
        QCOMPARE(s.created, 0);
        QVERIFY(!s.session.isCreated());

        // The first reader creates the holder and still reads the initial state.
        QCOMPARE(s.session.status(), AuthSession::Initial);
        QCOMPARE(s.created, 1);
        // The start-up check is queued, not run, at creation, so the repository has not been
        // called.
        QVERIFY(s.repository->calls.isEmpty());

        QSignalSpy changes(&s.session, &AuthSession::stateChanged);
        // The queued CheckAuthStatusEvent runs here, and the fake finds nothing stored, so the
        // session ends Unauthenticated.
        Session::settle();
        QCOMPARE(s.repository->calls, QStringList{"checkAuthStatus"});
        QCOMPARE(s.session.status(), AuthSession::Unauthenticated);
        QCOMPARE(changes.count(), 2); // AuthLoading, Unauthenticated
        QCOMPARE(s.created, 1);
        // authBloc hands out the one instance the factory made, and created stays 1.
        QVERIFY(s.session.authBloc() == s.session.authBloc());
    }

    void anActionIsALookupToo()
    {
        Session s;
        s.repository->loginResult = CustomerResult::right(sam());
        // With no gate held, the fake answers at once, so the login completes inside this call.
        s.session.login(QStringLiteral("pending@quillfen.test"), QStringLiteral("pw"));
        QCOMPARE(s.created, 1);
        // The start-up check goes first; the sign-in, newer, has the last word.
        QCOMPARE(s.repository->calls, (QStringList{"checkAuthStatus", "login"}));
        QCOMPARE(s.session.status(), AuthSession::Authenticated);
        // Settling starts nothing new: the check is not repeated and does not overwrite the newer
        // Authenticated state.
        Session::settle();
        QCOMPARE(s.repository->calls, (QStringList{"checkAuthStatus", "login"}));
        QCOMPARE(s.session.status(), AuthSession::Authenticated);
    }

    void propertiesFollowTheState()
    {
        Session s;
        // The gate must be in place before login, or the login would finish at once.
        s.hold(QStringLiteral("login"));
        s.repository->loginResult = CustomerResult::right(sam());
        s.session.login(QStringLiteral("pending@quillfen.test"), QStringLiteral("pw"));
        QCOMPARE(s.session.status(), AuthSession::Loading);
        QVERIFY(s.session.isBusy());
        QVERIFY(!s.session.hasCustomer());
        QCOMPARE(s.session.customerName(), QString());

        // Opening the gate lets the held login resume, and settle gives it the loop passes it
        // needs.
        s.gates.at(QStringLiteral("login"))->open();
        Session::settle();
        QCOMPARE(s.session.status(), AuthSession::Authenticated);
        QVERIFY(!s.session.isBusy());
        QVERIFY(s.session.hasCustomer());
        QCOMPARE(s.session.customerId(), qint64(2));
        QCOMPARE(s.session.customerName(), QStringLiteral("Sam Pending"));
        QCOMPARE(s.session.customerEmail(), QStringLiteral("pending@quillfen.test"));
        // An unset phone reads as an empty QString.
        QCOMPARE(s.session.customerPhone(), QString());
        QCOMPARE(s.session.customerCountry(), QStringLiteral("France"));
        QCOMPARE(s.session.customerCity(), QStringLiteral("Lyon"));
        QCOMPARE(s.session.customerGender(), QStringLiteral("female"));
        QCOMPARE(s.session.customerEmailVerified(), false);
        QCOMPARE(s.session.customerStatus(), QStringLiteral("pending"));
        QCOMPARE(s.session.errorMessage(), QString());

        // A refused sign-in: the message, the field errors in the server's order, no customer.
        ordered_json errors = ordered_json::object();
        errors["password"] = ordered_json::array({"validation.min"});
        errors["email"] = "The email has already been taken.";
        // Clears the fake's gates so the later logins finish at once. The old gate stays in
        // s.gates.
        s.repository->gates.clear();
        s.repository->loginResult = CustomerResult::left(ValidationFailure(QStringLiteral("The value is too short."), errors));
        s.session.login(QStringLiteral("x"), QStringLiteral("y"));
        QCOMPARE(s.session.status(), AuthSession::Error);
        QVERIFY(!s.session.hasCustomer());
        QCOMPARE(s.session.errorMessage(), QStringLiteral("The value is too short."));
        QVERIFY(!s.session.isNetworkError());
        const QVariantList fields = s.session.fieldErrors();
        QCOMPARE(fields.size(), 2);
        QCOMPARE(fields[0].toMap().value("field").toString(), QStringLiteral("password"));
        // A single text message becomes a one-element messages list.
        QCOMPARE(fields[1].toMap().value("messages").toStringList(), QStringList{"The email has already been taken."});

        s.repository->loginResult = CustomerResult::left(NetworkFailure(QStringLiteral("offline")));
        s.session.login(QStringLiteral("x"), QStringLiteral("y"));
        QVERIFY(s.session.isNetworkError());
        // The field errors of the earlier refusal do not carry over into a network error.
        QVERIFY(s.session.fieldErrors().isEmpty());

        s.repository->loginResult = CustomerResult::left(EmailNotVerifiedFailure(QStringLiteral("Verify first.")));
        s.session.login(QStringLiteral("sam@quillfen.test"), QStringLiteral("y"));
        QCOMPARE(s.session.status(), AuthSession::EmailNotVerified);
        // unverifiedEmail is the address passed to login; the failure carries only the message.
        QCOMPARE(s.session.unverifiedEmail(), QStringLiteral("sam@quillfen.test"));
        QCOMPARE(s.session.errorMessage(), QStringLiteral("Verify first."));

        s.repository->registerResult = CustomerResult::right(sam());
        s.session.registerCustomer("Sam", "sam@quillfen.test", "p", "p", "1", "FR", "Lyon", "", "");
        QCOMPARE(s.session.status(), AuthSession::RegistrationSuccess);
        // The state holds the customer the repository returned, not the one entered, so the email
        // is Sam's stored one.
        QCOMPARE(s.session.customerEmail(), QStringLiteral("pending@quillfen.test"));

        s.session.logout();
        QCOMPARE(s.session.status(), AuthSession::Unauthenticated);
        QVERIFY(!s.session.hasCustomer());
    }

    void registrationGender_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<std::optional<QString>>("sent");
        // An empty choice is sent as no gender at all, not as an empty string.
        QTest::newRow("nothing chosen") << QString() << std::optional<QString>();
        QTest::newRow("chosen") << "male" << std::optional<QString>(QStringLiteral("male"));
    }

    void registrationGender()
    {
        QFETCH(QString, chosen);
        QFETCH(std::optional<QString>, sent);
        Session s;
        s.repository->registerResult = CustomerResult::right(sam());
        // The password and confirmation differ, yet they are forwarded as given; the session does
        // not compare them.
        s.session.registerCustomer("Sam", "sam@quillfen.test", "pw1", "pw2", "0123", "France", "Lyon", "Rue", chosen);
        const RegisterParams expected{"Sam", "sam@quillfen.test", "pw1", "pw2", "0123", "France", "Lyon", "Rue", sent};
        // The whole RegisterParams is compared, so each of the nine values must arrive in its own
        // position.
        QVERIFY(s.repository->lastRegister == expected);
    }

    void fieldErrorList_data()
    {
        QTest::addColumn<QByteArray>("errors");
        QTest::addColumn<QString>("expected"); // field: messages joined by " / "; fields by "; "
        // A null or a non-object gives an empty list.
        QTest::newRow("none") << QByteArray("null") << QString();
        QTest::newRow("not an object") << QByteArray(R"(["email"])") << QString();
        QTest::newRow("lists, in order") << QByteArray(R"({"name":["validation.required"],"email":["a","b"]})")
                                         << "name: validation.required; email: a / b";
        QTest::newRow("single text") << QByteArray(R"({"email":"taken"})") << "email: taken";
        // Non-text values are written as compact JSON. For example, age 5 gives "age: 5", x
        // [1,{"k":"v"}] gives two messages, and an empty list leaves "y: " with no messages.
        QTest::newRow("other values as JSON") << QByteArray(R"({"age":5,"x":[1,{"k":"v"}],"y":[]})")
                                              << R"(age: 5; x: 1 / {"k":"v"}; y: )";
    }

    void fieldErrorList()
    {
        QFETCH(QByteArray, errors);
        QFETCH(QString, expected);
        QStringList lines;
        // toFieldErrorList is static, so it works without creating the holder.
        for (const QVariant &entry : AuthSession::toFieldErrorList(ordered_json::parse(errors.toStdString()))) {
            const QVariantMap map = entry.toMap();
            lines << map.value("field").toString() + ": " + map.value("messages").toStringList().join(" / ");
        }
        QCOMPARE(lines.join("; "), expected);
    }

    // init registers the session services; starting the app creates none of them; the first
    // QML lookup of the session creates the whole chain, once.
    void theAppCreatesTheHolderOnlyWhenAScreenLooksItUp()
    {
        engine::ChannelMessenger messenger;
        MemoryPreferences preferences;
        preferences.install(messenger);
        QVariantMap keychain;
        // The platform handlers must be installed before init, so the app's platform calls are
        // answered from memory.
        installMemoryPlatform(messenger, keychain);
        QVERIFY(!outcomeOf(init(&messenger)).error);

        // init only registers these services; none of them is checked as created here.
        for (const bool registered : {getIt.isRegistered<AuthRemoteDataSource>(), getIt.isRegistered<AuthLocalDataSource>(),
                                      getIt.isRegistered<AuthRepository>(), getIt.isRegistered<LoginUseCase>(),
                                      getIt.isRegistered<RegisterUseCase>(), getIt.isRegistered<LogoutUseCase>(),
                                      getIt.isRegistered<GetCurrentUserUseCase>(), getIt.isRegistered<CheckAuthStatusUseCase>(),
                                      getIt.isRegistered<AuthBloc>()})
            QVERIFY(registered);

        QQmlEngine engine;
        app::ensureInitialized(&engine, QUILLFEN_BUNDLE_DIR);
        QQuickWindow window;
        window.resize(375, 812);
        QQuickItem *shell = MyApp().build(&engine, window.contentItem());
        QVERIFY(shell);
        // After a loop pass, building the shell has still looked up neither the session nor the
        // services behind it.
        QCoreApplication::processEvents();
        QVERIFY(!AuthSession::instance()->isCreated());
        QVERIFY(!getIt.isCreated<AuthRepository>());
        QVERIFY(!getIt.isCreated<SecureKeyStore>());

        QQmlComponent reader(&engine);
        // Reading AuthSession.status from QML is the first lookup, and it creates the holder.
        reader.setData("import QtQml\nimport Quillfen\nQtObject { property int status: AuthSession.status }", QUrl());
        std::unique_ptr<QObject> object(reader.create());
        QVERIFY2(object, qPrintable(reader.errorString()));
        // Like the first C++ reader, the binding still sees Initial at creation.
        QCOMPARE(object->property("status").toInt(), int(AuthSession::Initial));
        QVERIFY(AuthSession::instance()->isCreated());
        // The first lookup creates the whole chain, from the key store and network client up to
        // the use cases.
        for (const bool created : {getIt.isCreated<SecureKeyStore>(), getIt.isCreated<DioClient>(),
                                   getIt.isCreated<AuthRemoteDataSource>(), getIt.isCreated<AuthLocalDataSource>(),
                                   getIt.isCreated<ConnectivityChecker>(), getIt.isCreated<NetworkInfo>(),
                                   getIt.isCreated<AuthRepository>(), getIt.isCreated<LoginUseCase>(),
                                   getIt.isCreated<RegisterUseCase>(), getIt.isCreated<LogoutUseCase>(),
                                   getIt.isCreated<GetCurrentUserUseCase>(), getIt.isCreated<CheckAuthStatusUseCase>()})
            QVERIFY(created);
        // ApiClient is registered but does not belong to the chain, so it stays uncreated.
        QVERIFY(!getIt.isCreated<ApiClient>());

        // Nothing stored: the check ends signed out, and the binding follows.
        QTRY_COMPARE(object->property("status").toInt(), int(AuthSession::Unauthenticated));

        // The locator's AuthBloc is a factory; the screens all share the session's one instance.
        const auto a = getIt.get<AuthBloc>();
        const auto b = getIt.get<AuthBloc>();
        QVERIFY(a != b);
        // The session holds its own bloc instead of one taken from the locator.
        QVERIFY(AuthSession::instance()->authBloc() != a);
        // The QML singleton factory returns the existing instance instead of making a second one.
        QCOMPARE(AuthSession::create(&engine, &engine), AuthSession::instance());

        // A sign-in through QML reaches the same holder.
        keychain.clear();
        // Calls login by name, as QML would, so login must be invokable through the meta-object
        // system.
        QMetaObject::invokeMethod(AuthSession::instance(), "login", Q_ARG(QString, "a@b.c"), Q_ARG(QString, "pw"));
        // Offline (the memory connectivity reports no link): a network error, no request.
        QTRY_COMPARE(object->property("status").toInt(), int(AuthSession::Error));
        QVERIFY(AuthSession::instance()->isNetworkError());
        // The shell is deleted explicitly before the window and engine go out of scope.
        delete shell;
    }
};

// Uses QTEST_MAIN rather than the GUI-less variant because the last test creates a QQuickWindow,
// which needs a GUI application object.
QTEST_MAIN(TestAuthSession)
#include "tst_auth_session.moc"
