// The stand-in API over real HTTP on loopback: the account endpoints, bearer tokens, every
// fault action, the control routes, request recording, persistence and TLS.
#include "api_stub_server.h"
#include "stub_router.h"

#include <QFile>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

#include <memory>

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

// Lets FaultRule travel in a QVariant, which QTest data columns need so faults_data can carry
// whole rules in a column.
Q_DECLARE_METATYPE(FaultRule)

namespace {

// Seeded account that signs in with demoPassword; loginSuccess expects it as customer id 1, active
// and verified.
const QString demoEmail = QStringLiteral("demo@quillfen.test");
const QString demoPassword = QStringLiteral("Demo-ride-2026");
// Seeded account whose e-mail is unverified: the right password (demoPassword) answers 403 until
// markEmailVerified or the verify-email control route flips it.
const QString pendingEmail = QStringLiteral("pending@quillfen.test");

// Everything send() read off one reply, copied out before the reply is deleted so the test can
// inspect it afterwards.
struct HttpResult
{
    // False when the reply did not finish within send()'s 10-second wait; faults checks it so a
    // hang fails the test instead of passing as an empty result.
    bool finished = false;
    // Transport outcome: OperationCanceledError when the client's transfer timeout cut the request
    // off, SslHandshakeFailedError for a refused certificate, NoError whenever an HTTP answer
    // arrived.
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    // Stays 0 when no status line arrived, as for the silent fault cases and the TLS refusal.
    int status = 0;
    QByteArray contentType;
    QByteArray body;
    QList<QNetworkReply::RawHeaderPair> headers;

    // Parses without throwing: invalid or empty bodies yield a discarded value, which tests check
    // with is_discarded().
    Json json() const { return Json::parse(body.constData(), body.constData() + body.size(), nullptr, false); }
    // The body re-serialised compactly, keys in the order received.
    QByteArray compact() const { return QByteArray::fromStdString(json().dump()); }
};

// Compact serialisation used to compare JSON as bytes, so key order and value types both count in
// QCOMPARE.
QByteArray dump(const Json &json)
{
    return QByteArray::fromStdString(json.dump());
}

// Complete, valid registration body; tests copy it and spoil single fields to trigger one
// validation error at a time. The blank address comes back as null (registerVerifyLogin).
Json registration(const QString &email)
{
    return Json{{"name", "Robin Hill"},
                {"email", email.toStdString()},
                {"password", "Secret-pass1"},
                {"password_confirmation", "Secret-pass1"},
                {"phone", "+33 6 12 34 56 78"},
                {"country", "France"},
                {"city", "Annecy"},
                {"address", ""}};
}

} // namespace

// init() builds a fresh server for every test function and data row and cleanup() destroys it, so
// registrations, faults, tokens and lifetimes never leak from one case into the next.
class TstApiStubServer : public QObject
{
    Q_OBJECT

private:
    // One manager for the whole run; it reuses connections between requests, which is why the TLS
    // test clears its connection cache.
    QNetworkAccessManager m_nam;
    // Replaced per test; dataSurvivesARestart also swaps it mid-test to restart the server.
    std::unique_ptr<ApiStubServer> m_stub;

    // One request for send(): a null body sends no payload, an empty token sends no Authorization
    // header, a zero timeout keeps the client's default.
    struct Call
    {
        Call(QByteArray method, QUrl url, QByteArray body = {}, QString token = {},
             int clientTimeoutMs = 0, std::optional<QSslConfiguration> ssl = std::nullopt)
            : method(std::move(method)), url(std::move(url)), body(std::move(body)),
              token(std::move(token)), clientTimeoutMs(clientTimeoutMs), ssl(std::move(ssl))
        {
        }
        QByteArray method;
        QUrl url;
        QByteArray body;
        QString token;
        // Milliseconds before the client abandons the transfer; faults uses 400 so delays and
        // silent servers end quickly as OperationCanceledError.
        int clientTimeoutMs = 0;
        // Set only when the request needs TLS settings other than the manager's defaults.
        std::optional<QSslConfiguration> ssl;
    };

    // Runs a request synchronously: starts it, waits in a nested event loop through QSignalSpy for
    // up to 10 s, copies what arrived, aborts anything unfinished and schedules deletion. Every
    // request carries the JSON content type, Accept and Accept-Language headers, which
    // recordsWhatTheClientSent finds on the server side.
    HttpResult send(const Call &call)
    {
        QNetworkRequest request(call.url);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        request.setRawHeader("Accept", "application/json");
        request.setRawHeader("Accept-Language", "en");
        if (!call.token.isEmpty())
            request.setRawHeader("Authorization", "Bearer " + call.token.toLatin1());
        if (call.clientTimeoutMs > 0)
            request.setTransferTimeout(call.clientTimeoutMs);
        if (call.ssl)
            request.setSslConfiguration(*call.ssl);
        // A null body picks the overload without data; api() defaults to a default-constructed,
        // therefore null, QByteArray, so GET and DELETE go out with no payload.
        QNetworkReply *reply = call.body.isNull()
            ? m_nam.sendCustomRequest(request, call.method)
            : m_nam.sendCustomRequest(request, call.method, call.body);
        // The isFinished() check below covers a reply that completed before this spy was
        // connected, whose signal the spy would never see.
        QSignalSpy finished(reply, &QNetworkReply::finished);
        HttpResult result;
        // Without the isFinished() test, an already finished reply would make the wait sit out the
        // full 10 s and report false.
        result.finished = reply->isFinished() || finished.wait(10000);
        result.error = reply->error();
        result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Read as raw bytes, so any parameter such as a charset would make the tests' exact
        // "application/json" comparisons fail.
        result.contentType = reply->rawHeader("Content-Type");
        result.headers = reply->rawHeaderPairs();
        // A reply that failed or was aborted before opening has nothing to read.
        if (reply->isOpen())
            result.body = reply->readAll();
        // A reply still running after the wait is aborted so it cannot complete later inside
        // another test.
        if (!reply->isFinished())
            reply->abort();
        reply->deleteLater();
        return result;
    }

    // Splits off the query before setting the path, since setPath would percent-encode '?' into
    // the path. Example: "/tours?page=2" on base path "/api/v1" gives path "/api/v1/tours" and
    // query "page=2". StrictMode takes the query text as already encoded, so "%2B" stays an
    // escaped '+'.
    QUrl apiUrl(const QString &path) const
    {
        QUrl url = m_stub->baseUrl();
        const int query = path.indexOf(u'?');
        url.setPath(url.path() + (query < 0 ? path : path.left(query)));
        if (query >= 0)
            url.setQuery(path.mid(query + 1), QUrl::StrictMode);
        return url;
    }
    // Server root without the API prefix: used for control routes and for paths that must miss the
    // API.
    QUrl rootUrl(const QString &path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_stub->port()).arg(path));
    }

    HttpResult api(const QByteArray &method, const QString &path, const QByteArray &body = {},
                   const QString &token = {})
    {
        return send({method, apiUrl(path), body, token});
    }
    HttpResult post(const QString &path, const Json &body, const QString &token = {})
    {
        return api("POST", path, dump(body), token);
    }
    HttpResult login(const QString &email, const QString &password)
    {
        return post(QStringLiteral("/auth/login"),
                    Json{{"email", email.toStdString()}, {"password", password.toStdString()}});
    }
    // Control routes sit at the server root and are sent without a token.
    HttpResult control(const QByteArray &method, const QString &path, const QByteArray &body = {})
    {
        return send({method, rootUrl(path), body});
    }

private slots:
    // No proxy, so a system proxy setting cannot intercept loopback traffic; manual redirects
    // report any 3xx as-is instead of following it.
    void initTestCase()
    {
        m_nam.setProxy(QNetworkProxy::NoProxy);
        m_nam.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    }

    // listen() must bind before any request; the comparison pins the base URL shape that apiUrl
    // and rootUrl assume.
    void init()
    {
        m_stub = std::make_unique<ApiStubServer>();
        QVERIFY(m_stub->listen());
        QCOMPARE(m_stub->baseUrl(),
                 QUrl(QStringLiteral("http://127.0.0.1:%1/api/v1").arg(m_stub->port())));
    }

    void cleanup() { m_stub.reset(); }

    // ---- sign-in -------------------------------------------------------------------------------

    void loginSuccess()
    {
        const HttpResult reply = login(demoEmail, demoPassword);
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.contentType, QByteArrayLiteral("application/json"));
        Json body = reply.json();
        QCOMPARE(dump(body["success"]), dump(Json(true)));
        QVERIFY(body["message"].is_string());
        Json &data = body["data"];
        // Checks order as well as names: data holds exactly customer, token and token_type, in
        // that order, since ordered_json keeps keys as received.
        QCOMPARE(dump(Json::array({"customer", "token", "token_type"})),
                 dump([&] { Json keys = Json::array(); for (auto &[k, v] : data.items()) keys.push_back(k); return keys; }()));
        // The seeded customer's full public profile in field order; no password fields appear in
        // it.
        QCOMPARE(dump(data["customer"]),
                 dump(Json{{"id", 1}, {"name", "Alex Rider"}, {"email", "demo@quillfen.test"},
                           {"phone", "+44 20 7946 0958"}, {"country", "United Kingdom"},
                           {"address", "221 Harbour Road"}, {"city", "Bristol"},
                           {"date_of_birth", "1990-04-12"}, {"gender", "male"},
                           {"email_verified", true}, {"status", "active"}}));
        QCOMPARE(dump(data["token_type"]), dump(Json("Bearer")));
        const QString token = QString::fromStdString(data["token"].get<std::string>());
        // Tokens are at least 40 characters, and each sign-in issues a new one, so a second login
        // gives a different token.
        QVERIFY(token.size() >= 40);
        QVERIFY(token != login(demoEmail, demoPassword).json()["data"]["token"].get<std::string>().c_str());

        // The token opens the protected route, which returns the same profile the sign-in
        // returned.
        const HttpResult user = api("GET", QStringLiteral("/auth/user"), {}, token);
        QCOMPARE(user.status, 200);
        QCOMPARE(dump(user.json()["success"]), dump(Json(true)));
        QCOMPARE(dump(user.json()["data"]), dump(data["customer"]));
    }

    void loginRefused_data()
    {
        // Each row: raw request body, expected status and expected body in compact form.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("expected");

        // Wrong credentials answer 200 with success false, not an HTTP error, and the same text
        // for a wrong password and an unknown address, so the two cannot be told apart.
        const QByteArray wrong = R"({"success":false,"message":"Invalid email or password."})";
        QTest::newRow("wrong password")
            << dump({{"email", "demo@quillfen.test"}, {"password", "Demo-ride-2027"}}) << 200 << wrong;
        QTest::newRow("unknown e-mail")
            << dump({{"email", "nobody@quillfen.test"}, {"password", "Demo-ride-2026"}}) << 200 << wrong;
        // Passwords are not trimmed: a trailing blank makes it wrong.
        QTest::newRow("password with a trailing blank")
            << dump({{"email", "demo@quillfen.test"}, {"password", "Demo-ride-2026 "}}) << 200 << wrong;
        // Verification is checked only after the password matches: the right password gives 403
        // with error_code email_not_verified, the wrong one (next row) the plain wrong-credentials
        // reply.
        QTest::newRow("unverified account")
            << dump({{"email", "pending@quillfen.test"}, {"password", "Demo-ride-2026"}}) << 403
            << QByteArray(R"({"success":false,"message":"Please verify your email address before signing in.",)"
                          R"("error_code":"email_not_verified","data":{"email":"pending@quillfen.test"}})");
        QTest::newRow("unverified account, wrong password")
            << dump({{"email", "pending@quillfen.test"}, {"password", "nope-nope"}}) << 200 << wrong;
        // Fields come in the order they are checked, not sorted.
        QTest::newRow("nothing sent") << QByteArray() << 422
            << QByteArray(R"({"message":"The given data was invalid.","errors":)"
                          R"({"email":["validation.required"],"password":["validation.required"]}})");
        // The e-mail is trimmed before the required check, so three blanks count as missing;
        // password "x" passes because sign-in applies no length rule.
        QTest::newRow("password only, empty e-mail")
            << dump({{"password", "x"}, {"email", "   "}}) << 422
            << QByteArray(R"({"message":"The given data was invalid.","errors":{"email":["validation.required"]}})");
        // One error per field: a value that is not an address fails validation.email, and the
        // absent password is reported as required.
        QTest::newRow("not an e-mail, no password")
            << dump({{"email", "demo"}}) << 422
            << QByteArray(R"({"message":"The given data was invalid.","errors":)"
                          R"({"email":["validation.email"],"password":["validation.required"]}})");
        // Non-string values fail validation.string rather than required or email.
        QTest::newRow("wrong types")
            << dump({{"email", 5}, {"password", true}}) << 422
            << QByteArray(R"({"message":"The given data was invalid.","errors":)"
                          R"({"email":["validation.string"],"password":["validation.string"]}})");
        // An unparsable body answers 400, not 422, and carries no errors object.
        QTest::newRow("body is not JSON") << QByteArray("{email") << 400
            << QByteArray(R"({"message":"The request body is not valid JSON."})");
    }

    // Posts the raw row body untouched, so rows can send invalid JSON or nothing at all.
    void loginRefused()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QByteArray, expected);
        const HttpResult reply = api("POST", QStringLiteral("/auth/login"), body);
        QCOMPARE(reply.status, status);
        QCOMPARE(reply.contentType, QByteArrayLiteral("application/json"));
        // compact() re-serialises, so the server's whitespace does not matter but its key order
        // does.
        QCOMPARE(reply.compact(), expected);
    }

    // ---- registration --------------------------------------------------------------------------

    void registerVerifyLogin()
    {
        const QString email = QStringLiteral("robin@quillfen.test");
        // gender is optional; setting it here checks that it is stored and echoed.
        Json body = registration(email);
        body["gender"] = "female";
        // New registrations answer 201; on a fresh server the next id is 3.
        const HttpResult created = post(QStringLiteral("/auth/register"), body);
        QCOMPARE(created.status, 201);
        Json reply = created.json();
        QCOMPARE(dump(reply["success"]), dump(Json(true)));
        // Blank address and absent date of birth come back as null; the account starts pending and
        // unverified.
        QCOMPARE(dump(reply["data"]["customer"]),
                 dump(Json{{"id", 3}, {"name", "Robin Hill"}, {"email", "robin@quillfen.test"},
                           {"phone", "+33 6 12 34 56 78"}, {"country", "France"}, {"address", nullptr},
                           {"city", "Annecy"}, {"date_of_birth", nullptr}, {"gender", "female"},
                           {"email_verified", false}, {"status", "pending"}}));
        // The token that comes with the registration is a working one.
        const QString token = QString::fromStdString(reply["data"]["token"].get<std::string>());
        QCOMPARE(dump(api("GET", QStringLiteral("/auth/user"), {}, token).json()["data"]["email"]),
                 dump(Json("robin@quillfen.test")));

        // A fresh registration cannot sign in until it is verified: 403.
        QCOMPARE(login(email, QStringLiteral("Secret-pass1")).status, 403);
        // The control route finds the account although the address differs in the case of its
        // first letter.
        QCOMPARE(control("POST", QStringLiteral("/_stub/verify-email"),
                         dump({{"email", "Robin@quillfen.test"}})).status, 200);
        const HttpResult signedIn = login(email, QStringLiteral("Secret-pass1"));
        QCOMPARE(signedIn.status, 200);
        QCOMPARE(dump(signedIn.json()["data"]["customer"]["status"]), dump(Json("active")));
        QCOMPARE(dump(signedIn.json()["data"]["customer"]["email_verified"]), dump(Json(true)));

        // Unknown address: 404 over HTTP, false from the in-process call.
        QCOMPARE(control("POST", QStringLiteral("/_stub/verify-email"),
                         dump({{"email", "ghost@quillfen.test"}})).status, 404);
        // The in-process call verifies the seeded pending account, which then signs in with
        // demoPassword.
        QVERIFY(m_stub->markEmailVerified(pendingEmail));
        QCOMPARE(login(pendingEmail, demoPassword).status, 200);
        QVERIFY(!m_stub->markEmailVerified(QStringLiteral("ghost@quillfen.test")));
    }

    void registerRefused_data()
    {
        // Each row gives a body that must be refused with 422 and the exact errors object
        // expected.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("errors");

        // The duplicate check ignores case: this differs from the seeded address only in capitals.
        Json taken = registration(QStringLiteral("Demo@Quillfen.test"));
        QTest::newRow("e-mail taken, other case")
            << dump(taken) << QByteArray(R"({"email":["The email has already been taken."]})");
        // Field errors appear in the order the server checks fields; address, date of birth and
        // gender are never required.
        QTest::newRow("nothing sent") << QByteArray("{}")
            << QByteArray(R"({"name":["validation.required"],"email":["validation.required"],)"
                          R"("password":["validation.required"],"phone":["validation.required"],)"
                          R"("country":["validation.required"],"city":["validation.required"]})");
        // Blanks count as missing, whether spaces or an empty string.
        Json blanks = registration(QStringLiteral("new@quillfen.test"));
        blanks["name"] = "   ";
        blanks["city"] = "";
        QTest::newRow("blank name and city")
            << dump(blanks)
            << QByteArray(R"({"name":["validation.required"],"city":["validation.required"]})");
        // All failing rules of a field are reported: the short password gets min and confirmed,
        // since the confirmation still holds the original.
        Json password = registration(QStringLiteral("taken@"));
        password["password"] = "short";
        QTest::newRow("bad e-mail, short unconfirmed password")
            << dump(password)
            << QByteArray(R"({"email":["validation.email"],"password":["validation.min","validation.confirmed"]})");
        // A missing confirmation is reported as confirmed, not as required.
        Json noConfirmation = registration(QStringLiteral("new@quillfen.test"));
        noConfirmation.erase("password_confirmation");
        QTest::newRow("no confirmation")
            << dump(noConfirmation) << QByteArray(R"({"password":["validation.confirmed"]})");
        // gender accepts only a fixed set of values and "other" is not among them; a numeric phone
        // fails as not a string.
        Json gender = registration(QStringLiteral("new@quillfen.test"));
        gender["gender"] = "other";
        gender["phone"] = 612345678;
        QTest::newRow("phone as a number, unknown gender")
            << dump(gender) << QByteArray(R"({"phone":["validation.string"],"gender":["validation.in"]})");
    }

    // issueToken returns empty for an unknown address, so it serves as the check that no account
    // was created.
    void registerRefused()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, errors);
        const HttpResult reply = api("POST", QStringLiteral("/auth/register"), body);
        QCOMPARE(reply.status, 422);
        QCOMPARE(dump(reply.json()["message"]), dump(Json("The given data was invalid.")));
        QCOMPARE(dump(reply.json()["errors"]), errors);
        // Nothing was created.
        QVERIFY(m_stub->issueToken(QStringLiteral("new@quillfen.test")).isEmpty());
    }

    // Unknown addresses get the same success reply as unverified ones; only an already verified
    // account gets a different message.
    void resendVerification_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("unverified") << dump({{"email", "pending@quillfen.test"}}) << 200
            << QByteArray(R"({"success":true,"message":"Verification email sent."})");
        QTest::newRow("unknown address") << dump({{"email", "who@quillfen.test"}}) << 200
            << QByteArray(R"({"success":true,"message":"Verification email sent."})");
        QTest::newRow("verified") << dump({{"email", "demo@quillfen.test"}}) << 200
            << QByteArray(R"({"success":true,"message":"Your email address is already verified."})");
        QTest::newRow("no address") << QByteArray("{}") << 422
            << QByteArray(R"({"message":"The given data was invalid.","errors":{"email":["validation.required"]}})");
    }

    void resendVerification()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QByteArray, expected);
        const HttpResult reply = api("POST", QStringLiteral("/auth/resend-verification-email"), body);
        QCOMPARE(reply.status, status);
        QCOMPARE(reply.compact(), expected);
    }

    // ---- bearer tokens -------------------------------------------------------------------------

    void protectedRoutesRefuseBadTokens_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("path");
        // Every route crossed with every way of spoiling the token: 2 routes times 6 cases gives
        // 12 rows.
        for (const char *path : {"/auth/user", "/auth/logout"}) {
            for (const char *how : {"none", "garbage", "revoked", "expired", "logged out", "after reset"})
                QTest::addRow("%s %s", path, how) << QString::fromLatin1(how) << QString::fromLatin1(path);
        }
    }

    void protectedRoutesRefuseBadTokens()
    {
        QFETCH(QString, how);
        QFETCH(QString, path);
        // /auth/user is read with GET, /auth/logout takes POST.
        const QByteArray method = path == QLatin1String("/auth/user") ? "GET" : "POST";
        // A fresh token, proven valid before it is spoiled, so the 401 below comes from the
        // spoiling step alone.
        QString token = login(demoEmail, demoPassword).json()["data"]["token"].get<std::string>().c_str();
        QCOMPARE(api("GET", QStringLiteral("/auth/user"), {}, token).status, 200);

        if (how == QLatin1String("none")) {
            // No Authorization header at all, since send() skips it for an empty token.
            token.clear();
        } else if (how == QLatin1String("garbage")) {
            // 48 characters, as long as a real token but never issued.
            token = QString(48, u'x');
        } else if (how == QLatin1String("revoked")) {
            m_stub->revokeToken(token);
        } else if (how == QLatin1String("expired")) {
            // A zero lifetime makes existing tokens count as expired, not just new ones.
            m_stub->setTokenLifetime(0s);
        } else if (how == QLatin1String("logged out")) {
            // Logging out revokes the very token it was called with.
            const HttpResult out = api("POST", QStringLiteral("/auth/logout"), {}, token);
            QCOMPARE(out.compact(), QByteArray(R"({"success":true,"message":"Logged out successfully."})"));
        } else if (how == QLatin1String("after reset")) {
            // Reset drops every issued token.
            QCOMPARE(control("POST", QStringLiteral("/_stub/reset")).status, 200);
        }
        const HttpResult reply = api(method, path, {}, token);
        QCOMPARE(reply.status, 401);
        QCOMPARE(reply.contentType, QByteArrayLiteral("application/json"));
        // The same body for every case, so the reply never says why the token failed.
        QCOMPARE(reply.compact(), QByteArray(R"({"message":"Unauthenticated."})"));
    }

    void tokenLifetimeOverHttp()
    {
        // issueToken creates a token without going through sign-in.
        const QString token = m_stub->issueToken(demoEmail);
        QVERIFY(token.size() >= 40);
        QCOMPARE(api("GET", QStringLiteral("/auth/user"), {}, token).status, 200);
        // The lifetime is applied when a token is checked: 0 makes this token fail, and restoring
        // the default makes the same token pass again, so expiry does not delete it.
        QCOMPARE(control("POST", QStringLiteral("/_stub/token-lifetime"), dump({{"seconds", 0}})).status, 200);
        QCOMPARE(m_stub->tokenLifetime(), 0s);
        QCOMPARE(api("GET", QStringLiteral("/auth/user"), {}, token).status, 401);
        m_stub->setTokenLifetime(ApiStubServer::defaultTokenLifetime);
        QCOMPARE(api("GET", QStringLiteral("/auth/user"), {}, token).status, 200);
        // Unknown addresses get an empty token rather than an error.
        QVERIFY(m_stub->issueToken(QStringLiteral("ghost@quillfen.test")).isEmpty());
    }

    // ---- routing -------------------------------------------------------------------------------

    void unknownRoutes_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray notFound = R"({"message":"Not found."})";
        // Rows give paths from the server root, so "/auth/user" alone lies outside the API.
        QTest::newRow("unknown API path") << QByteArray("GET") << "/api/v1/nothing" << 404 << notFound;
        QTest::newRow("API root") << QByteArray("GET") << "/api/v1" << 404 << notFound;
        QTest::newRow("outside the API") << QByteArray("GET") << "/auth/user" << 404 << notFound;
        // The prefix must match whole segments: "/api/v10" is not "/api/v1" followed by more.
        QTest::newRow("lookalike prefix") << QByteArray("POST") << "/api/v10/auth/login" << 404 << notFound;
        QTest::newRow("unknown control route") << QByteArray("POST") << "/_stub/nothing" << 404 << notFound;
        // A path known for another method answers 405 rather than 404.
        QTest::newRow("known path, other method") << QByteArray("GET") << "/api/v1/auth/login" << 405
            << QByteArray(R"({"message":"Method not allowed."})");
    }

    void unknownRoutes()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QByteArray, expected);
        // rootUrl, so each row controls the full path including the prefix.
        const HttpResult reply = send({method, rootUrl(path)});
        QCOMPARE(reply.status, status);
        QCOMPARE(reply.contentType, QByteArrayLiteral("application/json"));
        QCOMPARE(reply.compact(), expected);
    }

    void routerMatchesParametersAndDefers()
    {
        // Exercises the router without a server; a {name} segment captures exactly one path
        // segment.
        apistub::Router router;
        int calls = 0;
        router.add("GET", QStringLiteral("/tours/{id}"), [&](apistub::StubRequest &) { ++calls; return apistub::StubReply::notFound(); });
        router.add("GET", QStringLiteral("/bookings/{id}/private-content"), [](apistub::StubRequest &) { return apistub::StubReply{}; });

        auto match = router.match("GET", QStringLiteral("/tours/7"));
        QVERIFY(match.handler);
        QCOMPARE(match.params.value(QStringLiteral("id")), QStringLiteral("7"));
        // The method is matched ignoring case and a trailing slash is ignored.
        match = router.match("get", QStringLiteral("/bookings/12/private-content/"));
        QVERIFY(match.handler);
        QCOMPARE(match.params.value(QStringLiteral("id")), QStringLiteral("12"));
        // pathKnown separates a wrong method (405) from an unknown path (404).
        match = router.match("DELETE", QStringLiteral("/tours/7"));
        QVERIFY(!match.handler);
        QVERIFY(match.pathKnown);
        // A parameter takes one segment only, so an extra segment makes the path unknown.
        match = router.match("GET", QStringLiteral("/tours/7/extra"));
        QVERIFY(!match.handler);
        QVERIFY(!match.pathKnown);

        // The completion callback is what sends a reply; defer() hands out a PendingReply that can
        // be sent from later code.
        apistub::StubRequest request;
        QList<int> sent;
        request.setCompletion([&](apistub::StubReply reply) { sent.append(reply.status); });
        const apistub::PendingReply pending = request.defer();
        QVERIFY(request.isDeferred());
        pending.send(apistub::StubReply::message(202, QStringLiteral("later")));
        // A second send on the same PendingReply is ignored: only the 202 reaches the completion.
        pending.send(apistub::StubReply::notFound());
        QCOMPARE(sent, QList<int>{202});
    }

    // ---- recording -----------------------------------------------------------------------------

    void recordsWhatTheClientSent()
    {
        // Empties the record so indexes 0 and 1 below are this test's requests.
        m_stub->clearRequests();
        const QByteArray body = R"({"email":"demo@quillfen.test","password":"Demo-ride-2026"})";
        api("POST", QStringLiteral("/auth/login"), body);
        // The query holds escaped '+', '&' and '#'; the record keeps the raw text and decodes only
        // on demand.
        api("GET", QStringLiteral("/tours?page=2&search=a%2Bb%26c%23d&difficulty=easy"), {}, QStringLiteral("tok"));
        // A control request, made only to show it is left out of the record.
        control("DELETE", QStringLiteral("/_stub/faults"));

        const QList<RecordedRequest> requests = m_stub->requests();
        QCOMPARE(requests.size(), 2); // control requests are not recorded
        QCOMPARE(requests[0].method, QByteArrayLiteral("POST"));
        QCOMPARE(requests[0].path, QStringLiteral("/auth/login"));
        QCOMPARE(requests[0].body, body);
        // Header lookup ignores case: "content-type" and "AUTHORIZATION" find headers sent with
        // other capitals.
        QCOMPARE(requests[0].header("content-type"), QByteArrayLiteral("application/json"));
        QVERIFY(!requests[0].hasHeader("Authorization"));
        QCOMPARE(requests[1].method, QByteArrayLiteral("GET"));
        // The path is relative to the API prefix and excludes the query.
        QCOMPARE(requests[1].path, QStringLiteral("/tours"));
        QCOMPARE(requests[1].rawQuery, QStringLiteral("page=2&search=a%2Bb%26c%23d&difficulty=easy"));
        // Decoding returns the literal characters that had to be escaped so they would not split
        // the query.
        QCOMPARE(requests[1].query.queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded),
                 QStringLiteral("a+b&c#d"));
        QCOMPARE(requests[1].header("AUTHORIZATION"), QByteArrayLiteral("Bearer tok"));
        QCOMPARE(requests[1].header("Accept-Language"), QByteArrayLiteral("en"));
        QVERIFY(requests[1].body.isEmpty());

        m_stub->clearRequests();
        QVERIFY(m_stub->requests().isEmpty());
    }

    // ---- faults --------------------------------------------------------------------------------

    void faults_data()
    {
        QTest::addColumn<FaultRule>("rule");
        QTest::addColumn<QByteArray>("ruleJson");
        QTest::addColumn<QString>("expect");
        QTest::addColumn<bool>("processed");

        // Each rule appears twice: as a FaultRule for addFault and as the JSON the control route
        // accepts, and both forms must behave alike. An empty method matches any method, and an
        // omitted "times" pairs with -1. expect picks the branch in faults(); processed says
        // whether the registration reached the store.
        struct Row { const char *name; FaultRule rule; Json json; const char *expect; bool processed; };
        const Row rows[] = {
            {"delay", {"POST", "/auth/register", 1, FaultRule::Delay{30}},
             {{"method", "POST"}, {"path", "/auth/register"}, {"times", 1}, {"action", {{"type", "delay"}, {"ms", 30}}}},
             "normal", true},
            {"delay beyond the client's patience", {"", "/auth/*", -1, FaultRule::Delay{60000}},
             {{"path", "/auth/*"}, {"action", {{"type", "delay"}, {"ms", 60000}}}},
             "no answer", false},
            {"status with an HTML body", {"POST", "/auth/register", -1, FaultRule::Status{503, "<html>down</html>", "text/html"}},
             {{"method", "POST"}, {"path", "/auth/register"}, {"action", {{"type", "status"}, {"status", 503}, {"body", "<html>down</html>"}, {"content_type", "text/html"}}}},
             "html 503", false},
            {"status with further headers", {"", "/auth/register", 1, FaultRule::Status{503, "{}", "application/json", {{"Retry-After", "30"}}}},
             {{"path", "/auth/register"}, {"times", 1}, {"action", {{"type", "status"}, {"status", 503}, {"body", "{}"}, {"headers", {{"Retry-After", "30"}}}}}},
             "retry 503", false},
            {"status with the default body", {"", "*", 1, FaultRule::Status{}},
             {{"path", "*"}, {"times", 1}, {"action", {{"type", "status"}}}},
             "default 500", false},
            {"status with a JSON body", {"", "/auth/register", 1, FaultRule::Status{409, R"({"message":"Busy."})"}},
             {{"path", "/auth/register"}, {"times", 1}, {"action", {{"type", "status"}, {"status", 409}, {"body", {{"message", "Busy."}}}}}},
             "json 409", false},
            {"malformed JSON", {"POST", "/auth/register", 1, FaultRule::MalformedJson{}},
             {{"method", "POST"}, {"path", "/auth/register"}, {"times", 1}, {"action", {{"type", "malformed_json"}}}},
             "malformed", false},
            {"wrong types", {"", "/auth/register", 1, FaultRule::WrongTypes{}},
             {{"path", "/auth/register"}, {"times", 1}, {"action", {{"type", "wrong_types"}}}},
             "wrong types", true},
            {"close mid reply", {"", "/auth/register", -1, FaultRule::CloseMidReply{}},
             {{"path", "/auth/register"}, {"action", {{"type", "close_mid_reply"}}}},
             "transport error", true},
            {"never reply", {"POST", "/auth/*", -1, FaultRule::NeverReply{}},
             {{"method", "POST"}, {"path", "/auth/*"}, {"times", -1}, {"action", {{"type", "never_reply"}}}},
             "no answer", false},
        };
        // Two rows per rule: in process (empty ruleJson) and over HTTP (the default FaultRule is
        // then unused).
        for (const Row &row : rows) {
            QTest::addRow("%s (in process)", row.name) << row.rule << QByteArray() << row.expect << row.processed;
            QTest::addRow("%s (over HTTP)", row.name) << FaultRule{} << dump(row.json) << row.expect << row.processed;
        }
    }

    void faults()
    {
        QFETCH(FaultRule, rule);
        QFETCH(QByteArray, ruleJson);
        QFETCH(QString, expect);
        QFETCH(bool, processed);

        // An empty ruleJson marks the in-process row.
        if (ruleJson.isEmpty()) {
            m_stub->addFault(rule);
        } else {
            const HttpResult added = control("POST", QStringLiteral("/_stub/faults"), ruleJson);
            QCOMPARE(added.status, 201);
        }
        const QString email = QStringLiteral("fault@quillfen.test");
        // The 400 ms client timeout keeps slow and silent cases short; the 30 ms delay still fits
        // inside it, the 60000 ms one does not.
        const HttpResult reply = send({"POST", apiUrl(QStringLiteral("/auth/register")),
                                       dump(registration(email)), {}, 400});
        // Even the silent cases must finish, through the client timeout, within send()'s wait.
        QVERIFY(reply.finished);
        Json body = reply.json();
        if (expect == QLatin1String("normal")) {
            QCOMPARE(reply.error, QNetworkReply::NoError);
            QCOMPARE(reply.status, 201);
            QCOMPARE(dump(body["data"]["customer"]["email"]), dump(Json("fault@quillfen.test")));
        } else if (expect == QLatin1String("no answer")) {
            // The client gave up: nothing at all came back.
            QCOMPARE(reply.error, QNetworkReply::OperationCanceledError);
            QCOMPARE(reply.status, 0);
            QVERIFY(reply.body.isEmpty());
        } else if (expect == QLatin1String("html 503")) {
            QCOMPARE(reply.status, 503);
            QCOMPARE(reply.contentType, QByteArrayLiteral("text/html"));
            QCOMPARE(reply.body, QByteArrayLiteral("<html>down</html>"));
        } else if (expect == QLatin1String("retry 503")) {
            QCOMPARE(reply.status, 503);
            QVERIFY(reply.headers.contains(QNetworkReply::RawHeaderPair("Retry-After", "30")));
        } else if (expect == QLatin1String("default 500")) {
            QCOMPARE(reply.status, 500);
            QCOMPARE(reply.compact(), QByteArray(R"({"message":"Server Error"})"));
        } else if (expect == QLatin1String("json 409")) {
            QCOMPARE(reply.status, 409);
            QCOMPARE(reply.contentType, QByteArrayLiteral("application/json"));
            QCOMPARE(reply.compact(), QByteArray(R"({"message":"Busy."})"));
        } else if (expect == QLatin1String("malformed")) {
            QCOMPARE(reply.error, QNetworkReply::NoError);
            QCOMPARE(reply.status, 200);
            QCOMPARE(reply.contentType, QByteArrayLiteral("application/json"));
            QVERIFY(!reply.body.isEmpty());
            // A body arrived but it does not parse as JSON.
            QVERIFY(body.is_discarded());
        } else if (expect == QLatin1String("wrong types")) {
            QCOMPARE(reply.status, 201);
            QCOMPARE(dump(body["success"]), dump(Json(true))); // only "data" is scrambled
            Json &data = body["data"];
            // Every field gets a type other than its usual one: number to array, string to number,
            // boolean to string, the null date of birth to boolean, the token to a number.
            QVERIFY(data["customer"]["id"].is_array());
            QVERIFY(data["customer"]["name"].is_number());
            QVERIFY(data["customer"]["email_verified"].is_string());
            QVERIFY(data["customer"]["date_of_birth"].is_boolean());
            QVERIFY(data["token"].is_number());
        } else if (expect == QLatin1String("transport error")) {
            // Any transport error except a cancel: the server broke the connection, the client did
            // not give up.
            QVERIFY2(reply.error != QNetworkReply::NoError
                         && reply.error != QNetworkReply::OperationCanceledError,
                     QByteArray::number(reply.error).constData());
            QVERIFY(body.is_discarded());
        } else {
            QFAIL("unknown expectation");
        }
        // The faulted request is still recorded, and first, since the fresh server saw nothing
        // before it and the control call is not recorded.
        QVERIFY(!m_stub->requests().isEmpty());
        QCOMPARE(m_stub->requests().constFirst().path, QStringLiteral("/auth/register"));
        // Rows marked processed must leave the account behind, which a non-empty issueToken
        // reveals.
        QCOMPARE(!m_stub->issueToken(email).isEmpty(), processed);

        // Faults leave the control routes alone; once cleared, the API answers normally again.
        QCOMPARE(control("DELETE", QStringLiteral("/_stub/faults")).status, 200);
        QCOMPARE(login(demoEmail, demoPassword).status, 200);
    }

    void faultMatching_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("times");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<QString>("faulted"); // one letter per request: y or n

        // Exact patterns allow no prefix and no extra trailing slash, unlike the router, which
        // ignores one.
        QTest::newRow("exact path") << "" << "/auth/user" << -1
            << QStringList{"GET /auth/user", "GET /auth/users", "POST /auth/logout", "GET /auth/user/"} << "ynnn";
        // The text before "*" must match literally: "/authx" lacks the slash after "auth".
        QTest::newRow("glob") << "" << "/auth/*" << -1
            << QStringList{"GET /auth/user", "POST /auth/login", "GET /tours", "GET /authx"} << "yynn";
        // The star spans slashes and may match nothing, so "/bookings/" is caught but "/bookings"
        // is not.
        QTest::newRow("star spans slashes") << "" << "/bookings/*" << -1
            << QStringList{"GET /bookings/3/private-content", "GET /bookings", "POST /bookings/"} << "yny";
        // The method is compared ignoring case; a bare "*" matches every path.
        QTest::newRow("method, any case") << "post" << "*" << -1
            << QStringList{"GET /auth/user", "POST /auth/logout", "DELETE /tours/1"} << "nyn";
        // times counts only matching requests: the rule fires on the first and third, "/tours/1"
        // in between uses nothing, and the fourth finds it spent.
        QTest::newRow("times") << "" << "/tours" << 2
            << QStringList{"GET /tours", "GET /tours/1", "GET /tours", "GET /tours"} << "ynyn";
        // The query string does not stop an exact path match.
        QTest::newRow("query is not part of the path") << "GET" << "/tours" << -1
            << QStringList{"GET /tours?page=2&per_page=15"} << "y";
    }

    void faultMatching()
    {
        QFETCH(QString, method);
        QFETCH(QString, pattern);
        QFETCH(int, times);
        QFETCH(QStringList, requests);
        QFETCH(QString, faulted);
        // Status 418 marks which replies came from the rule.
        m_stub->addFault({method, pattern, times, FaultRule::Status{418, QByteArray("{}")}});
        for (qsizetype i = 0; i < requests.size(); ++i) {
            const QStringList parts = requests[i].split(u' ');
            const HttpResult reply = api(parts[0].toLatin1(), parts[1]);
            // Compares request by request and names the request on failure.
            QVERIFY2((reply.status == 418) == (faulted[i] == u'y'), qPrintable(requests[i]));
        }
    }

    // Rules are tried in the order added: the first match answers, and once its single use is
    // spent the catch-all takes over. After clearFaults the route answers normally, 401 for lack
    // of a token.
    void firstMatchingRuleWins()
    {
        m_stub->addFault({"", "/auth/user", 1, FaultRule::Status{502}});
        m_stub->addFault({"", "*", -1, FaultRule::Status{503}});
        QCOMPARE(api("GET", QStringLiteral("/auth/user")).status, 502);
        QCOMPARE(api("GET", QStringLiteral("/auth/user")).status, 503);
        m_stub->clearFaults();
        QCOMPARE(api("GET", QStringLiteral("/auth/user")).status, 401);
    }

    void invalidFaultRulesAreRefused_data()
    {
        // Each row must be refused with 400.
        QTest::addColumn<QByteArray>("rule");
        QTest::newRow("not JSON") << QByteArray("{path");
        QTest::newRow("no path") << dump({{"action", {{"type", "never_reply"}}}});
        QTest::newRow("no action") << dump({{"path", "*"}});
        QTest::newRow("unknown type") << dump({{"path", "*"}, {"action", {{"type", "explode"}}}});
        QTest::newRow("delay without ms") << dump({{"path", "*"}, {"action", {{"type", "delay"}}}});
        // A status outside the three-digit range is refused.
        QTest::newRow("status out of range") << dump({{"path", "*"}, {"action", {{"type", "status"}, {"status", 99}}}});
        // times 0 is refused; -1 means unlimited and a positive count limits the rule.
        QTest::newRow("times zero") << dump({{"path", "*"}, {"times", 0}, {"action", {{"type", "never_reply"}}}});
        QTest::newRow("headers not an object") << dump({{"path", "*"}, {"action", {{"type", "status"}, {"headers", "Location: x"}}}});
        QTest::newRow("header value not text") << dump({{"path", "*"}, {"action", {{"type", "status"}, {"headers", {{"Retry-After", 30}}}}}});
        // Header values with CR LF are refused, so a rule cannot add extra header lines to the
        // reply.
        QTest::newRow("header value with a line break") << dump({{"path", "*"}, {"action", {{"type", "status"}, {"headers", {{"X-A", "1\r\nSet-Cookie: a=b"}}}}}});
    }

    void invalidFaultRulesAreRefused()
    {
        QFETCH(QByteArray, rule);
        const HttpResult reply = control("POST", QStringLiteral("/_stub/faults"), rule);
        QCOMPARE(reply.status, 400);
        QVERIFY(reply.json()["message"].is_string());
        // A refused rule adds nothing; a catch-all rule here would otherwise break this sign-in.
        QCOMPARE(login(demoEmail, demoPassword).status, 200); // no rule was added
    }

    // ---- control routes ------------------------------------------------------------------------

    void controlPeers_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("IPv4 loopback") << "127.0.0.1" << true;
        QTest::newRow("other 127/8 address") << "127.10.0.3" << true;
        QTest::newRow("IPv6 loopback") << "::1" << true;
        QTest::newRow("IPv4-mapped loopback") << "::ffff:127.0.0.1" << true;
        QTest::newRow("private LAN") << "192.168.1.20" << false;
        QTest::newRow("IPv4-mapped LAN") << "::ffff:192.168.1.20" << false;
        QTest::newRow("public IPv6") << "2001:db8::1" << false;
        // The unspecified address and a null address are both refused.
        QTest::newRow("any address") << "0.0.0.0" << false;
        QTest::newRow("no address") << "" << false;
    }

    void controlPeers()
    {
        QFETCH(QString, address);
        QFETCH(bool, allowed);
        // A static check on addresses; no request is made.
        QCOMPARE(ApiStubServer::isControlPeerAllowed(QHostAddress(address)), allowed);
    }

    void controlRoutesAreNeitherRecordedNorFaulted()
    {
        // A catch-all never-reply rule: any request it caught would hang, so an answer proves
        // control routes bypass faults.
        m_stub->addFault({"", "*", -1, FaultRule::NeverReply{}});
        m_stub->clearRequests();
        // Also reachable under the API prefix.
        QCOMPARE(send({"DELETE", apiUrl(QStringLiteral("/_stub/faults"))}).status, 200);
        // The clear itself is not recorded either.
        QVERIFY(m_stub->requests().isEmpty());
        // The rule is gone after the clear.
        QCOMPARE(login(demoEmail, demoPassword).status, 200);
    }

    void resetRestoresTheStartState()
    {
        // A registered customer, an issued token, a changed lifetime and a fault must all be
        // undone by reset.
        QCOMPARE(post(QStringLiteral("/auth/register"), registration(QStringLiteral("gone@quillfen.test"))).status, 201);
        const QString token = m_stub->issueToken(demoEmail);
        m_stub->setTokenLifetime(1h);
        m_stub->addFault({"GET", "/tours", -1, FaultRule::Status{500}});

        QCOMPARE(control("POST", QStringLiteral("/_stub/reset")).status, 200);
        // Reset also empties the request record, including the requests just made.
        QVERIFY(m_stub->requests().isEmpty());
        QCOMPARE(m_stub->tokenLifetime(), ApiStubServer::defaultTokenLifetime);
        QCOMPARE(api("GET", QStringLiteral("/tours")).status, 200); // the fault is gone: the catalogue answers
        // Tokens issued before the reset stop working.
        QCOMPARE(api("GET", QStringLiteral("/auth/user"), {}, token).status, 401);
        // The registered customer is gone, so sign-in reports failure.
        QCOMPARE(dump(login(QStringLiteral("gone@quillfen.test"), QStringLiteral("Secret-pass1")).json()["success"]), dump(Json(false)));
        // The seeded accounts are back.
        QCOMPARE(login(demoEmail, demoPassword).status, 200);
    }

    // ---- persistence ---------------------------------------------------------------------------

    void dataSurvivesARestart()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("stub.json"));
        // The file is read below while the server keeps running, so state changes are written as
        // they happen, not only at shutdown.
        m_stub->setDataFile(file);
        QCOMPARE(m_stub->dataFile(), file);
        const HttpResult created = post(QStringLiteral("/auth/register"), registration(QStringLiteral("kept@quillfen.test")));
        QCOMPARE(created.status, 201);
        const QString token = QString::fromStdString(created.json()["data"]["token"].get<std::string>());
        QVERIFY(m_stub->markEmailVerified(QStringLiteral("kept@quillfen.test")));
        const QString revoked = m_stub->issueToken(demoEmail);
        m_stub->revokeToken(revoked);

        QFile stored(file);
        QVERIFY(stored.open(QIODevice::ReadOnly));
        const QByteArray text = stored.readAll();
        QVERIFY(text.contains("kept@quillfen.test"));
        // The password is not stored as clear text.
        QVERIFY(!text.contains("Secret-pass1"));
        // Nor is the token's text, yet it still authenticates after the restart below.
        QVERIFY(!text.contains(token.toLatin1()));

        // The new server replaces the old one and then loads the same file.
        m_stub = std::make_unique<ApiStubServer>();
        QVERIFY(m_stub->listen());
        m_stub->setDataFile(file);
        // Password and verification survive the restart.
        QCOMPARE(login(QStringLiteral("kept@quillfen.test"), QStringLiteral("Secret-pass1")).status, 200);
        QCOMPARE(dump(api("GET", QStringLiteral("/auth/user"), {}, token).json()["data"]["email"]), dump(Json("kept@quillfen.test")));
        // Revocation survives too.
        QCOMPARE(api("GET", QStringLiteral("/auth/user"), {}, revoked).status, 401);
    }

    void corruptDataFileStartsFromTheSeed_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not JSON") << QByteArray("{\"customers\": [");
        QTest::newRow("a list") << QByteArray("[]");
        QTest::newRow("customers not a list") << QByteArray(R"({"customers": {}, "tokens": []})");
        // Valid JSON with one field of the wrong type: the whole file is refused, not partly
        // loaded.
        QTest::newRow("customer id as text")
            << QByteArray(R"({"customers": [{"id": "1", "email": "a@b.c", "password_salt": "", "password_hash": ""}], "tokens": []})");
        // An empty file is also treated as unreadable.
        QTest::newRow("empty file") << QByteArray("");
    }

    void corruptDataFileStartsFromTheSeed()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("stub.json"));
        {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(content);
        }
        // The warning must be emitted; ignoreMessage fails the test if it is not, and keeps it out
        // of the output if it is.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^api-stub: data file .* is unreadable")));
        m_stub->setDataFile(file);

        // The server fell back to the seed data: the seeded account signs in.
        QCOMPARE(login(demoEmail, demoPassword).status, 200);
        // The bad file is kept aside with ".corrupt" appended, byte for byte.
        QFile aside(file + QStringLiteral(".corrupt"));
        QVERIFY(aside.open(QIODevice::ReadOnly));
        QCOMPARE(aside.readAll(), content);
        QFile rewritten(file);
        QVERIFY(rewritten.open(QIODevice::ReadOnly));
        // A valid file is written in its place.
        const QByteArray text = rewritten.readAll();
        QVERIFY(Json::parse(text.constData(), text.constData() + text.size(), nullptr, false)["customers"].is_array());
    }

    // ---- TLS -----------------------------------------------------------------------------------

    void tlsUsesAnUntrustedCertificate()
    {
        // A second, https listener next to the plain one.
        QVERIFY(m_stub->listenTls());
        const QUrl base = m_stub->tlsBaseUrl();
        QCOMPARE(base.scheme(), QStringLiteral("https"));
        QUrl url = base;
        url.setPath(url.path() + QStringLiteral("/auth/user"));

        // The default trust store refuses the certificate: handshake failure, no status.
        const HttpResult refused = send({"GET", url});
        QCOMPARE(refused.error, QNetworkReply::SslHandshakeFailedError);
        QCOMPARE(refused.status, 0);

        // Trusting the test certificate explicitly proves the stub does serve the API over TLS.
        QSslConfiguration trusting = QSslConfiguration::defaultConfiguration();
        // Trusts exactly the stub's certificate as a CA.
        trusting.setCaCertificates({ApiStubServer::tlsCertificate()});
        m_nam.clearConnectionCache(); // connections are shared whatever their TLS settings
        const HttpResult served = send({"GET", url, {}, {}, 0, trusting});
        // 401 for lack of a token: reaching the route handler shows the API is served over TLS.
        QCOMPARE(served.status, 401);
        QCOMPARE(served.compact(), QByteArray(R"({"message":"Unauthenticated."})"));
    }

    // ---- the program ---------------------------------------------------------------------------

    void programPrintsItsUrlAndStopsOnSigterm()
    {
        // The path comes from a build-time macro; the test skips when the program is absent.
        const QString program = QStringLiteral(QUILLFEN_BUNDLE_DIR "/quillfen-api-stub");
        if (!QFile::exists(program))
            QSKIP("quillfen-api-stub is not built");
        QTemporaryDir dir;
        QProcess process;
        process.setProgram(program);
        // --data points persistence at a temporary file.
        process.setArguments({QStringLiteral("--data"), dir.filePath(QStringLiteral("data.json"))});
        process.start();
        QSignalSpy output(&process, &QProcess::readyReadStandardOutput);
        QVERIFY(process.waitForStarted());
        // Waits until a whole line is buffered, since output may arrive in pieces.
        while (!process.canReadLine())
            QVERIFY(output.wait(30000));
        // The first line of standard output is the base URL.
        const QUrl base(QString::fromUtf8(process.readLine()).trimmed());
        QVERIFY(base.isValid());
        QCOMPARE(base.host(), QStringLiteral("127.0.0.1"));
        QCOMPARE(base.path(), QStringLiteral("/api/v1"));
        QUrl url = base;
        url.setPath(url.path() + QStringLiteral("/auth/login"));
        const HttpResult reply = send({"POST", url, dump({{"email", "demo@quillfen.test"}, {"password", "Demo-ride-2026"}})});
        QCOMPARE(reply.status, 200);

        QSignalSpy finished(&process, &QProcess::finished);
        // A normal exit with code 0 after terminate() shows a clean stop, which also leaves the
        // data file written.
        process.terminate();
        QVERIFY(finished.wait(30000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("data.json"))));
        const QByteArray rest = process.readAllStandardOutput() + process.readAllStandardError();
        // The password never appears in any output.
        QVERIFY(!rest.contains("Demo-ride-2026"));
    }

    // With every debug category on, neither the program nor the server in a test's own process
    // writes a bearer token (the one sign-in gave, or one made up) or a password anywhere.
    void debugLoggingNeverShowsATokenOrPassword_data()
    {
        QTest::addColumn<bool>("program");
        QTest::newRow("the program") << true;
        QTest::newRow("in this process") << false;
    }

    void debugLoggingNeverShowsATokenOrPassword()
    {
        QFETCH(bool, program);
        // A token never issued; its 401 must not be logged either.
        const QByteArray madeUp = "Zq7wKx2LmT9rVb4NcY8sHd3FgJ6pQa1Ue5iOo0RtWyXzCv";
        QByteArray given;
        QByteArray output;
        // Signs in, uses the issued token once (200) and the unknown one once (401), keeping the
        // issued token for the checks below.
        const auto useTokens = [&](const QUrl &base) {
            QUrl url = base;
            url.setPath(base.path() + QStringLiteral("/auth/login"));
            const HttpResult signIn = send({"POST", url, dump({{"email", "demo@quillfen.test"}, {"password", "Demo-ride-2026"}})});
            QCOMPARE(signIn.status, 200);
            given = QByteArray::fromStdString(signIn.json()["data"]["token"].get<std::string>());
            url.setPath(base.path() + QStringLiteral("/auth/user"));
            QCOMPARE(send({"GET", url, {}, QString::fromLatin1(given)}).status, 200);
            QCOMPARE(send({"GET", url, {}, QString::fromLatin1(madeUp)}).status, 401);
        };

        if (program) {
            const QString path = QStringLiteral(QUILLFEN_BUNDLE_DIR "/quillfen-api-stub");
            if (!QFile::exists(path))
                QSKIP("quillfen-api-stub is not built");
            QTemporaryDir dir;
            QProcess process;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // Turns on every debug category in the child through Qt's logging rules variable.
            env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.debug=true"));
            process.setProcessEnvironment(env);
            process.setProgram(path);
            process.setArguments({QStringLiteral("--data"), dir.filePath(QStringLiteral("data.json"))});
            QSignalSpy ready(&process, &QProcess::readyReadStandardOutput);
            process.start();
            QVERIFY(process.waitForStarted());
            while (!process.canReadLine())
                QVERIFY(ready.wait(30000));
            // Already taken out of the buffer, so it is added back into the scanned output.
            const QByteArray firstLine = process.readLine();
            useTokens(QUrl(QString::fromUtf8(firstLine).trimmed()));
            QSignalSpy finished(&process, &QProcess::finished);
            process.terminate();
            QVERIFY(finished.wait(30000));
            output = firstLine + process.readAllStandardOutput() + process.readAllStandardError();
        } else {
            // Static because the handler must be a capture-less lambda, converted to the plain
            // function pointer qInstallMessageHandler takes.
            static QByteArray captured;
            captured.clear();
            {
                const QtMessageHandler previous = qInstallMessageHandler(
                    [](QtMsgType, const QMessageLogContext &context, const QString &text) {
                        // Keeps category and text of every message from this process.
                        captured += QByteArray(context.category) + ": " + text.toUtf8() + '\n';
                    });
                QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
                // Restores the filter rules and the previous handler even when a failing QCOMPARE
                // in useTokens returns early.
                const auto restore = qScopeGuard([previous] {
                    QLoggingCategory::setFilterRules(QString());
                    qInstallMessageHandler(previous);
                });
                useTokens(m_stub->baseUrl());
            }
            output = captured;
        }
        // Guards against a vacuous pass: the sign-in must have produced a token to look for.
        QVERIFY(!given.isEmpty());
        // On failure the whole log is printed.
        QVERIFY2(!output.contains(given), output.constData());
        QVERIFY2(!output.contains(madeUp), output.constData());
        QVERIFY2(!output.contains("Demo-ride-2026"), output.constData());
    }
};

// A QCoreApplication event loop is enough for the network and process tests, so no GUI is started.
QTEST_GUILESS_MAIN(TstApiStubServer)
#include "tst_api_stub_server.moc"
