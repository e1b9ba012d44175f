/*
 * Translates any escaped exception into an AppException subclass, then into a Failure that carries
 * the customer-facing text. An HttpError is sorted by its type, and a bad response by its status
 * code and JSON body. Keychain errors, existing AppExceptions, programming faults and all other
 * exceptions each take their own branch. toFailure builds on handleError and picks the Failure by
 * the exception's dynamic class. For validation errors it first picks the first field error and
 * humanises it.
 */
#include "core/network/api_error_handler.h"

#include "core/platform/channels.h"

#include <any>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <variant>

namespace {

using nlohmann::ordered_json;

// The standard texts.
const QString kTimedOut = QStringLiteral("Connection timed out. Please check your internet and try again.");
const QString kCancelled = QStringLiteral("Request was cancelled.");
const QString kCouldNotConnect = QStringLiteral("Could not connect to the server. Please check your internet connection.");
const QString kNoInternet = QStringLiteral("No internet connection. Please check your network settings.");
const QString kSecureConnectionFailed = QStringLiteral("Secure connection failed. Please try again.");
const QString kUnexpectedTryAgain = QStringLiteral("An unexpected error occurred. Please try again.");
const QString kKeychainUnavailable =
    QStringLiteral("The system keychain could not be used. Please make sure it is unlocked and try again.");
const QString kSomethingWentWrong = QStringLiteral("Something went wrong. Please try again.");
const QString kUnexpected = QStringLiteral("An unexpected error occurred.");
const QString kAnErrorOccurred = QStringLiteral("An error occurred");
const QString kSessionExpired = QStringLiteral("Your session has expired. Please sign in again.");
const QString kNoPermission = QStringLiteral("You do not have permission to perform this action.");
const QString kNotFound = QStringLiteral("The requested resource was not found.");
const QString kTooManyRequests = QStringLiteral("Too many requests. Please wait a moment and try again.");
const QString kServerTrouble = QStringLiteral("Our servers are having trouble. Please try again later.");
const QString kInvalidValue = QStringLiteral("Invalid value.");

// get_ref throws on a non-string, so every caller checks is_string first.
QString fromJsonString(const ordered_json &value)
{
    return QString::fromStdString(value.get_ref<const std::string &>());
}

// Compact JSON text that never throws (text that is not valid UTF-8 is replaced).
QString compactJson(const ordered_json &value)
{
    // Uses no indentation and no ASCII escaping. Invalid UTF-8 is replaced rather than raising a
    // JSON error.
    return QString::fromStdString(value.dump(-1, ' ', false, ordered_json::error_handler_t::replace));
}

// Programming faults rather than exceptions: a failed type conversion or range check in a JSON
// reader, a missing value, a wrong variant alternative, a failed cast, a call of an empty function.
bool isProgrammingFault(const std::exception &error)
{
    // nlohmann's exceptions derive directly from std::exception, not from logic_error, so each
    // family is tested on its own.
    return dynamic_cast<const nlohmann::json::exception *>(&error) != nullptr
        || dynamic_cast<const std::logic_error *>(&error) != nullptr
        || dynamic_cast<const std::bad_optional_access *>(&error) != nullptr
        || dynamic_cast<const std::bad_variant_access *>(&error) != nullptr
        || dynamic_cast<const std::bad_cast *>(&error) != nullptr
        || dynamic_cast<const std::bad_function_call *>(&error) != nullptr;
}

std::unique_ptr<AppException> fromHttpError(const HttpError &error)
{
    switch (error.type) {
    // All three timeout kinds share one text.
    case HttpErrorType::connectionTimeout:
    case HttpErrorType::sendTimeout:
    case HttpErrorType::receiveTimeout:
        return std::make_unique<NetworkException>(kTimedOut);
    case HttpErrorType::badResponse:
        return ApiErrorHandler::_handleResponseError(error.response);
    case HttpErrorType::cancel:
        return std::make_unique<NetworkException>(kCancelled);
    case HttpErrorType::connectionError:
        return std::make_unique<NetworkException>(kCouldNotConnect);
    case HttpErrorType::unknown:
        // Matched by substring, in this order. The keychain marker must match the whole message
        // exactly.
        if (error.message.contains(QLatin1String("SocketException")))
            return std::make_unique<NetworkException>(kNoInternet);
        if (error.message.contains(QLatin1String("HandshakeException")))
            return std::make_unique<NetworkException>(kSecureConnectionFailed);
        if (error.message == kHttpErrorKeyStoreUnreadable)
            return std::make_unique<ServerException>(kKeychainUnavailable);
        return std::make_unique<ServerException>(kUnexpectedTryAgain);
    case HttpErrorType::badCertificate:
        // Certificate errors fall through to the generic text below.
        break;
    }
    return std::make_unique<ServerException>(kSomethingWentWrong);
}

} // namespace

std::unique_ptr<AppException> ApiErrorHandler::handleError(const std::exception &error)
{
    // HttpError is tried first. PlatformException is tested before the AppException case, so it
    // gets the keychain text whatever its base class.
    if (const auto *httpError = dynamic_cast<const HttpError *>(&error))
        return fromHttpError(*httpError);
    // The system keychain refused (locked, absent): say so, rather than show its raw error text.
    if (dynamic_cast<const PlatformException *>(&error))
        return std::make_unique<ServerException>(kKeychainUnavailable);
    // Already translated: kept as it is.
    if (const auto *appException = dynamic_cast<const AppException *>(&error))
        return appException->clone();
    if (isProgrammingFault(error))
        return std::make_unique<ServerException>(kUnexpected);

    // Any other exception: its text form without the first "Exception: ", wherever it stands.
    QString text = QString::fromUtf8(error.what());
    // sizeof counts the terminating zero, hence minus one, which removes 11 characters. For
    // example, "Exception: Disk full" becomes "Disk full".
    const qsizetype at = text.indexOf(QLatin1String("Exception: "));
    if (at >= 0)
        text.remove(at, int(sizeof("Exception: ") - 1));
    return std::make_unique<ServerException>(text);
}

std::unique_ptr<AppException> ApiErrorHandler::handleError(std::exception_ptr error)
{
    // An empty exception_ptr carries nothing to inspect, so it gets the generic text.
    if (!error)
        return std::make_unique<ServerException>(kUnexpected);
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return handleError(e);
    } catch (...) {
        // A thrown value that is not an exception object.
        return std::make_unique<ServerException>(kUnexpected);
    }
}

std::unique_ptr<AppException> ApiErrorHandler::_handleResponseError(const std::optional<HttpResponse> &response)
{
    // With no response, the status is 0 and the body is null. That matches no case, is below 500,
    // and so yields "An error occurred".
    const int status = response ? response->statusCode : 0;
    // Gives the body reference a null value to bind to when there is no response.
    static const ordered_json kNoBody;
    const ordered_json &body = response ? response->data : kNoBody;

    QString message = kAnErrorOccurred;
    ordered_json errors; // null: none
    // The message stays the standard text unless the body holds a string "message". The errors
    // stay null unless the body holds an object "errors".
    if (body.is_object()) {
        const auto m = body.find("message");
        // A "message" that is not text (a number, a list, an object) is not shown: the standard text is.
        if (m != body.end() && m->is_string())
            message = fromJsonString(*m);
        const auto e = body.find("errors");
        if (e != body.end() && e->is_object())
            errors = *e;
    }

    // Only 400, 422 and the default case carry the server's message; 401, 404, 429 and 5xx use
    // fixed texts. For example, a 409 whose body is {"message":"Taken"} falls to the default and
    // gives ServerException("Taken").
    switch (status) {
    case 400:
        return std::make_unique<ServerException>(message);
    case 401:
        return std::make_unique<UnauthorizedException>(kSessionExpired);
    case 403: {
        // find is only meaningful on an object, so a non-object body is given end() directly.
        const auto code = body.is_object() ? body.find("error_code") : body.end();
        if (body.is_object() && code != body.end() && code->is_string()
            && code->get_ref<const std::string &>() == "email_not_verified") {
            // The address only when "data" is an object whose "email" is text; anything else: none.
            std::optional<QString> email;
            const auto data = body.find("data");
            if (data != body.end() && data->is_object()) {
                const auto address = data->find("email");
                if (address != data->end() && address->is_string())
                    email = fromJsonString(*address);
            }
            return std::make_unique<EmailNotVerifiedException>(message, std::move(email));
        }
        return std::make_unique<ServerException>(kNoPermission);
    }
    case 404:
        return std::make_unique<NotFoundException>(kNotFound);
    case 422:
        return std::make_unique<ValidationException>(message, std::move(errors));
    case 429:
        return std::make_unique<ServerException>(kTooManyRequests);
    default:
        break;
    }
    if (status >= 500)
        return std::make_unique<ServerException>(kServerTrouble);
    return std::make_unique<ServerException>(message);
}

QString ApiErrorHandler::getErrorMessage(const ValidationException &exception)
{
    const ordered_json &errors = exception.errors();
    // A null, non-object or empty "errors" gives the exception's own message.
    if (!errors.is_object() || errors.empty())
        return exception.message();

    // The first field in the server's order; of a non-empty list, its first element.
    const ordered_json *first = &errors.begin().value();
    // For example, {"email":["validation.unique"]} gives "validation.unique", then "This value has
    // already been taken.". An empty list stays a list and is dumped as "[]".
    if (first->is_array() && !first->empty())
        first = &first->front();

    // Text is used as it is; any other value (a number, an object, an empty list, null) as its
    // compact JSON text.
    const QString text = first->is_string() ? fromJsonString(*first) : compactJson(*first);
    return _humaniseValidationRule(text);
}

QString ApiErrorHandler::_humaniseValidationRule(const QString &text)
{
    static const QString prefix = QStringLiteral("validation.");
    // Text without the prefix is returned unchanged. A prefixed rule that is not listed, such as
    // "validation.min.string", gives "Invalid value.".
    if (!text.startsWith(prefix))
        return text;
    const QString rule = text.mid(prefix.size());
    if (rule == QLatin1String("unique"))
        return QStringLiteral("This value has already been taken.");
    if (rule == QLatin1String("required"))
        return QStringLiteral("This field is required.");
    if (rule == QLatin1String("email"))
        return QStringLiteral("Please enter a valid email address.");
    if (rule == QLatin1String("min"))
        return QStringLiteral("The value is too short.");
    if (rule == QLatin1String("max"))
        return QStringLiteral("The value is too long.");
    if (rule == QLatin1String("confirmed"))
        return QStringLiteral("The confirmation does not match.");
    return kInvalidValue;
}

Failure ApiErrorHandler::toFailure(const std::exception &error)
{
    // The most specific classes are tested first, and the first match decides the Failure.
    const std::unique_ptr<AppException> exception = handleError(error);
    const AppException *e = exception.get();
    if (const auto *notVerified = dynamic_cast<const EmailNotVerifiedException *>(e))
        return EmailNotVerifiedFailure(notVerified->message(), notVerified->email());
    if (const auto *validation = dynamic_cast<const ValidationException *>(e))
        return ValidationFailure(getErrorMessage(*validation), validation->errors());
    if (dynamic_cast<const NotFoundException *>(e))
        return NotFoundFailure(e->message());
    if (dynamic_cast<const UnauthorizedException *>(e))
        return UnauthorizedFailure(e->message());
    if (dynamic_cast<const NetworkException *>(e))
        return NetworkFailure(e->message());
    // Everything else becomes a ServerFailure, including the keychain text.
    return ServerFailure(e->message());
}

Failure ApiErrorHandler::toFailure(std::exception_ptr error)
{
    // Mirrors handleError's handling of an empty pointer and of non-exception values.
    if (!error)
        return ServerFailure(kUnexpected);
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return toFailure(e);
    } catch (...) {
        return ServerFailure(kUnexpected);
    }
}
