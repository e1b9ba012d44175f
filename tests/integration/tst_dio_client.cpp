// The HTTP client over real loopback HTTP against the stand-in API, with the real secure key
// store (keychain through the secure-storage plug-in) when the Secret Service answers:
// headers, query and body encoding, reply decoding, the 401 rule, every error kind with the
// text the customer sees, ApiClient's object rule and the base-URL override.
#include "api_stub_server.h"
#include "core/errors/exceptions.h"
#include "core/network/api_client.h"
#include "core/network/api_error_handler.h"
#include "core/network/dio_client.h"
#include "core/network/session_hooks.h"
#include "support/http_fixture.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace std::chrono_literals;
using nlohmann::ordered_json;

namespace {

// A loopback TCP server that misbehaves below HTTP.
class RawServer {
public:
    enum Mode {
        Silent,         // never accepts: connections wait in the backlog, nothing is read or written
        CloseAtRequest, // as soon as request bytes arrive, writes `reply` (may be empty) and closes
        Scripted,       // answers every request with `reply` and keeps the connection
    };

    // Listens on a loopback port the system picks (port 0). Each accepted socket throws away
    // whatever request bytes arrive, then acts by mode. The mode and reply are fixed here and read
    // on every readyRead, so all connections to one server behave the same way.
    explicit RawServer(Mode mode, QByteArray reply = {}) : m_mode(mode), m_reply(std::move(reply))
    {
        // m_server is the context object, so this connection ends when the server member is
        // destroyed. The lambda captures this, so the RawServer must outlive every accepted
        // socket's signals.
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            // One newConnection signal can stand for several queued connections, so the loop
            // drains every pending one and not just the first.
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // The reply never depends on what was asked. A request that arrives over
                    // several reads triggers the mode's action once per read.
                    socket->readAll();
                    // With nothing scripted, CloseAtRequest drops the connection at once with
                    // abort(), so the client sees the socket fail before any byte of a reply.
                    if (m_mode == CloseAtRequest && m_reply.isEmpty()) {
                        socket->abort();
                        return;
                    }
                    // In Scripted mode the same bytes go out on each readyRead and the socket
                    // stays open, so a client that reuses the connection gets the same answer
                    // again.
                    socket->write(m_reply);
                    // After a partial reply, the close is graceful so the written bytes are
                    // flushed first. The client then gets a reply cut short, not a failure before
                    // any byte.
                    if (m_mode == CloseAtRequest)
                        socket->disconnectFromHost();
                });
                // Each socket frees itself once either side closes it. The sockets are the
                // server's children, so any still open go when m_server is destroyed.
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        // A failed listen is not checked here. It shows through isListening(), which errorKinds
        // verifies before sending.
        m_server.listen(QHostAddress::LocalHost, 0);
        // pauseAccepting keeps the listening socket open while newConnection never fires. This is
        // what stalls both a TLS handshake and a large upload in the time-out scenarios.
        if (mode == Silent)
            m_server.pauseAccepting();
    }

    bool isListening() const { return m_server.isListening(); }
    QUrl url(const char *scheme) const
    {
        return QUrl(QStringLiteral("%1://127.0.0.1:%2/api/v1").arg(QLatin1String(scheme)).arg(m_server.serverPort()));
    }

private:
    Mode m_mode;
    QByteArray m_reply;
    // Declared last, so it is destroyed first. Its child sockets and the lambdas bound to them go
    // before m_reply does.
    QTcpServer m_server;
};

// Aborts every request shortly after it started, as a caller other than the client's clocks would.
class AbortingManager : public QNetworkAccessManager {
protected:
    // Each reply this manager creates gets a one-shot abort after 100 ms. The reply is the timer's
    // context, so the timer is dropped if the reply is deleted first. errorKinds pairs this
    // manager with a path that never replies, so the abort, not a time-out, is what ends the
    // request.
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *data) override
    {
        QNetworkReply *reply = QNetworkAccessManager::createRequest(op, request, data);
        QTimer::singleShot(100, reply, &QNetworkReply::abort);
        return reply;
    }
};

// A key store that refuses what it is told to refuse, as a locked keychain does.
class RefusingKeyStore : public HttpTestKeyStore {
public:
    // Both flags are plain public fields, set after construction and read on each call. When a
    // flag is set, the call throws before the base store is touched.
    bool refuseReads = false;
    bool refuseRemoves = false;

    // Throwing inside the coroutine surfaces when the caller co_awaits the returned task. That is
    // the failure the client must turn into an unreadable-key-store error without sending
    // anything.
    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        if (refuseReads)
            throw std::runtime_error("keychain locked");
        co_return co_await HttpTestKeyStore::read(key);
    }
    // A refused remove leaves the entry in place. unauthorizedEvenWhenTheStoreRefuses relies on
    // this to check that nothing is announced when the token could not be deleted.
    QCoro::Task<> remove(QString key) override
    {
        if (refuseRemoves)
            throw std::runtime_error("keychain locked");
        co_await HttpTestKeyStore::remove(key);
    }
};

// One value per errorKinds row. The switch in errorKinds turns each value into a server, a base
// URL, time-outs and a request shape.
enum class Scenario {
    refused, connectTimeout, sendTimeout, receiveTimeout, receiveTimeoutAfterBody, droppedBeforeReply, droppedMidReply, droppedMidReplyRetried,
    untrustedCertificate, cancelled, errorStatus, redirect, keyStoreUnreadable, tokenWithLineBreak,
};

// Sets only the path and the action; every other FaultRule field keeps its default. The content
// type defaults to JSON, so only non-JSON replies need to pass one.
FaultRule replyWith(const QString &path, int status, QByteArray body, QByteArray contentType = "application/json")
{
    FaultRule rule;
    rule.path = path;
    rule.action = FaultRule::Status{status, std::move(body), std::move(contentType)};
    return rule;
}

// The general form of replyWith. Most callers pass QString() for the method and give only the path
// and the action.
FaultRule fault(const QString &method, const QString &path, FaultRule::Action action)
{
    FaultRule rule;
    rule.method = method;
    rule.path = path;
    rule.action = std::move(action);
    return rule;
}

// Stored as user_data before the 401 tests, so they can check whether the user record is removed
// together with the token.
const QString kUserJson = QStringLiteral(R"({"id":1,"name":"Alex Rider","email":"demo@quillfen.test"})");

} // namespace

// These types are used as QTest data columns. QFETCH and addColumn need them registered as
// metatypes.
Q_DECLARE_METATYPE(Scenario)
Q_DECLARE_METATYPE(HttpErrorType)
Q_DECLARE_METATYPE(FailureKind)

class TestDioClient : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void requestHeaders_data();
    void requestHeaders();
    void storeIsReadAfreshForEveryRequest();
    void queryEncoding_data();
    void queryEncoding();
    void jsonBody();
    void extraHeaders();
    void replyDecoding_data();
    void replyDecoding();
    void unauthorizedRule_data();
    void unauthorizedRule();
    void unauthorizedKeepsANewerSession();
    void unauthorizedEvenWhenTheStoreRefuses();
    void clientMayGoAwayDuringARequest();
    void timedOutRequestsFreeTheirConnections();
    void errorKinds_data();
    void errorKinds();
    void trustedCertificate();
    void apiClientWantsAnObject_data();
    void apiClientWantsAnObject();
    void baseUrlOverride_data();
    void baseUrlOverride();
    void baseUrlOverrideReachesTheStub();

private:
    // Returns a default RecordedRequest when the stub recorded nothing. A check then fails on a
    // compare instead of calling last() on an empty list.
    RecordedRequest lastRequest() const
    {
        const auto requests = m_fx->stub().requests();
        return requests.isEmpty() ? RecordedRequest{} : requests.last();
    }

    // Built once in initTestCase and kept for the whole run, so the stub server and the key store
    // are shared by every test.
    std::unique_ptr<HttpFixture> m_fx;
    // A shared_ptr because ApiClient takes the client shared, and clientMayGoAwayDuringARequest
    // drops this reference while a request is still in flight.
    std::shared_ptr<DioClient> m_client;
};

void TestDioClient::initTestCase()
{
    m_fx = std::make_unique<HttpFixture>();
    // Without a usable keychain the run goes on with an in-memory store and a warning. If the
    // require-keychain environment variable is set, the whole case fails instead.
    if (!m_fx->usesRealKeychain()) {
        if (qEnvironmentVariableIsSet("QUILLFEN_REQUIRE_KEYCHAIN"))
            QFAIL(qPrintable(QStringLiteral("The keychain is required but unusable: ") + m_fx->keychainProblem()));
        qWarning("Secure key store in memory: %s", qPrintable(m_fx->keychainProblem()));
    }
}

// The stub log and the stored session are cleared first. Then a new client is made, so time-outs,
// base URL, manager, TLS settings and language provider set by one test never reach the next. The
// /probe rule gives every test a path answered with 200 and {"ok":true}.
void TestDioClient::init()
{
    m_fx->stub().reset();
    m_fx->clearSession();
    m_client = m_fx->makeClient();
    m_fx->stub().addFault(replyWith(QStringLiteral("/probe"), 200, R"({"ok":true})"));
}

void TestDioClient::cleanup()
{
    // The base-URL variable is unset here because the override tests set it, and
    // DioClient::baseUrl reads it whenever it is called.
    m_client.reset();
    qunsetenv(DioClient::kBaseUrlVariable);
}

void TestDioClient::requestHeaders_data()
{
    // An invalid QVariant means no entry at all. An empty string is a stored value, so a stored
    // empty token or language is tested apart from a missing one.
    QTest::addColumn<QVariant>("token");        // invalid: nothing stored
    QTest::addColumn<QVariant>("language");     // stored "selected_language"; invalid: nothing stored
    QTest::addColumn<QString>("appLanguage");   // the app's current language; empty: no provider
    QTest::addColumn<bool>("post");
    QTest::addColumn<QVariant>("authorization"); // invalid: no header
    QTest::addColumn<QByteArray>("acceptLanguage");

    const QVariant none;
    const auto text = [](const char *t) { return QVariant(QString::fromUtf8(t)); };
    // With no token there is no Authorization header. With neither a stored language nor a
    // provider, Accept-Language falls back to en.
    QTest::newRow("no token, GET") << none << none << QString() << false << none << QByteArray("en");
    QTest::newRow("no token, POST") << none << none << QString() << true << none << QByteArray("en");
    QTest::newRow("token abc, GET") << text("abc") << none << QString() << false << text("Bearer abc") << QByteArray("en");
    QTest::newRow("token abc, POST") << text("abc") << none << QString() << true << text("Bearer abc") << QByteArray("en");
    // A stored empty token still goes out ("Bearer " and nothing; the blank does not survive the wire).
    QTest::newRow("stored empty token") << text("") << none << QString() << false << text("Bearer") << QByteArray("en");
    // The three language sources rank as follows: a stored non-empty language beats the provider,
    // and the provider beats the en fallback.
    QTest::newRow("stored language") << none << text("fr") << QString() << false << none << QByteArray("fr");
    QTest::newRow("app language when none stored") << none << none << QStringLiteral("ar") << false << none << QByteArray("ar");
    QTest::newRow("stored language wins") << none << text("fr") << QStringLiteral("ar") << true << none << QByteArray("fr");
    // A stored empty language counts as none, so the provider's ar is sent.
    QTest::newRow("stored empty language") << none << text("") << QStringLiteral("ar") << false << none << QByteArray("ar");
}

void TestDioClient::requestHeaders()
{
    QFETCH(QVariant, token);
    QFETCH(QVariant, language);
    QFETCH(QString, appLanguage);
    QFETCH(bool, post);
    QFETCH(QVariant, authorization);
    QFETCH(QByteArray, acceptLanguage);

    // Only present values are stored. init cleared the session, so an absent column really leaves
    // no entry.
    if (token.isValid())
        m_fx->store(QStringLiteral("auth_token"), token.toString());
    if (language.isValid())
        m_fx->store(QStringLiteral("selected_language"), language.toString());
    if (!appLanguage.isEmpty())
        m_client->setLanguageProvider([appLanguage] { return appLanguage; });

    const auto outcome = post ? awaitHttp(m_client->post(QStringLiteral("/probe"), ordered_json{{"a", 1}}))
                              : awaitHttp(m_client->get(QStringLiteral("/probe")));
    QVERIFY(outcome.value);
    QCOMPARE(outcome.value->statusCode, 200);

    const RecordedRequest request = lastRequest();
    QCOMPARE(request.method, post ? QByteArray("POST") : QByteArray("GET"));
    QCOMPARE(request.path, QStringLiteral("/probe"));
    // Headers are counted case-insensitively. A duplicate Authorization under another spelling
    // therefore fails the test, and "no header" is checked as a count of zero rather than an empty
    // value.
    int authorizationHeaders = 0;
    for (const auto &header : request.headers)
        authorizationHeaders += header.first.compare("Authorization", Qt::CaseInsensitive) == 0;
    QCOMPARE(authorizationHeaders, authorization.isValid() ? 1 : 0);
    if (authorization.isValid())
        QCOMPARE(QString::fromUtf8(request.header("Authorization").trimmed()), authorization.toString());
    QCOMPARE(request.header("Accept-Language"), acceptLanguage);
    // The JSON Content-Type and Accept headers are expected on GET as well as POST.
    QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
    QCOMPARE(request.header("Accept"), QByteArray("application/json"));
    // No cookie is sent back, even though the same client talks to the same host in test after
    // test.
    QVERIFY(!request.hasHeader("Cookie"));
}

// The stored values change between sends on one client. If the client cached the token or the
// language, the second send would still carry "Bearer one", and the third would not fall back to
// en.
void TestDioClient::storeIsReadAfreshForEveryRequest()
{
    QList<QByteArray> seen;
    QList<QByteArray> languages;
    const auto send = [&] {
        const auto outcome = awaitHttp(m_client->get(QStringLiteral("/probe")));
        QVERIFY(outcome.value);
        // A missing header is recorded as "(none)" so it cannot be confused with an empty one.
        seen << (lastRequest().hasHeader("Authorization") ? lastRequest().header("Authorization") : QByteArray("(none)"));
        languages << lastRequest().header("Accept-Language");
    };
    m_fx->store(QStringLiteral("auth_token"), QStringLiteral("one"));
    m_fx->store(QStringLiteral("selected_language"), QStringLiteral("fr"));
    send();
    m_fx->store(QStringLiteral("auth_token"), QStringLiteral("two"));
    send();
    // Storing nullopt removes the entry, so the third request has no token and no stored language.
    m_fx->store(QStringLiteral("auth_token"), std::nullopt);
    m_fx->store(QStringLiteral("selected_language"), std::nullopt);
    send();
    QCOMPARE(seen, (QList<QByteArray>{"Bearer one", "Bearer two", "(none)"}));
    QCOMPARE(languages, (QList<QByteArray>{"fr", "fr", "en"}));
}

void TestDioClient::queryEncoding_data()
{
    // Each row gives the JSON parameters, the exact raw query expected, and one key whose decoded
    // value the server side must get back. Parameters appear in the query in the JSON object's
    // order.
    QTest::addColumn<QByteArray>("parameters"); // JSON
    QTest::addColumn<QString>("rawQuery");      // as it went over the wire
    QTest::addColumn<QString>("key");           // a key to decode on the server's side
    QTest::addColumn<QString>("decoded");

    QTest::newRow("page and per_page") << QByteArray(R"({"page":2,"per_page":15})")
                                       << QStringLiteral("page=2&per_page=15") << QStringLiteral("per_page") << QStringLiteral("15");
    // A space goes out as %20, not +. The characters &, + and # are escaped, so the server reads
    // them as text and not as separators, a literal plus or a fragment.
    QTest::newRow("blanks, ampersand, plus, hash")
        << QByteArray(R"({"search":"sea & sky + sun #1","page":1})")
        << QStringLiteral("search=sea%20%26%20sky%20%2B%20sun%20%231&page=1") << QStringLiteral("search")
        << QStringLiteral("sea & sky + sun #1");
    // An = or / or ? inside a key or a value is escaped too. For example, the key a=b travels as
    // a%3Db, so it cannot be split into another key and value.
    QTest::newRow("equals, slash, question mark in key and value")
        << QByteArray(R"({"a=b":"c/d?e=f"})") << QStringLiteral("a%3Db=c%2Fd%3Fe%3Df") << QStringLiteral("a=b")
        << QStringLiteral("c/d?e=f");
    // Text that is not ASCII is sent as percent-encoded UTF-8. For example, ü becomes %C3%BC.
    QTest::newRow("not ASCII") << QByteArray(R"({"q":"Zürich é"})") << QStringLiteral("q=Z%C3%BCrich%20%C3%A9")
                               << QStringLiteral("q") << QStringLiteral("Zürich é");
    // A null value is left out and a boolean goes as true. A list repeats its key once per item,
    // so ids [3,4] gives ids=3&ids=4. The number 99.5 keeps its decimal form.
    QTest::newRow("null left out, boolean, list")
        << QByteArray(R"({"skip":null,"featured":true,"ids":[3,4],"min_price":99.5})")
        << QStringLiteral("featured=true&ids=3&ids=4&min_price=99.5") << QStringLiteral("featured") << QStringLiteral("true");
    // JSON null as the whole parameter set sends no query at all. The empty key skips the decode
    // check.
    QTest::newRow("no parameters") << QByteArray("null") << QString() << QString() << QString();
}

void TestDioClient::queryEncoding()
{
    QFETCH(QByteArray, parameters);
    QFETCH(QString, rawQuery);
    QFETCH(QString, key);
    QFETCH(QString, decoded);

    m_fx->stub().addFault(replyWith(QStringLiteral("/tours"), 200, R"({"data":[]})"));
    const auto outcome = awaitHttp(m_client->get(QStringLiteral("/tours"), ordered_json::parse(parameters.toStdString())));
    QVERIFY(outcome.value);
    const RecordedRequest request = lastRequest();
    QCOMPARE(request.path, QStringLiteral("/tours"));
    QCOMPARE(request.rawQuery, rawQuery);
    // The key is percent-encoded first, as it appears in the raw query (a=b becomes a%3Db). A key
    // holding = is then matched as one key instead of being split.
    if (!key.isEmpty())
        QCOMPARE(request.query.queryItemValue(QString::fromLatin1(QUrl::toPercentEncoding(key)), QUrl::FullyDecoded), decoded);
}

void TestDioClient::jsonBody()
{
    // Key order and number forms as given; text in UTF-8.
    ordered_json data;
    data["tour_id"] = 7;
    data["price"] = 100.0;
    data["name"] = "Zoë";
    data["active"] = true;
    auto outcome = awaitHttp(m_client->post(QStringLiteral("/probe"), data));
    QVERIFY(outcome.value);
    QCOMPARE(lastRequest().body, QByteArray(R"({"tour_id":7,"price":100.0,"name":"Zoë","active":true})"));

    // No data: an empty body.
    outcome = awaitHttp(m_client->post(QStringLiteral("/probe")));
    QVERIFY(outcome.value);
    QCOMPARE(lastRequest().method, QByteArray("POST"));
    QVERIFY(lastRequest().body.isEmpty());
}

void TestDioClient::extraHeaders()
{
    auto outcome = awaitHttp(m_client->post(QStringLiteral("/probe"), ordered_json{{"a", 1}},
                                            {{QByteArray("Idempotency-Key"), QByteArray("k-1")}}));
    QVERIFY(outcome.value);
    QCOMPARE(lastRequest().header("Idempotency-Key"), QByteArray("k-1"));

    // A value (or name) that could end the header block is refused before anything is sent.
    const qsizetype before = m_fx->stub().requests().size();
    // The three cases are a CR LF inside a value, a newline inside a name, and a colon inside a
    // name. Each could add a header or split one.
    for (const auto &[name, value] : {qMakePair(QByteArray("Idempotency-Key"), QByteArray("k\r\nX-Injected: 1")),
                                      qMakePair(QByteArray("Bad\nName"), QByteArray("v")),
                                      qMakePair(QByteArray("A: B"), QByteArray("v"))}) {
        outcome = awaitHttp(m_client->post(QStringLiteral("/probe"), ordered_json{{"a", 1}}, {{name, value}}));
        QVERIFY(!outcome.value);
        QVERIFY(outcome.httpError());
        // A refused header gives an HttpError of kind unknown, not a thrown exception of another
        // type.
        QCOMPARE(outcome.httpError()->type, HttpErrorType::unknown);
    }
    QCOMPARE(m_fx->stub().requests().size(), before);
}

void TestDioClient::replyDecoding_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("contentType");
    // The expected column is data.dump(). It is compact and keeps key order, so the server's key
    // order and a 2.0 kept apart from 2 both count.
    QTest::addColumn<QByteArray>("decoded"); // compact JSON of HttpResponse::data

    QTest::newRow("object, keys in server order") << 200 << QByteArray(R"({"z":1,"a":{"y":2.0,"b":[1,"x"]}})")
                                                  << QByteArray("application/json") << QByteArray(R"({"z":1,"a":{"y":2.0,"b":[1,"x"]}})");
    QTest::newRow("list") << 200 << QByteArray("[1,2]") << QByteArray("application/json") << QByteArray("[1,2]");
    QTest::newRow("not JSON kept as text") << 200 << QByteArray("<html>hi</html>") << QByteArray("text/html")
                                           << QByteArray(R"("<html>hi</html>")");
    // An empty body decodes to JSON null, whatever the status code.
    QTest::newRow("empty body") << 201 << QByteArray() << QByteArray("application/json") << QByteArray("null");
    // Bodies of megabytes, taken out of the reply in pieces and decoded aside: the same values,
    // a text of several megabytes across the pieces included, in the server's key order.
    const QByteArray title = QByteArray("Passo dello Stelvio \xC3\xA9 ").repeated(5 << 20 >> 5);
    const QByteArray big = "{\"z\":[1,2.0,\"x\"],\"title\":\"" + title + "\",\"a\":{\"n\":null}}";
    QTest::newRow("5 MB object") << 200 << big << QByteArray("application/json") << big;
    // The list is 100000 copies of a 19-byte object followed by a comma. The final 2 closes the
    // list after the last comma, which makes it valid JSON.
    const QByteArray many = "[" + QByteArray("{\"id\":1,\"t\":\"abc\"},").repeated(100000) + "2]";
    QTest::newRow("2 MB list of objects") << 200 << many << QByteArray("application/json") << many;
    const QByteArray page = "<html>" + QByteArray("<p>hi \xC3\xA9</p>").repeated(100000) + "</html>";
    // Text that is not JSON decodes to a JSON string, so the expected value is the body in quotes.
    // The page has no quote or backslash that dump would escape.
    QTest::newRow("1.5 MB not JSON kept as text") << 200 << page << QByteArray("text/html") << "\"" + page + "\"";
}

void TestDioClient::replyDecoding()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, decoded);

    m_fx->stub().addFault(replyWith(QStringLiteral("/decode"), status, body, contentType));
    const auto outcome = awaitHttp(m_client->get(QStringLiteral("/decode")));
    QVERIFY(outcome.value);
    QCOMPARE(outcome.value->statusCode, status);
    // The decoded data is compared byte for byte after dump(), so reordered keys or normalised
    // numbers would fail.
    QCOMPARE(QByteArray::fromStdString(outcome.value->data.dump()), decoded);
    // Headers are looked up by their lower-case name, and the content type must come through
    // unchanged.
    QCOMPARE(outcome.value->header("content-type"), contentType);
}

void TestDioClient::unauthorizedRule_data()
{
    // A faultStatus of 0 leaves the stub's own authentication to answer. "issued-revoked" is
    // replaced by a real token that the test issues and revokes, so the stub itself answers 401.
    QTest::addColumn<int>("faultStatus");  // 0: the server answers by itself
    QTest::addColumn<bool>("signIn");      // POST /auth/login, else GET /auth/user
    QTest::addColumn<QString>("token");    // "-": nothing stored; "issued-revoked": a token the server revoked
    // The deleted column covers both auth_token and user_data. user_data is stored in every row.
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<FailureKind>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("announced");   // the end of the session was announced

    const QString expired = QStringLiteral("Your session has expired. Please sign in again.");
    QTest::newRow("401 to the sign-in request") << 401 << true << QStringLiteral("abc") << true << FailureKind::unauthorized << expired << true;
    QTest::newRow("401 to a GET") << 401 << false << QStringLiteral("abc") << true << FailureKind::unauthorized << expired << true;
    QTest::newRow("401 for a revoked token") << 0 << false << QStringLiteral("issued-revoked") << true << FailureKind::unauthorized << expired << true;
    // With no token stored, the 401 still clears user_data and maps to unauthorized. No session
    // end is announced, because no token was there to end.
    QTest::newRow("401 with no token sent or stored") << 0 << false << QStringLiteral("-") << true << FailureKind::unauthorized << expired << false;
    QTest::newRow("401 to a sign-in with no token") << 401 << true << QStringLiteral("-") << true << FailureKind::unauthorized << expired << false;
    // A 403 or a 500 leaves the stored session untouched and maps to a server failure with its own
    // message.
    QTest::newRow("403 deletes nothing") << 403 << false << QStringLiteral("abc") << false << FailureKind::server
                                         << QStringLiteral("You do not have permission to perform this action.") << false;
    QTest::newRow("403 to sign-in deletes nothing") << 403 << true << QStringLiteral("abc") << false << FailureKind::server
                                                    << QStringLiteral("You do not have permission to perform this action.") << false;
    QTest::newRow("500 deletes nothing") << 500 << false << QStringLiteral("abc") << false << FailureKind::server
                                         << QStringLiteral("Our servers are having trouble. Please try again later.") << false;
}

void TestDioClient::unauthorizedRule()
{
    QFETCH(int, faultStatus);
    QFETCH(bool, signIn);
    QFETCH(QString, token);
    QFETCH(bool, deleted);
    QFETCH(FailureKind, kind);
    QFETCH(QString, message);
    QFETCH(bool, announced);

    // The announcement comes before the caller is told.
    bool callerTold = false;
    QStringList heard;
    // Words heard after callerTold is set are marked "late:". An announcement that comes only
    // after the awaited call returned therefore makes heard differ from {message}.
    QObject::connect(m_client->sessionEndNotice(), &SessionEndNotice::sessionEnded, m_client->sessionEndNotice(),
                     [&](const QString &words) { heard << (callerTold ? QStringLiteral("late: ") + words : words); });

    if (token == QLatin1String("issued-revoked")) {
        // A token the stub really issued and then revoked, so the 401 comes from the stub's own
        // checks and not from a scripted status.
        token = m_fx->stub().issueToken(QStringLiteral("demo@quillfen.test"));
        QVERIFY(!token.isEmpty());
        m_fx->stub().revokeToken(token);
    }
    if (token != QLatin1String("-"))
        m_fx->store(QStringLiteral("auth_token"), token);
    m_fx->store(QStringLiteral("user_data"), kUserJson);

    const QString path = signIn ? QStringLiteral("/auth/login") : QStringLiteral("/auth/user");
    // A status rule with no body forces the status on the path. The stub's normal login and user
    // handling is never reached.
    if (faultStatus)
        m_fx->stub().addFault(fault(QString(), path, FaultRule::Status{faultStatus, std::nullopt, "application/json"}));

    const auto outcome = signIn ? awaitHttp(m_client->post(path, ordered_json{{"email", "demo@quillfen.test"}, {"password", "wrong"}}))
                                : awaitHttp(m_client->get(path));
    callerTold = true;
    QCOMPARE(heard, announced ? QStringList{message} : QStringList());
    QVERIFY(!outcome.value);
    const HttpError *error = outcome.httpError();
    QVERIFY(error);
    QCOMPARE(error->type, HttpErrorType::badResponse);
    QVERIFY(error->response);
    // When no fault is set, the only way to get 401 here is the stub's own check of the revoked or
    // missing token.
    QCOMPARE(error->response->statusCode, faultStatus ? faultStatus : 401);

    // toFailure turns the stored exception into the customer-facing failure, so the message column
    // is checked on that path and not on the raw HttpError.
    const Failure failure = ApiErrorHandler::toFailure(outcome.error);
    QCOMPARE(failure.message, message);
    QCOMPARE(int(failure.kind), int(kind));

    // auth_token can only remain if one was stored ("-" stores none) and the row keeps the
    // session.
    QCOMPARE(m_fx->stored(QStringLiteral("auth_token")).has_value(), !deleted && token != QLatin1String("-"));
    QCOMPARE(m_fx->stored(QStringLiteral("user_data")).has_value(), !deleted);
}

void TestDioClient::unauthorizedKeepsANewerSession()
{
    // The request goes out with an old token; while it waits for its 401, a new sign-in stores
    // another session. The late 401 must not delete the new one.
    m_fx->store(QStringLiteral("auth_token"), QStringLiteral("old-token"));
    // A long delay: the new session must be stored well before the 401 arrives, even on a busy machine.
    m_fx->stub().addFault(fault(QStringLiteral("GET"), QStringLiteral("/auth/user"), FaultRule::Delay{5000}));

    // settleHttp starts the request without waiting, so the session can be replaced while the stub
    // delays its answer.
    auto pending = settleHttp(m_client->get(QStringLiteral("/auth/user")));
    // The test waits until the stub has recorded the request, so the old token is already on the
    // wire before the new session is stored.
    QTRY_COMPARE(m_fx->stub().requests().size(), 1);
    m_fx->store(QStringLiteral("auth_token"), QStringLiteral("new-token"));
    m_fx->store(QStringLiteral("user_data"), kUserJson);

    // The spy is created after the new session is stored but before the 401 arrives. It counts
    // only what the late 401 announces.
    QSignalSpy announcements(m_client->sessionEndNotice(), &SessionEndNotice::sessionEnded);
    const auto outcome = QCoro::waitFor(pending);
    QVERIFY(outcome.httpError());
    QCOMPARE(outcome.httpError()->response->statusCode, 401);
    QCOMPARE(ApiErrorHandler::toFailure(outcome.error).kind, FailureKind::unauthorized);
    // Both entries still hold the new session's values. The late 401 compares against them and
    // leaves them alone.
    QCOMPARE(m_fx->stored(QStringLiteral("auth_token")), std::optional<QString>(QStringLiteral("new-token")));
    QCOMPARE(m_fx->stored(QStringLiteral("user_data")), std::optional<QString>(kUserJson));
    // The newer session goes on: nothing was ended, nothing is announced.
    QCOMPARE(announcements.size(), 0);
}

void TestDioClient::unauthorizedEvenWhenTheStoreRefuses()
{
    // The session cannot be deleted (locked keychain): the caller still hears of the 401.
    auto store = std::make_shared<RefusingKeyStore>();
    store->entries.insert(QStringLiteral("auth_token"), QStringLiteral("abc"));
    store->refuseRemoves = true;
    // Built directly on the refusing store, not on the fixture's. The test's own client and store
    // play no part here.
    DioClient client(store);
    // setBaseUrl returns whether the URL was accepted. A rejected one would leave this client
    // aimed at its default.
    QVERIFY(client.setBaseUrl(m_fx->stub().baseUrl()));
    QSignalSpy announcements(client.sessionEndNotice(), &SessionEndNotice::sessionEnded);
    const auto outcome = awaitHttp(client.get(QStringLiteral("/auth/user")));
    QVERIFY(outcome.httpError());
    QCOMPARE(outcome.httpError()->response->statusCode, 401);
    // The caller gets the same unauthorized failure as when deletion works. Only the announcement
    // depends on whether the token could be removed.
    QCOMPARE(ApiErrorHandler::toFailure(outcome.error),
             Failure(UnauthorizedFailure(QStringLiteral("Your session has expired. Please sign in again."))));
    // The token is still stored: no session ended, none is announced.
    QCOMPARE(announcements.size(), 0);
}

void TestDioClient::clientMayGoAwayDuringARequest()
{
    // The request keeps what it needs; the reply still arrives and is decoded.
    m_fx->store(QStringLiteral("auth_token"), m_fx->stub().issueToken(QStringLiteral("demo@quillfen.test")));
    // The 200 ms delay leaves time to drop the client while the request is still waiting for its
    // reply.
    m_fx->stub().addFault(fault(QString(), QStringLiteral("/auth/user"), FaultRule::Delay{200}));
    auto pending = settleHttp(m_client->get(QStringLiteral("/auth/user")));
    // Drops the test's reference while the request is in flight. The pending task must still
    // complete and decode the reply.
    m_client.reset();
    const auto outcome = QCoro::waitFor(pending);
    QVERIFY(outcome.value);
    QCOMPARE(outcome.value->statusCode, 200);
    // The stub answered from the issued token, so the decoded data carries the user's email under
    // data.
    QVERIFY(outcome.value->data["data"]["email"] == "demo@quillfen.test");
}

void TestDioClient::timedOutRequestsFreeTheirConnections()
{
    // Qt opens at most six connections to a host: six requests whose replies never came must not
    // keep theirs, or every later request to the API waits for good.
    m_fx->stub().addFault(fault(QString(), QStringLiteral("/slow"), FaultRule::NeverReply{}));
    // The argument order is connect, send, receive, matching the time-out scenarios in errorKinds.
    // Only the receive wait is short here.
    m_client->setTimeouts(30s, 30s, 300ms);
    std::vector<QCoro::Task<HttpOutcome<HttpResponse>>> pending;
    // Six requests, which is the per-host connection limit the comment above names. Every
    // connection is then held by a reply that never comes.
    for (int i = 0; i < 6; ++i)
        pending.push_back(settleHttp(m_client->get(QStringLiteral("/slow"))));
    for (auto &request : pending) {
        // The tasks run concurrently; each is awaited in turn. All of them must end in a receive
        // time-out, not a connection error or a hang.
        const auto outcome = QCoro::waitFor(request);
        QVERIFY(!outcome.value);
        QVERIFY(outcome.httpError());
        QVERIFY2(outcome.httpError()->type == HttpErrorType::receiveTimeout, outcome.httpError()->what());
    }
    // The stub must see all six connections closed by the client. 20 s allows for slow teardown;
    // closing is what frees room for the request that follows.
    QTRY_COMPARE_WITH_TIMEOUT(m_fx->stub().heldConnections(), 0, 20000);

    // A later request is answered at once, not after the connect time-out of a full host.
    m_client->setTimeouts(5s, 5s, 5s);
    const auto outcome = awaitHttp(m_client->get(QStringLiteral("/probe")));
    QVERIFY2(outcome.value, outcome.httpError() ? outcome.httpError()->what() : "no reply");
    QCOMPARE(outcome.value->statusCode, 200);
}

void TestDioClient::errorKinds_data()
{
    QTest::addColumn<Scenario>("scenario");
    QTest::addColumn<HttpErrorType>("type");
    // An empty cause always matches, since every string contains the empty string. Rows with an
    // empty cause check only the type and the customer text.
    QTest::addColumn<QString>("cause");    // part of HttpError::message
    QTest::addColumn<FailureKind>("kind");
    QTest::addColumn<QString>("message");  // what the customer sees

    const QString timedOut = QStringLiteral("Connection timed out. Please check your internet and try again.");
    QTest::newRow("connection refused") << Scenario::refused << HttpErrorType::connectionError << QString() << FailureKind::network
                                        << QStringLiteral("Could not connect to the server. Please check your internet connection.");
    QTest::newRow("connect time-out") << Scenario::connectTimeout << HttpErrorType::connectionTimeout << QString()
                                      << FailureKind::network << timedOut;
    QTest::newRow("send time-out") << Scenario::sendTimeout << HttpErrorType::sendTimeout << QString() << FailureKind::network
                                   << timedOut;
    QTest::newRow("receive time-out") << Scenario::receiveTimeout << HttpErrorType::receiveTimeout << QString()
                                      << FailureKind::network << timedOut;
    // A small body is written at once: the wait for the reply is a receive time-out, not a send one.
    QTest::newRow("receive time-out after a body") << Scenario::receiveTimeoutAfterBody << HttpErrorType::receiveTimeout
                                                   << QString() << FailureKind::network << timedOut;
    // The cause names an exception kind that must appear inside HttpError::message, which lets the
    // handler tell socket, HTTP and handshake failures apart.
    QTest::newRow("dropped before the reply") << Scenario::droppedBeforeReply << HttpErrorType::unknown
                                              << QStringLiteral("SocketException") << FailureKind::network
                                              << QStringLiteral("No internet connection. Please check your network settings.");
    QTest::newRow("dropped in the middle of the reply") << Scenario::droppedMidReply << HttpErrorType::unknown
                                                        << QStringLiteral("HttpException") << FailureKind::server
                                                        << QStringLiteral("An unexpected error occurred. Please try again.");
    // Qt sends the request again on a fresh connection when a kept-alive one drops; when every
    // attempt drops before a usable reply head arrived, it is a failed socket.
    QTest::newRow("dropped in the middle of every reply") << Scenario::droppedMidReplyRetried << HttpErrorType::unknown
                                                          << QStringLiteral("SocketException") << FailureKind::network
                                                          << QStringLiteral("No internet connection. Please check your network settings.");
    QTest::newRow("untrusted certificate") << Scenario::untrustedCertificate << HttpErrorType::unknown
                                           << QStringLiteral("HandshakeException") << FailureKind::network
                                           << QStringLiteral("Secure connection failed. Please try again.");
    QTest::newRow("cancelled by someone else") << Scenario::cancelled << HttpErrorType::cancel << QString()
                                               << FailureKind::network << QStringLiteral("Request was cancelled.");
    QTest::newRow("error status") << Scenario::errorStatus << HttpErrorType::badResponse << QString() << FailureKind::server
                                  << QStringLiteral("Our servers are having trouble. Please try again later.");
    // Nothing goes out when the request cannot be dressed properly.
    QTest::newRow("key store unreadable") << Scenario::keyStoreUnreadable << HttpErrorType::unknown << QString()
                                          << FailureKind::server
                                          << QStringLiteral("The system keychain could not be used. Please make sure it is unlocked and try again.");
    QTest::newRow("token that would split the header") << Scenario::tokenWithLineBreak << HttpErrorType::unknown << QString()
                                                       << FailureKind::server << QStringLiteral("An unexpected error occurred. Please try again.");
    // The customer text is the message field of the JSON body that the raw server sends with its
    // 302.
    QTest::newRow("redirect not followed") << Scenario::redirect << HttpErrorType::badResponse << QString() << FailureKind::server
                                           << QStringLiteral("Moved.");
}

void TestDioClient::errorKinds()
{
    QFETCH(Scenario, scenario);
    QFETCH(HttpErrorType, type);
    QFETCH(QString, cause);
    QFETCH(FailureKind, kind);
    QFETCH(QString, message);

    // A token is stored in every scenario, so the message can be checked for the token and the
    // entry's survival checked at the end.
    m_fx->store(QStringLiteral("auth_token"), QStringLiteral("abc"));
    std::unique_ptr<RawServer> raw;
    bool post = false;
    ordered_json body;
    QString path = QStringLiteral("/probe");

    switch (scenario) {
    // A server listens on a free port and is destroyed at the end of the inner block. The port is
    // then closed when the client tries to connect.
    case Scenario::refused: {
        quint16 port = 0;
        {
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
            port = closed.serverPort();
        }
        QVERIFY(m_client->setBaseUrl(QUrl(QStringLiteral("http://127.0.0.1:%1/api/v1").arg(port))));
        break;
    }
    case Scenario::connectTimeout:
        // Over TLS the connection is up only when the handshake is done; this server never answers it.
        raw = std::make_unique<RawServer>(RawServer::Silent);
        QVERIFY(m_client->setBaseUrl(raw->url("https")));
        // Only the connect time-out is short, so the TLS handshake that never completes is what
        // expires.
        m_client->setTimeouts(300ms, 30s, 30s);
        break;
    case Scenario::sendTimeout:
        // A body far larger than the socket buffers, to a server that reads nothing.
        raw = std::make_unique<RawServer>(RawServer::Silent);
        QVERIFY(m_client->setBaseUrl(raw->url("http")));
        m_client->setTimeouts(30s, 300ms, 30s);
        post = true;
        // 64 * 1024 * 1024 gives 67108864 characters. With nothing read on the other side, the
        // socket buffers fill and the upload stalls long enough for the 300 ms send time-out.
        body = ordered_json{{"blob", std::string(64 * 1024 * 1024, 'x')}};
        break;
    case Scenario::receiveTimeout:
        path = QStringLiteral("/slow");
        m_fx->stub().addFault(fault(QString(), path, FaultRule::NeverReply{}));
        m_client->setTimeouts(30s, 30s, 300ms);
        break;
    case Scenario::receiveTimeoutAfterBody:
        path = QStringLiteral("/slow");
        m_fx->stub().addFault(fault(QString(), path, FaultRule::NeverReply{}));
        // The send time-out is as short as the receive one. A small body is written at once, so
        // the receive wait is the one that expires.
        m_client->setTimeouts(30s, 300ms, 300ms);
        post = true;
        body = ordered_json{{"tour_id", 7}, {"participants", 2}};
        break;
    case Scenario::droppedBeforeReply:
        raw = std::make_unique<RawServer>(RawServer::CloseAtRequest);
        QVERIFY(m_client->setBaseUrl(raw->url("http")));
        break;
    case Scenario::droppedMidReply:
        // The head promises 100 body bytes but only 14 follow before the close. The reply breaks
        // off with 86 bytes missing after a usable head.
        raw = std::make_unique<RawServer>(RawServer::CloseAtRequest,
                                          "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100\r\n\r\n{\"success\": tr");
        QVERIFY(m_client->setBaseUrl(raw->url("http")));
        break;
    case Scenario::droppedMidReplyRetried:
        // A real token lets /auth/user get past authentication, so the mid-reply close comes from
        // the fault rule on every attempt.
        m_fx->store(QStringLiteral("auth_token"), m_fx->stub().issueToken(QStringLiteral("demo@quillfen.test")));
        path = QStringLiteral("/auth/user");
        m_fx->stub().addFault(fault(QString(), path, FaultRule::CloseMidReply{}));
        break;
    case Scenario::untrustedCertificate:
        // The TLS listener starts only if it is not running yet. The client keeps its default
        // trust, so the stub's certificate is rejected during the handshake.
        QVERIFY(!m_fx->stub().tlsBaseUrl().isEmpty() || m_fx->stub().listenTls(0));
        QVERIFY(m_client->setBaseUrl(m_fx->stub().tlsBaseUrl()));
        break;
    case Scenario::cancelled:
        path = QStringLiteral("/slow");
        m_fx->stub().addFault(fault(QString(), path, FaultRule::NeverReply{}));
        // The client's own clocks stay at their defaults; the replacement manager aborts after 100
        // ms, well before any of them.
        m_client->setNetworkAccessManager(std::make_shared<AbortingManager>());
        break;
    case Scenario::errorStatus:
        path = QStringLiteral("/broken");
        m_fx->stub().addFault(fault(QString(), path, FaultRule::Status{500, std::nullopt, "application/json"}));
        break;
    case Scenario::keyStoreUnreadable: {
        auto store = std::make_shared<RefusingKeyStore>();
        store->refuseReads = true;
        // Replaces the test's client with one on a store whose reads throw. The token stored at
        // the start lives in the fixture's store and is untouched.
        m_client = std::make_shared<DioClient>(store);
        QVERIFY(m_client->setBaseUrl(m_fx->stub().baseUrl()));
        break;
    }
    case Scenario::tokenWithLineBreak:
        // The fixture's stored token is overwritten with one holding a CR LF. The client must
        // refuse it before anything is sent.
        m_fx->store(QStringLiteral("auth_token"), QStringLiteral("abc\r\nX-Injected: 1"));
        break;
    case Scenario::redirect: {
        const QByteArray moved = R"({"message":"Moved."})";
        // Location points at the real stub's /probe. A followed redirect would therefore show up
        // as a recorded request there.
        const QByteArray location = m_fx->stub().baseUrl().toEncoded() + "/probe";
        raw = std::make_unique<RawServer>(RawServer::Scripted,
                                          "HTTP/1.1 302 Found\r\nLocation: " + location + "\r\nContent-Type: application/json\r\n"
                                          "Content-Length: " + QByteArray::number(moved.size()) + "\r\n\r\n" + moved);
        QVERIFY(m_client->setBaseUrl(raw->url("http")));
        break;
    }
    }
    if (raw)
        QVERIFY(raw->isListening());

    // post is true only in the two send scenarios. Every other case is a GET on path.
    const auto outcome = post ? awaitHttp(m_client->post(path, std::move(body))) : awaitHttp(m_client->get(path));
    QVERIFY(!outcome.value);
    const HttpError *error = outcome.httpError();
    QVERIFY2(error, "not the HTTP client's error");
    QVERIFY2(error->type == type, error->what());
    QVERIFY2(error->message.contains(cause), error->what());
    // The stored token is "abc" in most scenarios, and no error text may carry it.
    QVERIFY(!error->message.contains(QLatin1String("abc"))); // never the token

    const Failure failure = ApiErrorHandler::toFailure(outcome.error);
    QCOMPARE(failure.message, message);
    QCOMPARE(int(failure.kind), int(kind));

    // Only a request whose connection dropped, or whose reply did not come in time, may have
    // been carried out without the client knowing.
    const bool mayHaveArrived = type == HttpErrorType::receiveTimeout || scenario == Scenario::droppedBeforeReply
        || scenario == Scenario::droppedMidReply || scenario == Scenario::droppedMidReplyRetried;
    QCOMPARE(error->mayHaveReachedServer(), mayHaveArrived);

    // These two scenarios are refused while the request is being built, so the stub must have no
    // record of them.
    if (scenario == Scenario::keyStoreUnreadable || scenario == Scenario::tokenWithLineBreak)
        QVERIFY(m_fx->stub().requests().isEmpty());
    if (scenario == Scenario::redirect) {
        QCOMPARE(error->response->statusCode, 302);
        QVERIFY(m_fx->stub().requests().isEmpty()); // the Location was not visited
    }
    // Only a 401 touches the stored session.
    QCOMPARE(m_fx->stored(QStringLiteral("auth_token")).has_value(), true);
}

void TestDioClient::trustedCertificate()
{
    // Over TLS with the stub's certificate trusted: the client sends and decodes as over plain HTTP.
    QVERIFY(!m_fx->stub().tlsBaseUrl().isEmpty() || m_fx->stub().listenTls(0));
    QVERIFY(m_client->setBaseUrl(m_fx->stub().tlsBaseUrl()));
    // The default configuration plus the stub's certificate as a trusted CA. Only trust changes
    // compared with the untrusted-certificate case.
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.addCaCertificate(ApiStubServer::tlsCertificate());
    m_client->setSslConfiguration(tls);
    // 10 s for every phase leaves room for a TLS handshake on a busy machine.
    m_client->setTimeouts(10s, 10s, 10s);
    m_fx->store(QStringLiteral("auth_token"), QStringLiteral("abc"));

    const auto outcome = awaitHttp(m_client->post(QStringLiteral("/probe"), ordered_json{{"x", 1}}));
    QVERIFY2(outcome.value, outcome.httpError() ? outcome.httpError()->what() : "no HTTP error");
    QCOMPARE(QByteArray::fromStdString(outcome.value->data.dump()), QByteArray(R"({"ok":true})"));
    QCOMPARE(lastRequest().header("Authorization"), QByteArray("Bearer abc"));
    QCOMPARE(lastRequest().body, QByteArray(R"({"x":1})"));
}

void TestDioClient::apiClientWantsAnObject_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("post");
    // accepted means ApiClient hands back the body as JSON. Anything but a JSON object must be
    // refused with a type error.
    QTest::addColumn<bool>("accepted");

    QTest::newRow("object, GET") << QByteArray(R"({"success":true,"data":[]})") << false << true;
    QTest::newRow("object, POST") << QByteArray(R"({"success":true,"data":{"id":9}})") << true << true;
    QTest::newRow("list, GET") << QByteArray(R"([{"id":1}])") << false << false;
    QTest::newRow("list, POST") << QByteArray(R"([{"id":1}])") << true << false;
    QTest::newRow("text") << QByteArray("OK") << false << false;
    // An empty body decodes to null, as in replyDecoding, and null is not an object.
    QTest::newRow("empty") << QByteArray() << false << false;
}

void TestDioClient::apiClientWantsAnObject()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, post);
    QFETCH(bool, accepted);

    m_fx->stub().addFault(replyWith(QStringLiteral("/bookings"), 200, body));
    // ApiClient wraps the shared client, so headers, base URL and time-outs all come from the
    // test's client.
    ApiClient api(m_client);
    const auto outcome = post ? awaitHttp(api.post(QStringLiteral("/bookings"), ordered_json{{"tour_id", 1}}))
                              : awaitHttp(api.get(QStringLiteral("/bookings")));
    QCOMPARE(outcome.value.has_value(), accepted);
    if (accepted) {
        // The accepted bodies are compact JSON, so dumping the returned value reproduces them byte
        // for byte.
        QCOMPARE(QByteArray::fromStdString(outcome.value->dump()), body);
        return;
    }
    bool typeError = false;
    try {
        // The stored exception is rethrown to check its type. Any other exception type leaves
        // typeError false.
        std::rethrow_exception(outcome.error);
    } catch (const TypeConversionError &) {
        typeError = true;
    } catch (...) {
    }
    QVERIFY(typeError);
    // A refused shape maps to a server failure with the generic text, not to one derived from the
    // body.
    QCOMPARE(ApiErrorHandler::toFailure(outcome.error), Failure(ServerFailure(QStringLiteral("An unexpected error occurred."))));
}

void TestDioClient::baseUrlOverride_data()
{
    QTest::addColumn<QByteArray>("value"); // empty: unset
    QTest::addColumn<QString>("expected"); // empty: the constant

    QTest::newRow("unset") << QByteArray() << QString();
    QTest::newRow("http to 127.0.0.1") << QByteArray("http://127.0.0.1:8080/api/v1") << QStringLiteral("http://127.0.0.1:8080/api/v1");
    QTest::newRow("http to localhost") << QByteArray("http://localhost:9000/api/v1") << QStringLiteral("http://localhost:9000/api/v1");
    QTest::newRow("http to ::1") << QByteArray("http://[::1]:9000/api/v1") << QStringLiteral("http://[::1]:9000/api/v1");
    QTest::newRow("https anywhere") << QByteArray("https://staging.example.test/api/v1") << QStringLiteral("https://staging.example.test/api/v1");
    QTest::newRow("http to another host") << QByteArray("http://api.example.test/api/v1") << QString();
    // The match is on the whole host. localhost.example.test starts with localhost but is refused.
    QTest::newRow("http to a look-alike host") << QByteArray("http://localhost.example.test/api/v1") << QString();
    QTest::newRow("user info hiding the host") << QByteArray("http://127.0.0.1@api.example.test/api/v1") << QString();
    QTest::newRow("other scheme") << QByteArray("ftp://127.0.0.1/api/v1") << QString();
    // A query makes the URL unacceptable even over https. The rejected value falls back to the
    // constant.
    QTest::newRow("query") << QByteArray("https://api.example.test/api/v1?x=1") << QString();
    // A relative path with no scheme or host is rejected and the constant is used instead.
    QTest::newRow("not a URL") << QByteArray("api/v1") << QString();
}

void TestDioClient::baseUrlOverride()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, expected);

    if (value.isEmpty())
        qunsetenv(DioClient::kBaseUrlVariable);
    else
        qputenv(DioClient::kBaseUrlVariable, value);
    // baseUrl reads the variable on each call, so the value set just above takes effect without
    // building a new client.
    const QUrl url = DioClient::baseUrl();
    QCOMPARE(url.toString(), expected.isEmpty() ? QString::fromLatin1(DioClient::kDefaultBaseUrl) : expected);
    // Whatever baseUrl returns is either https or passes isAcceptableBaseUrl, so the constant is
    // held to the same rule.
    QVERIFY(url.scheme() == QLatin1String("https") || DioClient::isAcceptableBaseUrl(url));
    // setBaseUrl follows the same rule.
    if (!value.isEmpty())
        QCOMPARE(m_client->setBaseUrl(QUrl(QString::fromUtf8(value))), !expected.isEmpty());
}

void TestDioClient::baseUrlOverrideReachesTheStub()
{
    // The variable is set before the client is built. This client gets no setBaseUrl call, so only
    // the override can point it at the stub; cleanup unsets the variable.
    qputenv(DioClient::kBaseUrlVariable, m_fx->stub().baseUrl().toEncoded());
    // Built on the fixture's key store and not the shared test client, so only the environment
    // decides where it sends.
    DioClient client(m_fx->keyStore());
    const auto outcome = awaitHttp(client.get(QStringLiteral("/probe"), ordered_json{{"page", 2}}));
    QVERIFY(outcome.value);
    QCOMPARE(lastRequest().path, QStringLiteral("/probe"));
    // The path is joined onto the overridden base, and the parameter arrives as the raw query
    // page=2.
    QCOMPARE(lastRequest().rawQuery, QStringLiteral("page=2"));
}

// The tests need an event loop but no GUI, so a core application runs them.
QTEST_GUILESS_MAIN(TestDioClient)
#include "tst_dio_client.moc"
