// The error translation: every HTTP error kind, every status row, the error body's members
// (including members of unexpected types), the validation rules, and the exceptions of the data layer.
#include "core/errors/exceptions.h"
#include "core/errors/failures.h"
#include "core/network/api_error_handler.h"
#include "core/network/http_error.h"
#include "core/platform/channels.h"

#include <QTest>

#include <functional>
#include <optional>
#include <variant>

using nlohmann::ordered_json;

using Thrower = std::function<std::exception_ptr()>;
// Registered so that QTest data columns can hold it: each row stores a function that makes the
// exception, so every run of a row builds its error afresh instead of sharing one exception_ptr.
Q_DECLARE_METATYPE(Thrower)
Q_DECLARE_METATYPE(FailureKind)

namespace {

// Captures the error by value; each call of the returned function makes a new exception_ptr
// holding a copy of it.
template<typename E>
Thrower raise(E error)
{
    return [error] { return std::make_exception_ptr(error); };
}

// Catches whatever the body throws (so that the library's own exceptions are the real ones).
Thrower caught(std::function<void()> body)
{
    // Runs the body and hands back whatever it threw, of any type, so rows get the exact
    // exceptions that nlohmann::json, std::optional and std::variant throw themselves.
    return [body] {
        try {
            body();
        } catch (...) {
            return std::current_exception();
        }
        // The body returned normally: a null exception_ptr, the same input as the "nothing thrown"
        // row.
        return std::exception_ptr();
    };
}

// A badResponse error with a reply; a null body gives a null JSON value, which the "empty body"
// and 503 rows use; the bodies are parsed while the rows are built.
Thrower status(int code, const char *body)
{
    HttpResponse response;
    response.statusCode = code;
    response.data = body ? ordered_json::parse(body) : ordered_json();
    return raise(HttpError(HttpErrorType::badResponse, response));
}

// Like status(), but the reply's data is a JSON string rather than an object, so no member of it
// can be looked up.
Thrower statusWithText(int code, const char *text)
{
    HttpResponse response;
    response.statusCode = code;
    response.data = text; // a body that was not JSON is kept as text
    return raise(HttpError(HttpErrorType::badResponse, response));
}

// A transport error with no reply at all; the rows show that for the unknown type the handler
// picks its text from the words in this message.
Thrower kind(HttpErrorType type, const char *message = "")
{
    return raise(HttpError(type, std::nullopt, QString::fromUtf8(message)));
}

// Texts that several rows expect, kept once.
const char *kTimedOut = "Connection timed out. Please check your internet and try again.";
const char *kNoInternet = "No internet connection. Please check your network settings.";
const char *kUnexpected = "An unexpected error occurred.";
const char *kServerTrouble = "Our servers are having trouble. Please try again later.";
const char *kNoPermission = "You do not have permission to perform this action.";

// A null errors value prints as "none"; ordered_json keeps members in insertion order, so dump()
// shows whether the server's field order survived.
QByteArray errorsText(const ordered_json &errors)
{
    return errors.is_null() ? QByteArray("none") : QByteArray::fromStdString(errors.dump());
}

} // namespace

// Table-driven checks of ApiErrorHandler: toFailure() maps a thrown value to a Failure with kind,
// message, field errors and e-mail, and the remaining slots test rule humanising, dynamic typing
// and handleError().
class TestApiErrorHandler : public QObject {
    Q_OBJECT

private slots:
    void toFailure_data();
    void toFailure();
    void humaniseValidationRule_data();
    void humaniseValidationRule();
    void dynamicTypeDecidesForACaughtReference();
    void handleErrorKeepsTheExceptionFamily();
};

// One row per input: the thrower, then the Failure that toFailure() must give back.
void TestApiErrorHandler::toFailure_data()
{
    QTest::addColumn<Thrower>("error");
    QTest::addColumn<FailureKind>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QByteArray>("errors"); // compact JSON in the server's order, or "none"
    // An invalid QVariant means failure.email must be absent; a string means it must hold that
    // address.
    QTest::addColumn<QVariant>("email");    // invalid: none

    // Errors default to "none" and e-mail to absent, so most rows only give name, thrower, kind
    // and message.
    const auto row = [](const char *name, Thrower error, FailureKind kind, const char *message,
                        QByteArray errors = "none", QVariant email = {}) {
        QTest::newRow(name) << error << kind << QString::fromUtf8(message) << errors << email;
    };
    using K = FailureKind;
    using T = HttpErrorType;

    // Transport kinds.
    row("connection time-out", kind(T::connectionTimeout), K::network, kTimedOut);
    // All three time-outs share one text and the network kind.
    row("send time-out", kind(T::sendTimeout), K::network, kTimedOut);
    row("receive time-out", kind(T::receiveTimeout), K::network, kTimedOut);
    row("cancelled", kind(T::cancel), K::network, "Request was cancelled.");
    row("connection error", kind(T::connectionError), K::network,
        "Could not connect to the server. Please check your internet connection.");
    // For the unknown type the message decides: with "SocketException" anywhere in it the socket
    // text wins even when "HandshakeException" also appears, as the next rows show.
    row("other, socket", kind(T::unknown, "SocketException: Connection reset"), K::network, kNoInternet);
    row("other, handshake", kind(T::unknown, "HandshakeException: certificate not trusted"), K::network,
        "Secure connection failed. Please try again.");
    row("other, handshake and socket", kind(T::unknown, "HandshakeException: then SocketException: closed"),
        K::network, kNoInternet);
    row("other, any other cause", kind(T::unknown, "HttpException: Connection closed while receiving data"),
        K::server, "An unexpected error occurred. Please try again.");
    row("other, no message", kind(T::unknown), K::server, "An unexpected error occurred. Please try again.");
    // A bad certificate maps to the server kind with a generic text, although its message mentions
    // a handshake.
    row("bad certificate", kind(T::badCertificate, "HandshakeException: x"), K::server,
        "Something went wrong. Please try again.");
    // badResponse with no reply at all falls back to "An error occurred".
    row("error status without a reply", raise(HttpError(T::badResponse)), K::server, "An error occurred");

    // Statuses.
    row("400 with message", status(400, R"({"message":"The tour is full."})"), K::server, "The tour is full.");
    row("400 html body", statusWithText(400, "<html><body>Bad Request</body></html>"), K::server, "An error occurred");
    row("400 empty body", status(400, nullptr), K::server, "An error occurred");
    row("400 list body", status(400, R"(["message"])"), K::server, "An error occurred");
    row("400 message null", status(400, R"({"message":null})"), K::server, "An error occurred");
    row("400 message number", status(400, R"({"message":42})"), K::server, "An error occurred");
    row("400 message list", status(400, R"({"message":["a","b"]})"), K::server, "An error occurred");
    row("400 message object", status(400, R"({"message":{"text":"a"}})"), K::server, "An error occurred");
    // Statuses without a rule of their own (409, 418, even 302) give the server kind with the
    // server's message.
    row("409 with message", status(409, R"({"message":"Already booked."})"), K::server, "Already booked.");
    row("418 with message", status(418, R"({"message":"Short and stout."})"), K::server, "Short and stout.");
    row("302 with message", status(302, R"({"message":"Moved."})"), K::server, "Moved.");
    // 401 ignores the server's message and always gives the session-expired text.
    row("401", status(401, R"({"message":"Unauthenticated."})"), K::unauthorized,
        "Your session has expired. Please sign in again.");
    // error_code "email_not_verified" turns 403 into emailNotVerified, and data.email, when it is
    // a string, becomes failure.email.
    row("403 not verified with e-mail",
        status(403, R"({"success":false,"message":"Please verify your email.","error_code":"email_not_verified","data":{"email":"kim@example.test"}})"),
        K::emailNotVerified, "Please verify your email.", "none", QStringLiteral("kim@example.test"));
    // Each of these rows keeps the kind and message but leaves the e-mail out: data missing, null,
    // an object without email, a list, or email that is not a string.
    row("403 not verified without data",
        status(403, R"({"message":"Verify first.","error_code":"email_not_verified"})"),
        K::emailNotVerified, "Verify first.");
    row("403 not verified, data null",
        status(403, R"({"message":"Verify first.","error_code":"email_not_verified","data":null})"),
        K::emailNotVerified, "Verify first.");
    row("403 not verified, data without e-mail",
        status(403, R"({"message":"Verify first.","error_code":"email_not_verified","data":{"id":3}})"),
        K::emailNotVerified, "Verify first.");
    row("403 not verified, data a list",
        status(403, R"({"message":"Verify first.","error_code":"email_not_verified","data":["kim@example.test"]})"),
        K::emailNotVerified, "Verify first.");
    row("403 not verified, e-mail a number",
        status(403, R"({"message":"Verify first.","error_code":"email_not_verified","data":{"email":7}})"),
        K::emailNotVerified, "Verify first.");
    row("403 not verified, e-mail null",
        status(403, R"({"message":"Verify first.","error_code":"email_not_verified","data":{"email":null}})"),
        K::emailNotVerified, "Verify first.");
    // Without a message the fallback text is used, but the e-mail is still taken.
    row("403 not verified, no message",
        status(403, R"({"error_code":"email_not_verified","data":{"email":"kim@example.test"}})"),
        K::emailNotVerified, "An error occurred", "none", QStringLiteral("kim@example.test"));
    // Any other 403 gets the fixed permission text: a different code, a code that is not a string,
    // no code, or a text body.
    row("403 other error code", status(403, R"({"message":"Banned.","error_code":"account_locked"})"),
        K::server, kNoPermission);
    row("403 error code not text", status(403, R"({"message":"Banned.","error_code":["email_not_verified"]})"),
        K::server, kNoPermission);
    row("403 without error code", status(403, R"({"message":"Forbidden here."})"), K::server, kNoPermission);
    row("403 text body", statusWithText(403, "Forbidden"), K::server, kNoPermission);
    // 404 and 429 give fixed texts whatever the body says.
    row("404", status(404, R"({"message":"No query results."})"), K::notFound, "The requested resource was not found.");
    row("429", status(429, R"({"message":"Slow down."})"), K::server,
        "Too many requests. Please wait a moment and try again.");
    // Every status from 500 to 599 gives the same server-trouble text, whatever the body.
    row("500", status(500, R"({"message":"SQLSTATE[42S02]"})"), K::server, kServerTrouble);
    row("502", statusWithText(502, "<html>Bad Gateway</html>"), K::server, kServerTrouble);
    row("503", status(503, nullptr), K::server, kServerTrouble);
    row("599", status(599, R"({"message":"?"})"), K::server, kServerTrouble);

    // 422: the first field in the server's order (not alphabetical), humanised; every field kept.
    row("422 fields not in alphabetical order",
        status(422, R"({"message":"The given data was invalid.","errors":{"password":["validation.min","validation.confirmed"],"email":["validation.unique"],"city":["validation.required"]}})"),
        K::validation, "The value is too short.",
        R"({"password":["validation.min","validation.confirmed"],"email":["validation.unique"],"city":["validation.required"]})");
    // Message = humanised first rule of the first field: "email" comes first, so
    // "validation.unique" gives "This value has already been taken.", and the password rule is
    // only kept in the errors map.
    row("422 e-mail taken, then password",
        status(422, R"({"message":"Invalid.","errors":{"email":["validation.unique"],"password":["validation.min"]}})"),
        K::validation, "This value has already been taken.",
        R"({"email":["validation.unique"],"password":["validation.min"]})");
    // A rule that is already a sentence passes through unchanged.
    row("422 plain sentence", status(422, R"({"message":"Invalid.","errors":{"phone":["The phone format is invalid."]}})"),
        K::validation, "The phone format is invalid.", R"({"phone":["The phone format is invalid."]})");
    // The field may hold a single string instead of a list; that string is humanised.
    row("422 single text", status(422, R"({"message":"Invalid.","errors":{"name":"validation.required"}})"),
        K::validation, "This field is required.", R"({"name":"validation.required"})");
    // An empty errors object leaves the server's message in place, yet errors is still kept as {}.
    row("422 empty errors", status(422, R"({"message":"The given data was invalid.","errors":{}})"),
        K::validation, "The given data was invalid.", "{}");
    row("422 empty errors, no message", status(422, R"({"errors":{}})"), K::validation, "An error occurred", "{}");
    // When errors is missing, a list or a string, the message is the server's and failure.errors
    // stays null ("none").
    row("422 no errors", status(422, R"({"message":"Nope."})"), K::validation, "Nope.");
    row("422 errors a list", status(422, R"({"message":"Nope.","errors":["validation.required"]})"),
        K::validation, "Nope.");
    row("422 errors text", status(422, R"({"message":"Nope.","errors":"validation.required"})"), K::validation, "Nope.");
    // A text body still gives the validation kind, with the generic message.
    row("422 text body", statusWithText(422, "Unprocessable"), K::validation, "An error occurred");
    // A first value that is not a list of strings becomes its compact JSON text: 42 gives "42", []
    // gives "[]", null gives "null", an object gives its dump.
    row("422 first value a number", status(422, R"({"errors":{"age":42,"name":["validation.required"]}})"),
        K::validation, "42", R"({"age":42,"name":["validation.required"]})");
    row("422 first value an empty list", status(422, R"({"errors":{"age":[],"name":["validation.required"]}})"),
        K::validation, "[]", R"({"age":[],"name":["validation.required"]})");
    row("422 first value an object", status(422, R"({"errors":{"age":{"rule":"validation.min"}}})"),
        K::validation, R"({"rule":"validation.min"})", R"({"age":{"rule":"validation.min"}})");
    row("422 first value null", status(422, R"({"errors":{"age":null}})"), K::validation, "null", R"({"age":null})");
    // Only the first element of the first list is used; when that element is itself a list or a
    // number, it is dumped the same way.
    row("422 first element a list", status(422, R"({"errors":{"age":[["validation.min"]]}})"),
        K::validation, R"(["validation.min"])", R"({"age":[["validation.min"]]})");
    row("422 first element a number", status(422, R"({"errors":{"age":[18]}})"), K::validation, "18", R"({"age":[18]})");
    // An unknown "validation." rule gives "Invalid value.".
    row("422 unknown rule", status(422, R"({"errors":{"code":["validation.regex"]}})"),
        K::validation, "Invalid value.", R"({"code":["validation.regex"]})");

    // Exceptions of the data layer.
    row("refused sign-in", raise(Exception(QStringLiteral("Invalid email or password."))), K::server,
        "Invalid email or password.");
    // A plain Exception's message is passed through as it is, even when it contains "Exception: ".
    row("refused sign-in, fallback text", raise(Exception(QStringLiteral("Login failed"))), K::server, "Login failed");
    row("message holding the marker",
        raise(Exception(QStringLiteral("Exception: nested"))), K::server, "Exception: nested");
    // For a std::runtime_error the first "Exception: " is cut wherever it stands: "Upload
    // Exception: disk full" gives "Upload disk full", and "Exception: Exception: twice" loses only
    // one marker.
    row("marker removed wherever it stands", raise(std::runtime_error("Upload Exception: disk full")), K::server,
        "Upload disk full");
    row("marker removed once", raise(std::runtime_error("Exception: Exception: twice")), K::server, "Exception: twice");
    row("other exception", raise(std::runtime_error("disk full")), K::server, "disk full");
    // A keychain failure gets a fixed text; the platform error's code and message are not shown.
    row("platform exception",
        raise(PlatformException(engine::PlatformError{QStringLiteral("keychain-error-7"), QStringLiteral("No keychain service available"), {}})),
        K::server, "The system keychain could not be used. Please make sure it is unlocked and try again.");
    // Conversion, JSON and standard-library errors, and thrown values that are not exceptions, all
    // give the server kind with the unexpected-error text; std::out_of_range does so while the
    // runtime_error above keeps its message.
    row("type conversion", raise(TypeConversionError(QStringLiteral("The reply body is not a JSON object"))),
        K::server, kUnexpected);
    row("JSON type error", caught([] { (void)ordered_json("12").get<int>(); }), K::server, kUnexpected);
    row("JSON missing member", caught([] { (void)ordered_json::object().at("data"); }), K::server, kUnexpected);
    row("JSON parse error", caught([] { const auto parsed = ordered_json::parse("{\"token\": "); (void)parsed; }), K::server, kUnexpected);
    row("missing optional value", caught([] { (void)std::optional<int>().value(); }), K::server, kUnexpected);
    row("wrong variant", caught([] { (void)std::get<int>(std::variant<int, QString>(QString())); }), K::server, kUnexpected);
    row("out of range", raise(std::out_of_range("index 3")), K::server, kUnexpected);
    row("thrown number", caught([] { throw 42; }), K::server, kUnexpected);
    row("thrown text", caught([] { throw QStringLiteral("text"); }), K::server, kUnexpected);
    // A null exception_ptr is handled like an unknown error, without a crash.
    row("nothing thrown", [] { return std::exception_ptr(); }, K::server, kUnexpected);

    // Our own exceptions are kept as they are.
    row("network exception", raise(NetworkException(QStringLiteral("Offline."))), K::network, "Offline.");
    // The handler's own exceptions keep their kind; a ValidationException's message is replaced by
    // its humanised first rule ("validation.max" gives "The value is too long.").
    row("validation exception",
        raise(ValidationException(QStringLiteral("Invalid."), ordered_json::parse(R"({"name":["validation.max"]})"))),
        K::validation, "The value is too long.", R"({"name":["validation.max"]})");
    row("not-verified exception", raise(EmailNotVerifiedException(QStringLiteral("Verify."), QStringLiteral("a@b.test"))),
        K::emailNotVerified, "Verify.", "none", QStringLiteral("a@b.test"));
}

// Calls the row's thrower for a fresh exception_ptr and checks all four parts of the Failure; the
// kinds are compared as ints.
void TestApiErrorHandler::toFailure()
{
    QFETCH(Thrower, error);
    QFETCH(FailureKind, kind);
    QFETCH(QString, message);
    QFETCH(QByteArray, errors);
    QFETCH(QVariant, email);

    const Failure failure = ApiErrorHandler::toFailure(error());
    QCOMPARE(failure.message, message);
    QCOMPARE(int(failure.kind), int(kind));
    QCOMPARE(errorsText(failure.errors), errors);
    // The e-mail must be present exactly when the row gives one, and then equal to it.
    QCOMPARE(failure.email.has_value(), email.isValid());
    if (email.isValid())
        QCOMPARE(*failure.email, email.toString());
}

// Only the exact known lower-case rules map to sentences; any other text starting with
// "validation." gives "Invalid value."; anything else, including a capital V, a leading space or
// the empty string, comes back unchanged.
void TestApiErrorHandler::humaniseValidationRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    const auto row = [](const char *text, const char *expected) {
        QTest::newRow(text) << QString::fromUtf8(text) << QString::fromUtf8(expected);
    };
    row("validation.unique", "This value has already been taken.");
    row("validation.required", "This field is required.");
    row("validation.email", "Please enter a valid email address.");
    row("validation.min", "The value is too short.");
    row("validation.max", "The value is too long.");
    row("validation.confirmed", "The confirmation does not match.");
    row("validation.regex", "Invalid value.");
    // A known rule with a suffix no longer matches and counts as unknown.
    row("validation.min.string", "Invalid value.");
    row("validation.Unique", "Invalid value.");
    row("validation.", "Invalid value.");
    row("validation. required", "Invalid value.");
    row("The name is required.", "The name is required.");
    row("Validation.required", "Validation.required");
    row(" validation.required", " validation.required");
    row("", "");
}

void TestApiErrorHandler::humaniseValidationRule()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(ApiErrorHandler::_humaniseValidationRule(text), expected);
}

// Given only a std::exception reference, toFailure() still treats it as the HttpError it is, so a
// 404 becomes a NotFoundFailure equal to one built with the fixed text.
void TestApiErrorHandler::dynamicTypeDecidesForACaughtReference()
{
    HttpResponse response;
    response.statusCode = 404;
    const HttpError error(HttpErrorType::badResponse, response);
    const std::exception &plain = error;
    const Failure failure = ApiErrorHandler::toFailure(plain);
    QVERIFY(failure.is<NotFoundFailure>());
    QCOMPARE(failure, NotFoundFailure(QStringLiteral("The requested resource was not found.")));
}

// handleError() returns an exception object rather than a Failure: for 422 a ValidationException
// that holds the server's raw message, which what() also returns, while getErrorMessage()
// humanises its first rule.
void TestApiErrorHandler::handleErrorKeepsTheExceptionFamily()
{
    // 422 to ValidationException with the server's message (not yet humanised) and the map.
    HttpResponse response;
    response.statusCode = 422;
    response.data = ordered_json::parse(R"({"message":"Invalid.","errors":{"email":["validation.email"]}})");
    const auto exception = ApiErrorHandler::handleError(std::make_exception_ptr(HttpError(HttpErrorType::badResponse, response)));
    const auto *validation = dynamic_cast<const ValidationException *>(exception.get());
    QVERIFY(validation);
    QCOMPARE(validation->message(), QStringLiteral("Invalid."));
    QCOMPARE(ApiErrorHandler::getErrorMessage(*validation), QStringLiteral("Please enter a valid email address."));
    QCOMPARE(QString::fromUtf8(validation->what()), QStringLiteral("Invalid."));

    // With no reply at all the response handler gives a ServerException with the generic text.
    const auto fromResponse = ApiErrorHandler::_handleResponseError(std::nullopt);
    QVERIFY(dynamic_cast<const ServerException *>(fromResponse.get()));
    QCOMPARE(fromResponse->message(), QStringLiteral("An error occurred"));
}

// The tests need no windows, so no GUI application is created.
QTEST_GUILESS_MAIN(TestApiErrorHandler)
#include "tst_api_error_handler.moc"
