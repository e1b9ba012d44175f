// The shared Qt Quick test setup does what the screen suites rely on: the `testSupport` object
// reached from QML adds stand-in faults written as JS objects, reports the requests with their
// query and body, signs the demo customer in with a token the stand-in accepts, and resets.
#include "support/quick_test_setup.h"

#include "core/di/injection.h"
#include "core/network/dio_client.h"
#include "features/auth/data/datasources/auth_local_data_source.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/tours/presentation/bloc/tour_bloc.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QTest>

using nlohmann::ordered_json;

class TestQuickTestSupport : public QObject {
    Q_OBJECT

private:
    QuickTestSetup m_setup;
    QQmlEngine *m_engine = nullptr;

    // Evaluates a JS expression in the QML context where the suites' tests run.
    QVariant qml(const QString &expression)
    {
        // A null scope object means names such as testSupport resolve only through the root
        // context, where the setup placed them.
        QQmlExpression expr(m_engine->rootContext(), nullptr, expression);
        const QVariant value = expr.evaluate();
        // An evaluation error is only logged, not failed, so the assertion on the returned value
        // decides each check.
        if (expr.hasError())
            qWarning().noquote() << expr.error().toString();
        return value;
    }

    HttpOutcome<HttpResponse> get(const QString &path, ordered_json query = nullptr)
    {
        return awaitHttp(getIt.get<DioClient>()->get(path, std::move(query)));
    }

private slots:
    void initTestCase()
    {
        // The engine is parented to the test object but is deleted explicitly in cleanupTestCase.
        // The pointer is then nulled, so the parent never deletes it a second time.
        m_engine = new QQmlEngine(this);
        m_setup.qmlEngineAvailable(m_engine);
        // This fails the whole run early if the setup did not expose testSupport to QML.
        QVERIFY(qml("typeof testSupport.reset === 'function'").toBool());
    }

    void cleanupTestCase()
    {
        delete m_engine;
        m_engine = nullptr;
    }

    // Resetting before every test keeps faults, recorded requests, a stored token and the offline
    // flag from leaking into the next test.
    void init() { qml("testSupport.reset()"); }

    // Every feature's services are registered and complete: each screen's state holder can be made.
    void everyStateHolderResolves()
    {
        const auto auth = getIt.get<AuthBloc>();
        const auto tours = getIt.get<TourBloc>();
        QVERIFY(auth && tours);
        // Both holders are closed here, since nothing else in this test ends them.
        auth->close();
        tours->close();
    }

    void faultsWrittenAsJsObjects()
    {
        QVERIFY(qml(R"(testSupport.addFault({method: "GET", path: "/tours", times: 1,
                                             action: {type: "status", status: 503}}))").toBool());
        const auto first = get(QStringLiteral("/tours"));
        QVERIFY(first.httpError());
        QCOMPARE(first.httpError()->response->statusCode, 503);
        QVERIFY(get(QStringLiteral("/tours")).value); // "times": 1

        // addFault also accepts the rule as a JSON string. A "*" path matches /tours/1, and with
        // no times the rule lasts until clearFaults.
        QVERIFY(qml(R"(testSupport.addFault('{"path": "*", "action": {"type": "status", "status": 500}}'))").toBool());
        QVERIFY(get(QStringLiteral("/tours/1")).httpError());
        qml("testSupport.clearFaults()");
        QVERIFY(get(QStringLiteral("/tours/1")).value);

        // ignoreMessage must be registered before the call that warns, or the expected warning
        // would fail the test.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused"));
        QVERIFY(!qml(R"(testSupport.addFault({path: "/tours", action: {type: "explode"}}))").toBool());
    }

    void requestsWithTheirQueryAndBody()
    {
        get(QStringLiteral("/tours"), ordered_json{{"search", "lake & hills"}, {"page", 2}});
        get(QStringLiteral("/tours/1"));
        awaitHttp(getIt.get<DioClient>()->post(QStringLiteral("/auth/login"),
                                                ordered_json{{"email", "x@y.z"}, {"password", "p"}}));

        // Path matching is exact, so the GET of /tours/1 is not counted under /tours.
        QCOMPARE(qml(R"(testSupport.requests("GET", "/tours").length)").toInt(), 1);
        QCOMPARE(qml(R"(testSupport.requests("GET", "/tours")[0].query.search)").toString(), QStringLiteral("lake & hills"));
        QCOMPARE(qml(R"(testSupport.requests("GET", "/tours")[0].query.page)").toString(), QStringLiteral("2"));
        QCOMPARE(qml(R"(testSupport.requests("POST", "/tours").length)").toInt(), 0);
        // The lowercase "post" still finds the request, so the method comparison ignores case.
        QCOMPARE(qml(R"(testSupport.requests("post", "/auth/login")[0].body.email)").toString(), QStringLiteral("x@y.z"));
        // An empty method matches any method. bodyText keeps the key order the ordered_json was
        // built with.
        QCOMPARE(qml(R"(testSupport.requests("", "/auth/login")[0].bodyText)").toString(),
                 QStringLiteral(R"({"email":"x@y.z","password":"p"})"));
        // A GET sent without a body reads back as an invalid QVariant.
        QCOMPARE(qml(R"(testSupport.requests("GET", "/tours/1")[0].body)").isValid(), false);
    }

    void demoCustomerSignedIn()
    {
        // After the reset in init, no token is stored yet.
        QVERIFY(!qml("testSupport.hasStoredToken()").toBool());
        QVERIFY(qml("testSupport.signInDemoCustomer()").toBool());
        QVERIFY(qml("testSupport.hasStoredToken()").toBool());
        // The stand-in accepts the stored token, and the stored record reads back as the app's.
        const auto user = get(QStringLiteral("/auth/user"));
        QVERIFY(user.value);
        QCOMPARE(user.value->statusCode, 200);
        const auto cached = QCoro::waitFor(getIt.get<AuthLocalDataSource>()->getCachedUser());
        QVERIFY(cached);
        QCOMPARE(cached->email, QStringLiteral("demo@quillfen.test"));

        QVERIFY(!qml(R"(testSupport.signIn("nobody@quillfen.test"))").toBool());
    }

    void resetGoesBackToTheStart()
    {
        qml("testSupport.signInDemoCustomer()");
        qml(R"(testSupport.addFault({path: "*", action: {type: "status", status: 500}}))");
        qml("testSupport.setOnline(false)");
        get(QStringLiteral("/tours"));
        qml("testSupport.reset()");
        QVERIFY(!qml("testSupport.hasStoredToken()").toBool());
        QCOMPARE(qml(R"(testSupport.requests("", "/tours").length)").toInt(), 0);
        QVERIFY(get(QStringLiteral("/tours")).value);
        QVERIFY(m_setup.environment().link->online);
    }
};

QTEST_MAIN(TestQuickTestSupport)
#include "tst_quick_test_support.moc"
